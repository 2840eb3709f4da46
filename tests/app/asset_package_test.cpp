// The game reads its files from a package (an APK-like zip) when MUDHAUL_ASSET_PACKAGE names one,
// as a phone reads its APK: models, textures and the font all come from it, and a damaged entry
// in it is an engine error and a stand-in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/mudhaul_process.h"
#include "support/zip_writer.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file of the source tree's assets under assets/ (the models deflated, as a packager
// would; the PNGs stored), with the truck's body cut short.
fs::path writePackage(const fs::path& folder) {
    std::vector<ZipEntry> entries{{"AndroidManifest.xml", {'<', '/', '>'}}};
    const fs::path assets(MUDHAUL_SOURCE_ASSETS);
    for (const auto& file : fs::recursive_directory_iterator(assets)) {
        if (!file.is_regular_file()) continue;
        const std::string name = fs::relative(file.path(), assets).generic_string();
        std::vector<std::uint8_t> bytes = fileBytes(file.path());
        if (name == "models/truck.glb") bytes.resize(bytes.size() / 3);
        entries.push_back({"assets/" + name, std::move(bytes), file.path().extension() == ".glb"});
    }
    const fs::path package = folder / "mudhaul.apk";
    const std::vector<std::uint8_t> zip = zipOf(entries);
    std::ofstream(package, std::ios::binary).write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    return package;
}

TEST(AssetPackage, TheGamePlaysFromItAndNamesADamagedEntry) {
    TempFolder data, folder;
    ::setenv("MUDHAUL_ASSET_PACKAGE", writePackage(folder.path()).c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // In a window, so the ground textures and the font are read too.
    const fs::path shot = folder.path() / "shot.png";
    const RunResult run = runMudhaul({"--data-dir", data.path().string(), "--size", "320x180", "--script", "-",
                                      "--screenshot", shot.string()},
                                     "scene LevelSelection2\n"
                                     "frames 1\n"
                                     "press Level01\n"
                                     "press Button\n"
                                     "scene GamePlay2\n"
                                     "drive 1 0\n"
                                     "frames 10\n"
                                     "dump\n");
    ::unsetenv("MUDHAUL_ASSET_PACKAGE");
    if (run.exitCode == 1 && run.errors.find("screenshot") == std::string::npos) GTEST_SKIP() << "no GL window here: " << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::exists(shot));
    const std::vector<std::string> errors = run.errorLogs();
    ASSERT_EQ(errors.size(), 1u) << run.errors;
    EXPECT_NE(errors[0].find("model truck: models/truck.glb is damaged"), std::string::npos) << errors[0];
    EXPECT_EQ(run.errors.find("cannot be used"), std::string::npos) << "the textures and the font came from the package:\n"
                                                                      << run.errors;
    ASSERT_FALSE(run.dumps().empty());
    EXPECT_EQ(run.dumps().back()["scene"], "GamePlay2");
}

}  // namespace
