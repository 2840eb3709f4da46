/*
 * Turns each message into one line of JSON: the one-key wrappers go through write, where indent -1
 * keeps line breaks out of the object.
 */
#include "app/json_lines.h"

#include <ostream>
#include <string>

void JsonLines::write(const nlohmann::ordered_json& line) {
    *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_->flush();
}

void JsonLines::log(std::string_view line, bool engineError) {
    write({{engineError ? "engineError" : "log", std::string(line)}});
}

void JsonLines::url(std::string_view address) { write({{"url", std::string(address)}}); }

void JsonLines::error(std::string_view message) { write({{"error", std::string(message)}}); }
