#include "app/windowed_game.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "app/game_boot.h"
#include "app/game_sound.h"
#include "app/json_lines.h"
#include "app/script_runner.h"
#include "engine/core/target_platform.h"
#include "engine/render/gl/ground_textures.h"
#include "engine/render/gl/procedural_textures.h"
#include "engine/window/app_files_folder.h"
#include "engine/window/frame_presenter.h"
#include "engine/window/frame_time_log.h"
#include "engine/window/game_window.h"
#include "engine/window/system_browser.h"
#include "engine/window/window_events.h"
#include "platform/models.h"
#include "platform/scene.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadUsage = 2;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// MUDHAUL_TIMING=1 reports when the first frame is on screen, how long each scene loaded in a
// frame took from that frame's start (where the request is made) to its first frame on screen,
// and, at the end, the median frame time in the last scene (the benchmarks read them). Each frame then waits for the GPU to finish
// it, so a frame's time is what it takes to get it on screen.
bool timingRequested() {
    const char* value = std::getenv("MUDHAUL_TIMING");
    return value && std::strcmp(value, "1") == 0;
}

// The phone keeps its files in the folder the system gives the app; a desktop in the user's.
BootOptions bootOptions(const CommandLine& options) {
    BootOptions boot{options.dataDir, options.seed};
    if (engine::kAndroidBuild && !boot.dataDir) boot.dataDir = engine::appFilesFolder();
    return boot;
}

class WindowedGame {
public:
    WindowedGame(const CommandLine& options, std::ostream& output, std::ostream& errors)
        : options_(options), errors_(&errors), game_(bootOptions(options)), lines_(output) {}

    bool open() {
        // The ground's textures take a while to make; they are made while the window opens.
        engine::gl::ProceduralTextures::prepare();
        engine::gl::GroundTextures::prepare();
        engine::WindowOptions window;
        if (options_.size) {
            window.width = options_.size->width;
            window.height = options_.size->height;
        }
        // A script runs as fast as it can; a player gets frames in step with the display.
        window.vsync = !options_.script && std::getenv("MUDHAUL_NO_VSYNC") == nullptr;
        std::string error;
        if (!window_.open(window, error)) {
            *errors_ << "mudhaul: " << error << '\n';
            return false;
        }
        if (!presenter_.init(window_, *errors_)) return false;
        if (options_.lighting)
            presenter_.setShaderTier(*options_.lighting == CommandLine::Lighting::PerVertex
                                         ? engine::gl::ShaderTier::VertexLight
                                         : engine::gl::ShaderTier::PerPixel);
        // Where every pixel costs CPU time, the scene's resolution follows the frame rate unless
        // the player fixed it. It starts at its lowest there, so the first level's first frames
        // (their scale not yet judged) show without delay; it climbs while frames have time to spare.
        const bool scaleForSoftware = !options_.renderScale && presenter_.onSoftwareRasteriser();
        presenter_.setRenderScale(options_.renderScale.value_or(scaleForSoftware ? engine::RenderScaleGovernor::kLowest : 1.0f));
        presenter_.setAdaptiveRenderScale(options_.adaptiveRenderScale || scaleForSoftware);
        events_.openDevices();
        drawHook_ = game_.runtime().addPresentHook(engine::PresentOrder::kDraw, [this] { drawFrame(); });
        return true;
    }

    ~WindowedGame() {
        if (drawHook_) game_.runtime().removePresentHook(drawHook_);
    }

    int runScript(const std::string& script, std::istream& input) {
        ScriptRunner runner(game_, lines_);
        runner.onSceneEntered = [this](const Scene&) { sceneChanged(); };
        runner.beforeFrame = [this] {
            events_.pump();
            frameStarted_ = Clock::now();
        };
        runner.openInBrowser = [this](std::string_view address) { browser_.open(address); };
        int status = ScriptRunner::kExitOk;
        if (script == "-") {
            status = runner.run(input);
        } else {
            std::ifstream file(script);
            if (!file) {
                *errors_ << "mudhaul: cannot open the script '" << script << "': " << std::strerror(errno) << '\n';
                return kExitBadUsage;
            }
            status = runner.run(file);
        }
        runner.onSceneEntered = nullptr;
        runner.beforeFrame = nullptr;
        runner.openInBrowser = nullptr;
        reportFrameTimes();
        if (options_.screenshot && !keepLastFrame(*options_.screenshot)) return kExitFailed;
        return status;
    }

    int play() {
        engine::Runtime& runtime = game_.runtime();
        runtime.log().sink = [this](engine::LogLevel level, std::string_view line) {
            lines_.log(line, level == engine::LogLevel::Error);
        };
        // A player's "Rate us", "Privacy", "More games" or house ad: the browser shows the page.
        runtime.onOpenUrl = [this](std::string_view address) {
            if (browser_.open(address)) lines_.url(address);
        };
        runtime.onSceneLoaded = [this](Scene&) { sceneChanged(); };
        runtime.loadSceneNow(0);
        Clock::time_point last = Clock::now();
        while (events_.pump() && !runtime.quitRequested()) {
            const Clock::time_point now = Clock::now();
            frameStarted_ = now;
            runtime.runFrame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        runtime.log().sink = nullptr;
        runtime.onOpenUrl = nullptr;
        runtime.onSceneLoaded = nullptr;
        reportFrameTimes();
        if (options_.screenshot && !keepLastFrame(*options_.screenshot)) return kExitFailed;
        return ScriptRunner::kExitOk;
    }

private:
    // The end of every frame (the engine's draw hook). The window's events are read between
    // frames, before each one, so what they press counts in the frame that follows.
    void drawFrame() {
        engine::Runtime& runtime = game_.runtime();
        if (!runtime.hasScene()) return;
        const Clock::time_point drawStarted = Clock::now();
        presenter_.draw(runtime.scene(), runtime.realTime());
        const Clock::time_point drawn = Clock::now();
        window_.present();
        if (timing_) {
            presenter_.waitForGpu();
            frameTimes_.frameEnded(secondsSince(start_));
            // Counted once the warm-up is over, so the camera has settled behind the truck.
            if (frameTimes_.frames() > 0) {
                mostTriangles_ = std::max(mostTriangles_, presenter_.stats().triangles);
                mostShadowTriangles_ = std::max(mostShadowTriangles_, presenter_.stats().shadowTriangles);
            }
            if (loadedThisFrame_) reportLoad(runtime.scene().name(), drawStarted, drawn);
        }
        loadedThisFrame_ = false;
        // A menu shown from its kept picture has time to spare once the world is warmed up.
        if (presenter_.worldWarmedUp() && presenter_.menuFrameKept()) Models::decodeNextAhead();
        if (!firstFrameShown_) {
            firstFrameShown_ = true;
            if (timing_)
                *errors_ << "mudhaul: first frame on screen after " << secondsSince(start_) * 1000.0 << " ms\n";
        }
    }

    // Draws the current frame once more and writes it before it is swapped away.
    bool keepLastFrame(const std::filesystem::path& file) {
        engine::Runtime& runtime = game_.runtime();
        if (!runtime.hasScene()) runtime.loadSceneNow(0);
        events_.pump();
        presenter_.draw(runtime.scene(), runtime.realTime());
        std::string error;
        if (!presenter_.screenshot(file, error)) {
            *errors_ << "mudhaul: " << error << '\n';
            return false;
        }
        window_.present();
        return true;
    }

    // Where a load's time went: building the scene (with the rest of its frame's update), issuing
    // its first frame's drawing, and the GPU finishing and showing it.
    void reportLoad(const std::string& scene, Clock::time_point drawStarted, Clock::time_point drawn) const {
        const auto ms = [](Clock::time_point from, Clock::time_point to) {
            return std::chrono::duration<double, std::milli>(to - from).count();
        };
        const Clock::time_point shown = Clock::now();
        *errors_ << "mudhaul: " << scene << " loaded, first frame on screen after " << ms(frameStarted_, shown)
                 << " ms (built in " << ms(frameStarted_, sceneBuilt_) << " ms, drawn in " << ms(drawStarted, drawn)
                 << " ms, finished and shown in " << ms(drawn, shown) << " ms)\n";
    }

    void sceneChanged() {
        loadedThisFrame_ = true;
        sceneBuilt_ = Clock::now();
        presenter_.sceneChanged(game_.runtime().realTime());
        frameTimes_.restart();
        mostTriangles_ = 0;
        mostShadowTriangles_ = 0;
    }

    void reportFrameTimes() {
        if (!timing_ || frameTimes_.frames() == 0) return;
        const double median = frameTimes_.medianSeconds();
        engine::Runtime& runtime = game_.runtime();
        *errors_ << "mudhaul: " << frameTimes_.frames() << " frames in "
                 << (runtime.hasScene() ? runtime.scene().name() : std::string()) << ", median " << median * 1000.0 << " ms (" << (median > 0.0 ? 1.0 / median : 0.0) << " fps), at most "
                 << mostTriangles_ << " triangles drawn, " << mostShadowTriangles_
                 << " into the shadow map, render scale " << presenter_.renderScale() << '\n';
    }

    const CommandLine& options_;
    std::ostream* errors_;
    Clock::time_point start_ = Clock::now();
    GameBoot game_;
    GameSound sound_{game_.runtime()};
    JsonLines lines_;
    engine::GameWindow window_;
    engine::SystemBrowser browser_;
    engine::FramePresenter presenter_;
    engine::WindowEvents events_{window_, presenter_, game_.runtime().input()};
    bool firstFrameShown_ = false;
    Clock::time_point frameStarted_ = Clock::now();
    bool loadedThisFrame_ = false;  // a scene was loaded since the last frame was drawn
    Clock::time_point sceneBuilt_ = Clock::now();
    bool timing_ = timingRequested();
    engine::FrameTimeLog frameTimes_;
    std::int64_t mostTriangles_ = 0;  // in one frame of the scene since the warm-up
    std::int64_t mostShadowTriangles_ = 0;
    engine::Runtime::PresentHookId drawHook_ = 0;
};

}  // namespace

int mudhaulRunWindowedGame(const CommandLine& options, std::istream& input, std::ostream& output,
                           std::ostream& errors) {
    if (options.script && options.script != "-" && std::filesystem::is_directory(*options.script)) {
        errors << "mudhaul: the script '" << *options.script << "' is a folder\nTry 'mudhaul --help'.\n";
        return kExitBadUsage;
    }
    WindowedGame game(options, output, errors);
    if (!game.open()) return kExitFailed;
    if (options.script) return game.runScript(*options.script, input);
    return game.play();
}
