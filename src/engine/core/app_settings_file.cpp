#include "engine/core/app_settings_file.h"

#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>

#include "engine/core/echo_text.h"

namespace engine {
namespace {

// No setting needs more; a longer line is refused whole without being kept in memory.
constexpr std::size_t kMaxLineLength = 4096;
constexpr std::size_t kMaxValueLength = 2048;

struct SettingRule {
    std::string_view key;
    std::string AppSettings::*field;
    bool (*valid)(std::string_view);
    std::string_view expected;  // completes "<key> must be ..."
};

constexpr SettingRule kRules[] = {
    {"store_host", &AppSettings::storeHost, isPlainHostName, "a plain host name (letters, digits, '-' and '.')"},
    {"privacy_policy_url", &AppSettings::privacyPolicyUrl, isWebAddress,
     "an https://host[:port]/path address without a user name, spaces or control characters"},
    {"application_id", &AppSettings::applicationId, isApplicationIdentifier,
     "an identifier of letters, digits, '.' and '_'"},
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view withoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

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
        const auto byte = static_cast<unsigned char>(c);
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

// Reads one line into `line` (without its end), keeping at most kMaxLineLength bytes; `cut` tells
// whether more were skipped. False at the end of the text.
bool readLine(std::istream& text, std::string& line, bool& cut) {
    line.clear();
    cut = false;
    std::streambuf* bytes = text.rdbuf();
    bool any = false;
    for (int c = bytes->sbumpc(); c != std::char_traits<char>::eof(); c = bytes->sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < kMaxLineLength) {
            line += static_cast<char>(c);
        } else {
            cut = true;
        }
    }
    text.setstate(std::ios::eofbit);
    return any;
}

const SettingRule* ruleFor(std::string_view key) {
    for (const SettingRule& rule : kRules)
        if (rule.key == key) return &rule;
    return nullptr;
}

}  // namespace

bool isWebAddress(std::string_view address) {
    return startsWithIgnoringCase(address, "https://") && webAddressProblem(address).empty();
}

bool isApplicationIdentifier(std::string_view id) {
    if (id.empty()) return false;
    for (const char c : id)
        if (!isLetterOrDigit(c) && c != '.' && c != '_') return false;
    return true;
}

AppSettings parseAppSettings(std::istream& text, std::string_view source, std::ostream& errors) {
    AppSettings settings;
    const AppSettings defaults;
    std::string line;
    bool cut = false;
    for (int lineNumber = 1; readLine(text, line, cut); ++lineNumber) {
        if (cut) {
            errors << source << ":" << lineNumber << ": the line is longer than " << kMaxLineLength
                   << " bytes; it is ignored\n";
            continue;
        }
        std::string_view content = line;
        if (lineNumber == 1 && content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);  // UTF-8 mark
        content = trimmed(withoutComment(content));
        if (content.empty()) continue;

        const std::string where = std::string(source) + ":" + std::to_string(lineNumber) + ": ";
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            errors << where << "expected \"key = value\", found " << quoted(content) << '\n';
            continue;
        }
        const std::string_view key = trimmed(content.substr(0, equals));
        const std::string_view value = trimmed(content.substr(equals + 1));
        const SettingRule* rule = ruleFor(key);
        if (!rule) {
            errors << where << "unknown setting " << quoted(key)
                   << " (known: store_host, privacy_policy_url, application_id)\n";
            continue;
        }
        if (value.size() > kMaxValueLength) {
            errors << where << rule->key << " is longer than " << kMaxValueLength << " characters; keeping "
                   << quoted(defaults.*(rule->field)) << '\n';
            settings.*(rule->field) = defaults.*(rule->field);
            continue;
        }
        if (!rule->valid(value)) {
            errors << where << rule->key << " must be " << rule->expected << ", not " << quoted(value) << "; keeping "
                   << quoted(defaults.*(rule->field)) << '\n';
            settings.*(rule->field) = defaults.*(rule->field);
            continue;
        }
        settings.*(rule->field) = std::string(value);
    }
    if (text.bad()) errors << source << ": reading stopped early; the rest keeps the defaults\n";
    return settings;
}

AppSettings loadAppSettings(const std::filesystem::path& file, std::ostream& errors) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return AppSettings{};
    std::ifstream in;
    if (!error && status.type() != std::filesystem::file_type::directory) in.open(file);
    if (!in.is_open()) {
        errors << "settings: cannot read " << file.string() << (error ? ": " + error.message() : std::string())
               << "; using the defaults\n";
        return AppSettings{};
    }
    return parseAppSettings(in, file.string(), errors);
}

}  // namespace engine
