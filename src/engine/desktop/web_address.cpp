/*
 * Judges whether an address may go to the browser and gives the reason when it may not; an empty
 * string means no problem. webAddressProblem works from the outside in: length, bytes, scheme,
 * then the authority, which is split into host and port. The first problem found is the one
 * reported. Path, query and fragment are checked only for their bytes and the total length.
 */
#include "engine/desktop/web_address.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

constexpr std::size_t kMaxAddressLength = 2048;

// Only `text` is folded, so `lower` must already be in lower case.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
    return true;
}

// Looks at the shape only: two colons or more, as in "::1", and nothing but hex digits, colons and
// dots. Groups are not counted, and a zone such as "%eth0" is refused.
bool isIpv6Address(std::string_view address) {
    if (std::count(address.begin(), address.end(), ':') < 2) return false;
    return std::all_of(address.begin(), address.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
}

std::string hostProblem(std::string_view host) {
    if (host.empty()) return "it names no host";
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return "the bracketed host is not closed";
        if (!isIpv6Address(host.substr(1, host.size() - 2))) return "the bracketed host is not an IPv6 address";
        return {};
    }
    // An IPv4 address passes here as well, its numbers being labels of digits.
    if (!isPlainHostName(host)) return "the host is not a host name (letters, digits and '-' in dot-separated labels)";
    return {};
}

std::string portProblem(std::string_view port) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // Comparing `end` refuses trailing text such as "80a"; `error` catches a sign or a number too
    // big for unsigned. "host:" fails as an empty port.
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
        return "the port is not a number from 1 to 65535";
    return {};
}

// Splits "host[:port]" where host may be a bracketed IPv6 address.
std::string authorityProblem(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) return "it carries a user name or password";
    const std::size_t closing = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    // Only a colon after the bracket starts a port. In "[::1]:80" the last colon is at 5 and the
    // bracket at 4; in "[::1]" the last colon, at 2, belongs to the address.
    if (colon != std::string_view::npos && (closing == std::string_view::npos || colon > closing)) {
        if (std::string problem = hostProblem(authority.substr(0, colon)); !problem.empty()) return problem;
        return portProblem(authority.substr(colon + 1));
    }
    return hostProblem(authority);
}

}  // namespace

bool isPlainHostName(std::string_view host) {
    constexpr std::size_t kMaxHost = 253;
    constexpr std::size_t kMaxLabel = 63;
    if (host.empty() || host.size() > kMaxHost) return false;
    std::size_t labelStart = 0;
    // Runs one past the end so that the end closes the last label as a dot would. A trailing dot
    // leaves an empty label and is refused.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '.') {
            if (!std::isalnum(static_cast<unsigned char>(host[i])) && host[i] != '-') return false;
            continue;
        }
        const std::string_view label = host.substr(labelStart, i - labelStart);
        if (label.empty() || label.size() > kMaxLabel || label.front() == '-' || label.back() == '-') return false;
        labelStart = i + 1;
    }
    return true;
}

std::string webAddressProblem(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxAddressLength) return "the address is longer than 2048 characters";
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return "the address holds a space, a control character or a non-ASCII byte";
    }
    const std::size_t separator = address.find("://");
    if (separator == std::string_view::npos) return "it is not of the form scheme://host";
    const std::string_view scheme = address.substr(0, separator);
    if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https"))
        return "the scheme is not http or https";
    const std::string_view rest = address.substr(separator + 3);
    // With none of these characters the whole rest is the authority. "a.com:80/x?y" gives
    // "a.com:80"; "/x" gives an empty authority, reported as no host.
    return authorityProblem(rest.substr(0, rest.find_first_of("/?#")));
}

std::string printableAddress(std::string_view address) {
    constexpr std::size_t kShown = 200;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (char c : address.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so "\x0a" in a log always stands for a byte and not for
        // those four characters typed out. The 200 counts input bytes; the escaped text can be
        // longer.
        if (byte < 0x20 || byte >= 0x7f || c == '\\') {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    if (address.size() > kShown) shown += "...";
    return shown;
}

}  // namespace engine
