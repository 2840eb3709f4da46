// Which addresses go to the desktop's browser.

#include <gtest/gtest.h>

#include <string>

#include "engine/desktop/web_address.h"

namespace {

struct AddressCase {
    // A std::string and not a plain C string, because one case holds a zero byte: its length of 22
    // is the 20 characters before it, the zero byte and the x.
    std::string address;
    bool opens;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyWellFormedHttpAndHttpsAddressesPass) {
    const AddressCase& c = GetParam();
    // An empty answer means the address may be opened; otherwise the text says what is wrong with
    // it, and it is printed when a case fails.
    const std::string problem = engine::webAddressProblem(c.address);
    EXPECT_EQ(problem.empty(), c.opens) << "'" << c.address << "': " << problem;
}

// The host is held to strict rules: no user part, no empty label, no hyphen at either end of a
// label, no underscore and no byte outside ASCII. Ports 0 and 65536 are the nearest values outside
// the valid range. The path is looser and may hold shell characters, but no space or control byte.
// The scheme may be in capitals. The last case is 2120 characters long and is refused for its
// length alone.
INSTANTIATE_TEST_SUITE_P(
    Table, WebAddressTest,
    ::testing::Values(
        AddressCase{"https://play.google.com/store/apps/details?id=com.mudhaul.offroad", true},
        AddressCase{"http://example.com", true}, AddressCase{"HTTPS://Example.com/", true},
        AddressCase{"https://example.com:8443/a/b?c=d#e", true}, AddressCase{"http://192.168.1.10/", true},
        AddressCase{"http://[::1]:8080/x", true}, AddressCase{"https://example.com/a;b&c|d`e`", true},
        AddressCase{"https://example.com/$(reboot)", true},  // harmless: no shell ever reads it
        AddressCase{"", false}, AddressCase{"example.com", false}, AddressCase{"file:///etc/passwd", false},
        AddressCase{"javascript://alert(1)", false}, AddressCase{"ftp://example.com/", false},
        AddressCase{"mailto:someone@example.com", false}, AddressCase{"https://", false},
        AddressCase{"https:///path", false}, AddressCase{"https://user:pw@example.com/", false},
        AddressCase{"https://example.com@evil.com/", false}, AddressCase{"https://exa mple.com/", false},
        AddressCase{"https://example.com/a b", false}, AddressCase{"https://example.com/\n--new-window", false},
        AddressCase{std::string("https://example.com/\0x", 22), false}, AddressCase{"https://ex\x7f.com/", false},
        AddressCase{"https://ex\xc3\xa4mple.com/", false}, AddressCase{"https://example.com:0/", false},
        AddressCase{"https://example.com:65536/", false}, AddressCase{"https://example.com:80a/", false},
        AddressCase{"https://example.com:/", false}, AddressCase{"https://-example.com/", false},
        AddressCase{"https://exa_mple.com/", false}, AddressCase{"https://[::1/", false},
        AddressCase{"https://[zz]/", false}, AddressCase{"https://[1]/", false}, AddressCase{"https://a..b/", false},
        AddressCase{"https://a-.example/", false}, AddressCase{"https://./", false},
        AddressCase{"https://:443/", false}, AddressCase{" https://example.com", false},
        AddressCase{"https://example.com/" + std::string(2100, 'a'), false}));

TEST(PrintableAddress, ShowsControlBytesEscapedAndCutsLongAddresses) {
    // Each control byte becomes a backslash, an x and two lower-case hex digits, so a line break
    // in an address cannot start a new line in the log.
    EXPECT_EQ(engine::printableAddress("https://a.b/\n\x01"), "https://a.b/\\x0a\\x01");
    // Of the 300 characters the first 200 are kept and three dots follow, 203 in all.
    const std::string shown = engine::printableAddress(std::string(300, 'a'));
    EXPECT_EQ(shown, std::string(200, 'a').append("..."));
}

}  // namespace
