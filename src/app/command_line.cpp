/*
 * Turns the program's arguments into a set of options or one error text, and holds the help text.
 * The parser walks the arguments in order, handles the plain flags itself and splits the others
 * into a name and a value. The value then goes through strict parsers that accept a text only if
 * all of it is used. The first error ends the walk, and its text is what marks the result as
 * failed.
 */
#include "app/command_line.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

// Upper bound for the width and the height alike; the error text for --size repeats the number by
// hand, so both change together.
constexpr int kMaxWindowSide = 16384;

// Reads a whole number that must fill the entire text. A number followed by anything else, such as
// "12a", stops short of the end and fails; so do an empty text, a leading space or plus sign, and
// a number too large for the type.
template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [at, status] = std::from_chars(text.data(), end, value);
    if (text.empty() || status != std::errc() || at != end) return std::nullopt;
    return value;
}

// Splits at the first x: "1280x720" gives "1280" and "720". A second x stays in the height, so
// "1280x720x2" fails on "720x2", and "x720" fails on its empty width.
std::optional<WindowSize> parseWindowSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = parseWhole<int>(text.substr(0, x));
    const auto height = parseWhole<int>(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    // A signed type lets "-5" parse, so the lower bound is what refuses zero and negative sides.
    if (*width < 1 || *height < 1 || *width > kMaxWindowSide || *height > kMaxWindowSide) return std::nullopt;
    return WindowSize{*width, *height};
}

std::optional<float> parseRenderScale(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [at, status] = std::from_chars(text.data(), end, value);
    // The range test is written as a negated "inside" test because the parser also accepts "nan":
    // every comparison with it is false, so it is refused here, while "value < 0.25 or value > 1"
    // would let it through.
    if (text.empty() || status != std::errc() || at != end || !(value >= 0.25f && value <= 1.0f)) return std::nullopt;
    return value;
}

// Stores one option's value; returns an error text, empty when it was good.
std::string applyValue(CommandLine& options, std::string_view name, std::string_view value) {
    if (name == "--data-dir") {
        if (value.empty()) return "--data-dir needs a folder";
        // The optional field doubles as the mark that the option was already given, so a repeat is
        // an error instead of the last one winning.
        if (options.dataDir) return "--data-dir is given twice";
        options.dataDir = std::filesystem::path(std::string(value));
    } else if (name == "--seed") {
        if (options.seed) return "--seed is given twice";
        // A minus sign is refused before parsing. 4294967296 does not fit 32 bits and fails inside
        // the parser, ending in the same message.
        const auto seed = value.starts_with('-') ? std::nullopt : parseWhole<std::uint32_t>(value);
        if (!seed) return "--seed needs a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
        options.seed = *seed;
    } else if (name == "--script") {
        if (value.empty()) return "--script needs a file, or - for standard input";
        if (options.script) return "--script is given twice";
        // Kept as text, not as a path, so "-" for standard input passes through unchanged.
        options.script = std::string(value);
    } else if (name == "--screenshot") {
        if (value.empty()) return "--screenshot needs a file";
        if (options.screenshot) return "--screenshot is given twice";
        options.screenshot = std::filesystem::path(std::string(value));
    } else if (name == "--render-scale") {
        if (options.renderScale) return "--render-scale is given twice";
        // The repeat check above must come first, or a second --render-scale would overwrite this
        // flag before being refused.
        options.adaptiveRenderScale = value == "auto";
        // "auto" also stores a scale, 1, so the field is filled whenever the option was given and
        // the repeat check works for it too.
        const auto scale = options.adaptiveRenderScale ? std::optional<float>(1.0f) : parseRenderScale(value);
        if (!scale) return "--render-scale needs a number from 0.25 to 1 or auto, not '" + std::string(value) + "'";
        options.renderScale = *scale;
    } else if (name == "--lighting") {
        if (options.lighting) return "--lighting is given twice";
        // The match is exact, so "Pixel" is an error.
        if (value == "pixel") options.lighting = CommandLine::Lighting::PerPixel;
        else if (value == "vertex") options.lighting = CommandLine::Lighting::PerVertex;
        else return "--lighting needs pixel or vertex, not '" + std::string(value) + "'";
    } else {  // --size
        // This branch takes whatever name is left. A new option added to takesValue() without a
        // branch of its own above would be read as a window size.
        if (options.size) return "--size is given twice";
        const auto size = parseWindowSize(value);
        if (!size) return "--size needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + std::string(value) + "'";
        options.size = *size;
    }
    return {};
}

// Guards applyValue(): a name not listed here is reported as unknown and never gets there, so a
// new option with a value needs an entry in both.
bool takesValue(std::string_view name) {
    return name == "--data-dir" || name == "--seed" || name == "--script" || name == "--screenshot" || name == "--size" ||
           name == "--render-scale" || name == "--lighting";
}

}  // namespace

// The first element is read as an option like the rest, so the caller must leave out the program's
// own name. After an error the options still hold what was stored before it, so the error has to
// be checked first.
CommandLineResult parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLineResult result;
    CommandLine& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // Help does not end the walk: a bad option after it still gives an error.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        // Compared with the whole argument before any split, so "--headless=1" does not match and
        // ends as an unknown option.
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        // Only the first equals sign splits: "--data-dir=a=b" gives the value "a=b". Without one,
        // the position is npos and the name is the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (!takesValue(name)) {
            result.error = "unknown option '" + std::string(argument) + "'";
            return result;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            // "--data-dir=" gives an empty value, which is refused later; it does not fall back to
            // the next argument.
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, and moving the index keeps it
            // from being read as an option. So "--script -" works, and "--seed --headless"
            // complains about the seed '--headless'.
            value = arguments[++i];
        } else {
            result.error = std::string(name) + " needs a value";
            return result;
        }
        // An empty text means success, so the error stays empty for as long as the loop runs.
        result.error = applyValue(options, name, value);
        if (!result.error.empty()) return result;
    }
    return result;
}

// Adjacent literals join into one string. The option names and limits in it, such as 0.25 to 1 for
// the render scale, are typed by hand and must follow any change to the parsers above.
std::string usageText() {
    return "Usage: mudhaul [--headless] [--data-dir DIR] [--seed N] [--script FILE|-]\n"
           "               [--screenshot FILE] [--size WxH] [--render-scale S|auto]\n"
           "               [--lighting pixel|vertex]\n"
           "\n"
           "Without --headless the game opens a window (1280x720 unless --size says otherwise).\n"
           "\n"
           "  --headless         run without a window or sound: 1/60 s of real time per frame,\n"
           "                     JSON lines on standard output\n"
           "  --data-dir DIR     where prefs.db and settings.ini live (default: the user's data folder)\n"
           "  --seed N           seed the game's random generator (0 to 4294967295)\n"
           "  --script FILE|-    run runner commands from FILE, or from standard input line by line\n"
           "                     (a line holds at most 128 KiB, a saved text at most 64 KiB);\n"
           "                     in the window each frame is drawn; headless without a script the\n"
           "                     opening scenes play up to the main menu\n"
           "  --screenshot FILE  windowed game: write the frame after the script's last command (or\n"
           "                     the last frame when the window closes) as a PNG\n"
           "  --size WxH         windowed game: the window size in pixels\n"
           "  --render-scale S   windowed game: draw the 3D scene at S (0.25 to 1) of the window's\n"
           "                     resolution, for slow GPUs; the UI stays sharp; auto lowers it\n"
           "                     (to 0.5 at most) while frames miss 60 per second (default: auto\n"
           "                     on a software rasteriser such as llvmpipe, else 1)\n"
           "  --lighting L       windowed game: light the world per pixel, or per vertex where the\n"
           "                     eye cannot tell, which costs a software rasteriser less per pixel\n"
           "                     (default: vertex on a software rasteriser such as llvmpipe, else pixel)\n"
           "  --help             show this text\n"
           "\n"
           "In the window the game's links (Rate us, Privacy, More games, the house ads) open in the\n"
           "browser through xdg-open; headless they are printed as {\"url\": ...}. Only http and https\n"
           "addresses are opened; any other is refused (headless: an error for the line).\n"
           "\n"
           "Keys in the window:\n"
           "  Arrows or W A S D  drive: gas, brake and reverse, steer (gamepad: left stick and triggers)\n"
           "  Esc                pause a level, or go on from its pause panel (gamepad: Start); losing\n"
           "                     the window's focus pauses it too\n"
           "  F3                 show or hide the frame-rate counter\n"
           "  F11                full screen on or off\n"
           "  F                  free camera on or off in a level (the truck waits): W A S D or the\n"
           "                     arrows fly, left Shift flies fast, the right mouse button held looks\n"
           "  Mouse or touch     press buttons, hold the on-screen pedals and arrows, drag the\n"
           "                     steering wheel; several fingers at once\n"
           "  Mouse position     tilt steering without a tilt sensor: across the window, left to right\n"
           "\n"
           "Environment: SDL_VIDEODRIVER=offscreen renders without a display (EGL); MUDHAUL_GLES=1\n"
           "uses OpenGL ES 3.0 as on the phones; MUDHAUL_ASSETS=DIR points at the assets folder;\n"
           "MUDHAUL_ASSET_PACKAGE=FILE reads them from a zip's assets/ folder first, as from a phone's APK;\n"
           "MUDHAUL_TIMING=1 reports the first frame's time, the median frame time and the most triangles\n"
           "drawn in a frame.\n"
           "\n"
           "Runner commands, one per line ('#' at the start or after a blank starts a comment):\n"
           "  scene NAME                 load scene NAME now and run its start-up (no frame runs)\n"
           "  press OPERATION            tap the centre of the active button bound to OPERATION,\n"
           "                             then run one frame\n"
           "  call OPERATION [TEXT]      run the operation of the button bound to OPERATION, shown or not\n"
           "                             (TEXT replaces the button's argument), then run one frame\n"
           "  wait SECONDS               run frames for that much real time (at most 86400)\n"
           "  frames N                   run N frames (at most 5184000)\n"
           "  drive THROTTLE STEER       hold the truck's controls (-1 to 1 each)\n"
           "  autopilot SECONDS          drive the truck to the goal zone\n"
           "  teleport X Y Z [HEADING]   put the truck there at rest; also: teleport goal, teleport start\n"
           "  pref int KEY N             write a saved integer\n"
           "  pref text KEY TEXT         write a saved text (the rest of the line)\n"
           "  touch down ID X Y          a finger (or the mouse, ID 0) goes down at canvas point X Y\n"
           "                             (1280x720, y up); touch move ID X Y; touch up ID\n"
           "  key down NAME, key up NAME a key is held or released (Up, Down, Left, Right, W, A, S, D,\n"
           "                             Space, Escape, Enter, Backspace, F3, F11, LeftShift, F)\n"
           "  pad button NAME down|up    a gamepad button (A, B, X, Y, Back, Start, LeftShoulder,\n"
           "                             RightShoulder)\n"
           "  pad axis NAME VALUE        a gamepad axis, -1 to 1 (LeftX, LeftY, RightX, RightY;\n"
           "                             LeftTrigger, RightTrigger 0 to 1)\n"
           "  mouse move DX DY           the mouse moves by DX DY canvas units (right, up) this frame\n"
           "  mouse button 1|2 down|up   the right (1) or middle (2) mouse button (the left is touch 0)\n"
           "  tilt X Y Z                 the phone's acceleration in g (flat: 0 0 -1)\n"
           "  focus out, focus in        the window loses or gets back the focus (a level pauses)\n"
           "  dump                       print the game's state as one JSON line\n"
           "\n"
           "Exit status: 0 when the script ran to its end or the game quit, 1 when the game could\n"
           "not start (no window), 2 for a bad option or a command that cannot be done\n"
           "({\"error\": ...} names its line).\n";
}
