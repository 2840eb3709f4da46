#pragma once
// The game's command-line options:
//   mudhaul [--headless] [--data-dir DIR] [--seed N] [--script FILE|-] [--screenshot FILE] [--size WxH]
//           [--render-scale S] [--lighting pixel|vertex] [--help]
// Each option that takes a value accepts it as the next argument or after '=' (--seed=7).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct WindowSize {
    int width = 0;  // pixels
    int height = 0;
};

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> script;                // a file, or "-" for standard input
    std::optional<std::filesystem::path> screenshot;  // windowed game only
    std::optional<WindowSize> size;                   // windowed game only
    std::optional<float> renderScale;                 // windowed game only: 0.25 to 1
    bool adaptiveRenderScale = false;                 // --render-scale auto
    enum class Lighting { PerPixel, PerVertex };
    std::optional<Lighting> lighting;                 // windowed game only; unset: chosen by the GL
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the arguments are good
};

// `arguments` excludes the program name.
CommandLineResult parseCommandLine(std::span<const std::string_view> arguments);

// The --help text.
std::string usageText();
