/*
 * Turns "key = value" text into an AppSettings that starts from its defaults. loadAppSettings
 * checks the file, reads it into memory within a size limit and passes the text to
 * parseAppSettings, which takes one bounded line at a time and gives it to applyLine. The table
 * kRules links each key to the member it fills, the check its value must pass and the words for
 * the error message. Problems become text on the error stream, and the caller still gets settings
 * it can use.
 */
#include "engine/core/app_settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/bounded_line.h"
#include "engine/core/echo_text.h"

namespace engine {
namespace {

// No setting needs more; a longer line is refused whole without being kept in memory.
constexpr std::size_t kMaxLineLength = 4096;
// Smaller than the line limit, so an overlong value on a line that fits can still be reported
// under its key.
constexpr std::size_t kMaxValueLength = 2048;
// A settings file is a few lines; anything bigger is not one (random bytes, a device's endless data).
constexpr std::size_t kMaxFileBytes = 64 * 1024;
// Problems reported line by line before the rest are only counted.
constexpr int kMostReportedProblems = 5;

struct SettingRule {
    std::string_view key;
    // A pointer to member, so applyLine can use one rule both to write the caller's field and to
    // read the same field from a default AppSettings.
    std::string AppSettings::*field;
    bool (*valid)(std::string_view);
    std::string_view expected;  // completes "<key> must be ..."
};

// A key added here also has to go into the list of known settings that applyLine spells out in its
// "unknown setting" message.
constexpr SettingRule kRules[] = {
    {"store_host", &AppSettings::storeHost, isPlainHostName, "a plain host name (letters, digits, '-' and '.')"},
    {"privacy_policy_url", &AppSettings::privacyPolicyUrl, isWebAddress,
     "an https://host[:port]/path address without a user name, spaces or control characters"},
    {"application_id", &AppSettings::applicationId, isApplicationIdentifier,
     "an identifier of letters, digits, '.' and '_'"},
};

// '\r' counts as blank so that lines ending in "\r\n" lose it when trimmed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Returns a view into the caller's text, so the result lives only as long as that text does. Text
// made up of blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// "key = a#b" is kept whole, while "key = a #b" becomes "key = a " and is trimmed afterwards.
std::string_view withoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// The value as it was written, with anything unprintable shown as \xNN, cut when long.
std::string quoted(std::string_view value) {
    const std::string_view shown = echoPart(value);
    std::string out = "\"";
    for (const char c : shown) {
        // Without the unsigned cast, a byte such as 0xe9 could be negative and print as ffffffe9.
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped too, so a quote inside the value (\x22) can't be
        // taken for the closing one.
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    out += '"';
    if (shown.size() < value.size()) out += " (cut)";
    return out;
}

// The match is exact and case-sensitive. Null means the key is unknown.
const SettingRule* ruleFor(std::string_view key) {
    for (const SettingRule& rule : kRules)
        if (rule.key == key) return &rule;
    return nullptr;
}

// Applies one line to `settings`; returns what is wrong with it, empty when nothing is. A bad
// value puts its setting back to the default.
std::string applyLine(AppSettings& settings, std::string_view line, int lineNumber, bool cut) {
    // Tested before any parsing, because the kept part could look like a complete setting with a
    // shortened value. The field keeps what it had.
    if (cut) return "the line is longer than " + std::to_string(kMaxLineLength) + " bytes; it is ignored";
    const AppSettings defaults;
    std::string_view content = line;
    // Trimming would not remove these three bytes, and they would become part of the first key.
    if (lineNumber == 1 && content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);  // UTF-8 mark
    // The comment goes first, so that the blanks in front of it are trimmed as well.
    content = trimmed(withoutComment(content));
    if (content.empty()) return {};

    // Splits at the first '=' only, so "key = a=b" gives the value "a=b".
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return "expected \"key = value\", found " + quoted(content);
    const std::string_view key = trimmed(content.substr(0, equals));
    const std::string_view value = trimmed(content.substr(equals + 1));
    const SettingRule* rule = ruleFor(key);
    if (!rule) return "unknown setting " + quoted(key) + " (known: store_host, privacy_policy_url, application_id)";
    std::string& field = settings.*(rule->field);
    const std::string& fallback = defaults.*(rule->field);
    // This message leaves the value out and names only the key and the limit.
    if (value.size() > kMaxValueLength) {
        field = fallback;
        return std::string(rule->key) + " is longer than " + std::to_string(kMaxValueLength) +
               " characters; keeping " + quoted(std::string_view(fallback));
    }
    if (!rule->valid(value)) {
        field = fallback;
        return std::string(rule->key) + " must be " + std::string(rule->expected) + ", not " + quoted(value) +
               "; keeping " + quoted(std::string_view(fallback));
    }
    // When a key is repeated the last line decides, and a bad last line undoes an earlier good
    // one.
    field = std::string(value);
    return {};
}

}  // namespace

bool isWebAddress(std::string_view address) {
    return startsWithIgnoringCase(address, "https://") && webAddressProblem(address).empty();
}

bool isApplicationIdentifier(std::string_view id) {
    // The loop below would accept an empty identifier, since it would find no bad character.
    if (id.empty()) return false;
    for (const char c : id)
        if (!isLetterOrDigit(c) && c != '.' && c != '_') return false;
    return true;
}

AppSettings parseAppSettings(std::istream& text, std::string_view source, std::ostream& errors) {
    AppSettings settings;
    std::string line;
    bool cut = false;
    int problems = 0;
    // Blank, comment and cut lines are numbered too, so the number in a message is the line's
    // place in the text.
    for (int lineNumber = 1; readBoundedLine(text, line, kMaxLineLength, cut); ++lineNumber) {
        const std::string problem = applyLine(settings, line, lineNumber, cut);
        if (problem.empty()) continue;
        // With 7 problems, five are printed here and the line after the loop says "and 2 more".
        if (++problems <= kMostReportedProblems) errors << source << ":" << lineNumber << ": " << problem << '\n';
    }
    if (problems > kMostReportedProblems)
        errors << source << ": and " << problems - kMostReportedProblems << " more lines with problems\n";
    if (text.bad()) errors << source << ": reading stopped early; the rest keeps the defaults\n";
    return settings;
}

AppSettings loadAppSettings(const std::filesystem::path& file, std::ostream& errors) {
    // Not blocking on open: a FIFO in the file's place would otherwise wait for a writer for ever.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing file is an ordinary case and gives no message.
    if (descriptor < 0 && errno == ENOENT) return AppSettings{};
    // Reports the reason and closes the descriptor if there is one. Once the file is open, early
    // exits have to go through here or the descriptor leaks.
    const auto refuse = [&](const std::string& why) {
        errors << "settings: cannot read " << file.string() << ": " << why << "; using the defaults\n";
        if (descriptor >= 0) ::close(descriptor);
        return AppSettings{};
    };
    // The error text is built before refuse runs, so its writing and closing can't change errno
    // first.
    if (descriptor < 0) return refuse(std::strerror(errno));
    struct stat found {};
    // Asks about the open descriptor rather than the path, so the file checked is the file read
    // even if the path is replaced meanwhile.
    if (::fstat(descriptor, &found) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(found.st_mode)) return refuse("it is not a regular file");
    if (static_cast<std::uintmax_t>(found.st_size) > kMaxFileBytes)
        return refuse("it is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB");
    std::string bytes;
    char buffer[4096];
    // Read one byte past the limit, in case the file grew since fstat.
    while (bytes.size() <= kMaxFileBytes) {
        // A read may overshoot the limit by up to one buffer, so `bytes` holds at most 65536 +
        // 4096 bytes.
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; try again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(std::strerror(errno));
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (bytes.size() > kMaxFileBytes)
        return refuse("it is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB");
    ::close(descriptor);
    std::istringstream text(std::move(bytes));
    return parseAppSettings(text, file.string(), errors);
}

}  // namespace engine
