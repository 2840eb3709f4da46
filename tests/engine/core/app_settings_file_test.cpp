// The studio's settings file: defaults, "key = value" lines, comments, and one message for each
// unknown key or bad value, which keeps its default.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/app_settings_file.h"

namespace {

namespace fs = std::filesystem;

// Most tests here write text to a settings.ini in a private temporary folder, load it, and check
// both the returned settings and what was written to the errors stream. One suite places a single
// bad line among good ones; another puts a pipe, a device link or an oversized file where the
// settings should be. The AppSettingsRules tests call the three value checks directly, with no
// file. This helper counts newlines, so a count of one means one finished message.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class AppSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unique per run: other builds may run this suite at the same time.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name contains a slash before its case name, which would otherwise
        // turn the folder name into a nested path.
        std::replace(name.begin(), name.end(), '/', '_');
        folder =
            fs::temp_directory_path() / ("mudhaul-settings-" + name + "-" + std::to_string(std::random_device{}()));
        // Should the random number repeat one from an earlier run, files left from that run must
        // not reach this test.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path write(const std::string& text) {
        const fs::path file = folder / "settings.ini";
        // Binary mode keeps "\r\n" and control bytes as given. The unnamed stream is destroyed at
        // the end of this statement, which flushes and closes the file before the loader opens it.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Messages go to the fixture's errors stream, which is not cleared here, so a second load in
    // one test would add to the first one's messages.
    AppSettings load(const std::string& text) { return engine::loadAppSettings(write(text), errors); }

    fs::path folder;
    std::ostringstream errors;
    // Tests compare with these values instead of literal text, so changing a default needs no
    // change here.
    const AppSettings defaults{};
};

// SetUp makes the folder but no file in it. An absent file is a normal state and gives no message,
// unlike a folder or device in its place, which is reported.
TEST_F(AppSettingsFileTest, AMissingFileGivesTheDefaultsSilently) {
    const AppSettings settings = engine::loadAppSettings(folder / "settings.ini", errors);
    EXPECT_EQ(settings.storeHost, defaults.storeHost);
    EXPECT_EQ(settings.privacyPolicyUrl, defaults.privacyPolicyUrl);
    EXPECT_EQ(settings.applicationId, defaults.applicationId);
    EXPECT_EQ(errors.str(), "");
}

// The text opens with a UTF-8 byte order mark; unless it is skipped, the first line does not begin
// with "#" and would be reported. The address line holds two "#" signs: the one right after a
// letter belongs to the value, and the one after spaces starts a comment. Spaces around keys and
// values are dropped, and both kinds of line end are mixed in one file.
TEST_F(AppSettingsFileTest, ReadsEveryKeyWithCommentsBlankLinesAndWindowsLineEnds) {
    const AppSettings settings = load(
        "\xEF\xBB\xBF# Mudhaul studio settings\r\n"
        "\r\n"
        "   store_host   =   apps.example-store.net  \r\n"
        "privacy_policy_url=https://studio.example.net/legal/privacy#games   # the fragment stays\r\n"
        "\t# indented comment\n"
        "application_id = org.example.truck_game\n");
    EXPECT_EQ(settings.storeHost, "apps.example-store.net");
    EXPECT_EQ(settings.privacyPolicyUrl, "https://studio.example.net/legal/privacy#games");
    EXPECT_EQ(settings.applicationId, "org.example.truck_game");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(AppSettingsFileTest, AKeyThatIsNotInTheFileKeepsItsDefault) {
    const AppSettings settings = load("application_id = com.example.other\n");
    EXPECT_EQ(settings.applicationId, "com.example.other");
    EXPECT_EQ(settings.storeHost, defaults.storeHost);
    EXPECT_EQ(settings.privacyPolicyUrl, defaults.privacyPolicyUrl);
}

// The pointer to member lets one loop check settings of different names: settings.*field reads
// whichever member the row points at.
struct GoodLine {
    const char* text;
    std::string AppSettings::*field;
    const char* value;
};
const GoodLine kGoodLines[] = {
    {"store_host = good.example", &AppSettings::storeHost, "good.example"},
    {"privacy_policy_url = https://good.example/privacy", &AppSettings::privacyPolicyUrl,
     "https://good.example/privacy"},
    {"application_id = org.example.good", &AppSettings::applicationId, "org.example.good"},
};

// The line is a std::string because some rows build thousands of characters, and mentions is a
// fragment of the message, not its full text.
struct BadLine {
    const char* name;
    std::string line;
    std::string AppSettings::*keepsDefault;  // null when the line names no known setting
    const char* mentions;                    // the message says this
};
// gtest finds this by argument lookup and prints the short name for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class AppSettingsBadLine : public AppSettingsFileTest, public ::testing::WithParamInterface<BadLine> {};

// Line 2 is bad and the other settings follow it: one message naming line 2, the bad setting
// keeps its default, and the good lines still apply.
TEST_P(AppSettingsBadLine, GivesOneMessageAndKeepsTheDefault) {
    const BadLine c = GetParam();
    std::string text = "# studio settings\n" + c.line + "\n";
    // Leaves out the good line for the setting under test, which would overwrite the value and
    // hide whether the default survived. For HostWithPath the privacy and id lines follow; with a
    // null setting all three do.
    for (const GoodLine& good : kGoodLines)
        if (good.field != c.keepsDefault) text += std::string(good.text) + "\n";
    const AppSettings settings = load(text);

    const std::string message = errors.str();
    EXPECT_EQ(lineCount(message), 1u) << message;
    EXPECT_NE(message.find("settings.ini:2: "), std::string::npos) << message;
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    for (const GoodLine& good : kGoodLines) {
        // A null keepsDefault equals none of the fields, so such a case expects all three good
        // values.
        if (good.field == c.keepsDefault) {
            EXPECT_EQ(settings.*good.field, defaults.*good.field) << good.text;
        } else {
            EXPECT_EQ(settings.*good.field, good.value);
        }
    }
}

// Short names for the members, so that each table row can say which setting keeps its default.
constexpr auto kHost = &AppSettings::storeHost;
constexpr auto kPrivacy = &AppSettings::privacyPolicyUrl;
constexpr auto kId = &AppSettings::applicationId;

// A null setting means the good lines for all three settings follow. LineTooLong is such a row
// although it begins with store_host: the line is refused whole, and the later store_host line
// must still apply. ValueTooLong uses 3000 characters, which fit in a 4096-byte line but exceed
// the 2048 allowed for a value. ControlInAddress expects the bell byte to appear in the message as
// the four visible characters of its escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, AppSettingsBadLine,
    ::testing::Values(
        BadLine{"UnknownKey", "privacy_url = https://a.example/p", nullptr, "unknown setting \"privacy_url\""},
        BadLine{"KeysAreExact", "Store_Host = a.example", nullptr, "unknown setting \"Store_Host\""},
        BadLine{"NoEquals", "store_host a.example", nullptr, "expected \"key = value\""},
        BadLine{"HostWithPath", "store_host = a.example/evil", kHost, "store_host must be"},
        BadLine{"HostWithShellText", "store_host = a.example;reboot", kHost, "store_host must be"},
        BadLine{"EmptyHost", "store_host =", kHost, "store_host must be"},
        BadLine{"OtherScheme", "privacy_policy_url = ftp://a.example/p", kPrivacy, "privacy_policy_url must be"},
        BadLine{"ScriptScheme", "privacy_policy_url = javascript:alert(1)", kPrivacy, "privacy_policy_url must be"},
        BadLine{"NoHost", "privacy_policy_url = https://", kPrivacy, "privacy_policy_url must be"},
        BadLine{"SpaceInAddress", "privacy_policy_url = https://a.example/p q", kPrivacy, "privacy_policy_url must be"},
        BadLine{"ControlInAddress", "privacy_policy_url = https://a.example/\x07p", kPrivacy, "\\x07"},
        BadLine{"QuotedAddress", "privacy_policy_url = \"https://a.example/p\"", kPrivacy,
                "privacy_policy_url must be"},
        BadLine{"IdWithSpace", "application_id = com.example game", kId, "application_id must be"},
        BadLine{"IdWithQuery", "application_id = com.example&x=1", kId, "application_id must be"},
        BadLine{"PlainHttp", "privacy_policy_url = http://a.example/p", kPrivacy, "privacy_policy_url must be"},
        BadLine{"UserInfo", "privacy_policy_url = https://studio@evil.example/p", kPrivacy,
                "privacy_policy_url must be"},
        BadLine{"EmptyLabelInHost", "privacy_policy_url = https://a..example/p", kPrivacy,
                "privacy_policy_url must be"},
        BadLine{"ValueTooLong", "application_id = " + std::string(3000, 'a'), kId, "longer than 2048"},
        BadLine{"LineTooLong", "store_host = " + std::string(5000, 'a'), nullptr, "longer than 4096 bytes"}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct ValueCase {
    const char* value;
    bool valid;
};

// The rows fix the rules: labels parted by dots, none empty, none starting or ending with a
// hyphen. One label is enough, as localhost shows. A port, path, user part, space or non-ASCII
// letter makes the name invalid, because the setting holds a host and not a whole address.
TEST(AppSettingsRules, StoreHostIsAPlainHostName) {
    const ValueCase cases[] = {{"play.google.com", true},
                               {"store-1.example", true},
                               {"localhost", true},
                               {"", false},
                               {"a..b", false},
                               {".example", false},
                               {"example.", false},
                               {"-a.example", false},
                               {"a-.example", false},
                               {"host:8080", false},
                               {"a.example/path", false},
                               {"a b", false},
                               {"evil.example;rm -rf", false},
                               {"exämple.com", false},
                               {"user@a.example", false}};
    for (const ValueCase& c : cases) EXPECT_EQ(engine::isPlainHostName(c.value), c.valid) << c.value;
    // Checked outside the table because rows hold bare pointers: a std::string built inside a row
    // would be destroyed before the loop read it.
    EXPECT_FALSE(engine::isPlainHostName(std::string(64, 'a') + ".example")) << "a label holds at most 63";
}

// The scheme must be https, in either letter case; a port, a bracketed IPv6 address, a query and a
// fragment may follow. A host must be present and keep the label rules, so a bare port or an empty
// host fails. Text before an "@" is refused, since it can pass for the host while the real one
// comes after it. A space is accepted when written as %20 but not raw, and the delete character
// 0x7f counts as a control just as a newline does.
TEST(AppSettingsRules, PrivacyPolicyIsAWebAddressWithoutSpacesOrControls) {
    const ValueCase cases[] = {{"https://a.example/privacy", true},
                               {"https://a.example:8443/p", true},
                               {"https://[2001:db8::1]/p", true},
                               {"http://a.example", false},
                               {"https://user:pw@a.example/", false},
                               {"https://a.example@b.example/", false},
                               {"https://a..b/", false},
                               {"https://a-.example/", false},
                               {"https://:443/", false},
                               {"https://[1]/", false},
                               {"HTTPS://A.example/p?x=1#y", true},
                               {"https://a.example/p%20q", true},
                               {"https://", false},
                               {"https:///p", false},
                               {"https://?q", false},
                               {"file:///etc/passwd", false},
                               {"a.example/privacy", false},
                               {"https://a.example/p q", false},
                               {"https://a.example/\np", false},
                               {"https://a.example/\x7f", false},
                               {"https://exämple.com/", false}};
    for (const ValueCase& c : cases) EXPECT_EQ(engine::isWebAddress(c.value), c.valid) << c.value;
}

// Narrower than the host rule in one way, as a hyphen is refused, and wider in another, as an
// underscore is accepted. An empty identifier is invalid.
TEST(AppSettingsRules, ApplicationIdHoldsLettersDigitsDotsAndUnderscores) {
    const ValueCase cases[] = {{"com.mudhaul.offroad", true}, {"org.example.truck_game2", true}, {"", false},
                               {"com.example game", false},   {"com.example&x=1", false},        {"com/example", false},
                               {"com-example", false}};
    for (const ValueCase& c : cases) EXPECT_EQ(engine::isApplicationIdentifier(c.value), c.valid) << c.value;
}

// Byte 0x1b starts a terminal colour sequence, so echoing it raw would let a settings file change
// how the console shows the message. The raw byte must be absent and its visible escape present.
TEST_F(AppSettingsFileTest, AMessageShowsUnprintableCharactersEscaped) {
    load("store_host = bad\x1b[31mhost\n");
    const std::string message = errors.str();
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << "a terminal escape reached the message";
    EXPECT_NE(message.find("\\x1b"), std::string::npos) << message;
    EXPECT_NE(message.find("store_host must be"), std::string::npos) << message;
}

TEST_F(AppSettingsFileTest, AHugeBadValueIsCutInTheMessage) {
    // Within the line and value limits (longer lines are refused whole, unechoed).
    const AppSettings settings = load("store_host = " + std::string(2000, 'x') + "!\n");
    const std::string message = errors.str();
    EXPECT_EQ(lineCount(message), 1u);
    EXPECT_LT(message.size(), 600u) << "the message echoes only the start of the value";
    EXPECT_NE(message.find("(cut)"), std::string::npos) << message;
    EXPECT_EQ(settings.storeHost, defaults.storeHost);
}

TEST_F(AppSettingsFileTest, AFolderInPlaceOfTheFileGivesOneMessageAndTheDefaults) {
    // The path exists but cannot be read as text, so this must be told apart from the silent
    // missing-file case.
    fs::create_directories(folder / "settings.ini");
    const AppSettings settings = engine::loadAppSettings(folder / "settings.ini", errors);
    EXPECT_EQ(settings.storeHost, defaults.storeHost);
    EXPECT_EQ(settings.applicationId, defaults.applicationId);
    EXPECT_EQ(lineCount(errors.str()), 1u) << errors.str();
    EXPECT_NE(errors.str().find("cannot read"), std::string::npos) << errors.str();
}

// What stands in the file's place and is not a settings file is refused at once with one message:
// a FIFO would block the start for ever, a device would feed it endless bytes.
struct NotASettingsFile {
    const char* name;
    // A plain function pointer, which a lambda without captures converts to. It creates the item
    // at the given path, where nothing exists yet.
    void (*make)(const fs::path& file);
    const char* says;
};

// The two links are judged by what they point to, not by being links. The last row is 65537 bytes,
// one over the limit, and is a single line of "#"; it must be refused for its size and not for its
// line length, so the size check has to come before the lines are read.
const NotASettingsFile kNotSettingsFiles[] = {
    {"Fifo", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
    {"LinkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
    {"LinkToDevUrandom", [](const fs::path& file) { fs::create_symlink("/dev/urandom", file); }, "not a regular file"},
    {"LargerThan64KiB",
     [](const fs::path& file) { std::ofstream(file, std::ios::binary) << std::string(64 * 1024 + 1, '#'); },
     "larger than 64 KiB"},
};

class AppSettingsNotAFile : public AppSettingsFileTest, public ::testing::WithParamInterface<NotASettingsFile> {};

TEST_P(AppSettingsNotAFile, IsRefusedWithOneMessageAndTheDefaults) {
    const fs::path file = folder / "settings.ini";
    // An ASSERT that fails inside make leaves just that function; the test body carries on and the
    // checks below then fail as well.
    GetParam().make(file);
    const AppSettings settings = engine::loadAppSettings(file, errors);
    EXPECT_EQ(settings.storeHost, defaults.storeHost);
    EXPECT_EQ(settings.privacyPolicyUrl, defaults.privacyPolicyUrl);
    EXPECT_EQ(lineCount(errors.str()), 1u) << errors.str();
    EXPECT_NE(errors.str().find(GetParam().says), std::string::npos) << errors.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, AppSettingsNotAFile, ::testing::ValuesIn(kNotSettingsFiles),
                         [](const auto& param) { return std::string(param.param.name); });

// The counterpart of the device links: the check for a regular file applies to the link's target,
// so a link to an ordinary file loads without a message.
TEST_F(AppSettingsFileTest, ALinkToASettingsFileIsFollowed) {
    std::ofstream(folder / "studio.ini") << "store_host = linked.example.org\n";
    fs::create_symlink(folder / "studio.ini", folder / "settings.ini");
    const AppSettings settings = engine::loadAppSettings(folder / "settings.ini", errors);
    EXPECT_EQ(settings.storeHost, "linked.example.org");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(AppSettingsFileTest, OnlyTheFirstFewBadLinesAreReportedThenHowManyMore) {
    std::string text = "store_host = kept.example.org\n";
    for (int line = 0; line < 1000; ++line) text += "garbage " + std::to_string(line) + "\n";
    const AppSettings settings = load(text);
    EXPECT_EQ(settings.storeHost, "kept.example.org");
    const std::string message = errors.str();
    EXPECT_EQ(lineCount(message), 6u) << message;
    EXPECT_NE(message.find("settings.ini:2: expected"), std::string::npos) << message;
    EXPECT_NE(message.find("and 995 more lines with problems"), std::string::npos) << message;
}

}  // namespace
