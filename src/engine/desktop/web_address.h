#pragma once
// Which addresses the game hands to the desktop's browser: http and https web addresses only.

#include <string>
#include <string_view>

namespace engine {

// Empty when `address` is an http or https address that may be opened; otherwise why not, in a
// few words ("the scheme is not http or https"). Accepted: scheme "http" or "https" (any case),
// "://", a host name (as isPlainHostName), IPv4 or bracketed IPv6 address, an optional port 1 to 65535, then
// an optional path, query and fragment; printable ASCII only, no spaces, no user name or password.
std::string webAddressProblem(std::string_view address);

// A host name of letters, digits and '-' in dot-separated labels of 1 to 63 characters, none
// starting or ending with '-', 253 characters at most ("play.google.com", "localhost").
bool isPlainHostName(std::string_view host);

// The address as it can be shown in a log line: control and non-ASCII bytes as \xNN, cut to
// 200 characters.
std::string printableAddress(std::string_view address);

}  // namespace engine
