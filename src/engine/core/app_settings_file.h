#pragma once
// The studio's settings file, read once at start-up ("settings.ini" in the data folder):
//
//   # where "Rate us" sends the player
//   store_host = play.google.com
//   privacy_policy_url = https://mudhaul.example.com/privacy
//   application_id = com.mudhaul.offroad
//
// One "key = value" per line, at most 4096 bytes; a value holds at most 2048 characters. '#'
// starts a comment at the start of a line or after a space or tab (values hold no whitespace, so
// an address's '#' fragment is kept). A missing file gives the defaults of AppSettings without a
// word. Only a regular file of at most 64 KiB is read (a link to one is followed); anything else
// in its place (a FIFO, a device, a folder, a bigger file) gives one message and the defaults. An
// unknown key or a bad value gives one message line on `errors` and keeps the default; after five
// such lines the rest are only counted ("and N more lines with problems").

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "engine/desktop/web_address.h"
#include "platform/application.h"

namespace engine {

AppSettings loadAppSettings(const std::filesystem::path& file, std::ostream& errors);
// The same from text; `source` names it in messages ("settings.ini:3: ...").
AppSettings parseAppSettings(std::istream& text, std::string_view source, std::ostream& errors);

// The rules each value must meet (store_host: isPlainHostName of engine/desktop/web_address.h).
bool isWebAddress(std::string_view address);        // https://host[:port]/path, as webAddressProblem allows
bool isApplicationIdentifier(std::string_view id);  // letters, digits, '.' and '_'

}  // namespace engine
