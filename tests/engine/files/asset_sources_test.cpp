// The asset reader: files by name from folders, an in-memory bundle and an APK-like zip, in order;
// names that would leave the assets refused; a damaged package entry named, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files/asset_sources.h"
#include "platform/assets.h"
#include "support/mudhaul_process.h"
#include "support/zip_writer.h"

namespace {

namespace fs = std::filesystem;

Assets::Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Makes the missing parent folders first, since opening a stream does not. The stream is a
// temporary that closes at the end of its statement, so the file is complete before the path is
// handed back.
fs::path writeFile(const fs::path& path, const Assets::Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A text long and repetitive enough that deflating it shrinks it.
Assets::Bytes longText() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "mud and gravel " + std::to_string(i % 7) + "\n";
    return bytesOf(text);
}

class AssetReading : public ::testing::Test {
protected:
    // The sources are shared by the whole program, not held by the test, so they are put back lest
    // the next test read from this one's files.
    void TearDown() override { engine::useDefaultAssetSources(); }

    // Uses EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a
    // failure the caller therefore gets a null source. A second call in one test would overwrite
    // the same game.apk.
    std::unique_ptr<engine::AssetSource> package(const std::vector<ZipEntry>& entries) {
        std::string why;
        auto source = engine::packageAssets(writeFile(folder.path() / "game.apk", zipOf(entries)), why);
        EXPECT_TRUE(source) << why;
        return source;
    }

    TempFolder folder;
};

TEST_F(AssetReading, APackageGivesItsAssetsStoredOrDeflatedAndNothingOutsideThem) {
    std::vector<std::unique_ptr<engine::AssetSource>> sources;
    // The third field asks for a deflated entry; the others are stored as they are. Entries carry
    // the assets/ prefix, while the names passed to read leave it out.
    sources.push_back(package({{"AndroidManifest.xml", bytesOf("<manifest/>")},
                               {"assets/fonts/a.ttf", bytesOf("stored font")},
                               {"assets/models/truck.glb", longText(), true},
                               {"lib/armeabi-v7a/libmain.so", bytesOf("code")}}));
    engine::setAssetSources(std::move(sources));
    EXPECT_EQ(Assets::read("fonts/a.ttf"), bytesOf("stored font"));
    EXPECT_EQ(Assets::read("models/truck.glb"), longText()) << "a deflated entry comes out whole";
    std::string why;
    EXPECT_FALSE(Assets::read("AndroidManifest.xml", &why)) << "only what lies under assets/";
    EXPECT_NE(why.find("not found"), std::string::npos) << why;
    // Put after assets/, this name would lead to an entry that does exist in the package, so it
    // has to be refused as a name and not just fail to be found.
    EXPECT_FALSE(Assets::read("../lib/armeabi-v7a/libmain.so"));
}

TEST_F(AssetReading, TheFirstSourceThatHasANameWinsAndAMissingOneFallsThrough) {
    writeFile(folder.path() / "disk" / "textures" / "a.png", bytesOf("from disk"));
    writeFile(folder.path() / "disk" / "textures" / "b.png", bytesOf("disk b"));
    std::vector<std::unique_ptr<engine::AssetSource>> sources;
    // Both sources hold a.png with different contents, so the answer shows which was asked first.
    // Only the folder has b.png, which must be found although the bundle lacks it.
    sources.push_back(engine::bundleAssets("bundle", {{"textures/a.png", bytesOf("from bundle")}}));
    sources.push_back(engine::folderAssets(folder.path() / "disk"));
    engine::setAssetSources(std::move(sources));
    EXPECT_EQ(Assets::read("textures/a.png"), bytesOf("from bundle"));
    EXPECT_EQ(Assets::read("textures/b.png"), bytesOf("disk b"));
    // A name found nowhere must report both places searched, not only the last.
    std::string why;
    EXPECT_FALSE(Assets::read("textures/c.png", &why));
    EXPECT_NE(why.find("bundle"), std::string::npos) << "says where it looked: " << why;
    EXPECT_NE(why.find("disk"), std::string::npos) << why;
    EXPECT_NE(Assets::where().find("bundle"), std::string::npos);
}

TEST_F(AssetReading, NamesThatWouldLeaveTheAssetsAreRefused) {
    // The file really exists next to the assets folder, so a name that got out would succeed in
    // reading it.
    writeFile(folder.path() / "secret.txt", bytesOf("outside"));
    writeFile(folder.path() / "assets" / "ok.txt", bytesOf("inside"));
    std::vector<std::unique_ptr<engine::AssetSource>> sources;
    sources.push_back(engine::folderAssets(folder.path() / "assets"));
    engine::setAssetSources(std::move(sources));
    EXPECT_EQ(Assets::read("ok.txt"), bytesOf("inside"));
    // ./ok.txt leads to a file that is there and is still refused: a name must be plain, not
    // merely end up inside. Backslashes are refused on every platform, even where they do not
    // separate folders.
    for (const std::string name : {"../secret.txt", "/etc/passwd", "a/../../secret.txt", "..\\secret.txt", "./ok.txt",
                                   "", "fonts//a.ttf", "fonts/"}) {
        std::string why;
        EXPECT_FALSE(Assets::read(name, &why)) << name;
        EXPECT_NE(why.find("not a plain name"), std::string::npos) << name << ": " << why;
    }
}

TEST_F(AssetReading, ADamagedEntryIsNamedAndNotReplacedByACopyFurtherOn) {
    Assets::Bytes zip = zipOf({{"assets/models/crate.glb", longText(), true}, {"assets/models/box.glb", bytesOf("box")}});
    // Change the stored box's data, which follows its name in its local header.
    const std::string nameThenData = "box.glbbox";
    // The package's directory holds the name too, but only the local header has the data directly
    // after it, so searching for both together finds the right place.
    const auto at = std::search(zip.begin(), zip.end(), nameThenData.begin(), nameThenData.end());
    ASSERT_NE(at, zip.end());
    // The name takes up positions 0 to 6, so position 7 is the first byte of the data and box
    // becomes Box. The size stays the same, which leaves only the checksum to notice.
    at[7] = 'B';
    // An intact copy in the next source. Falling through to it would hide the damage, so only a
    // missing name may move on to the next source, not one that fails to read.
    writeFile(folder.path() / "disk" / "models" / "box.glb", bytesOf("box"));
    std::string why;
    auto apk = engine::packageAssets(writeFile(folder.path() / "game.apk", zip), why);
    ASSERT_TRUE(apk) << why;
    std::vector<std::unique_ptr<engine::AssetSource>> sources;
    sources.push_back(std::move(apk));
    sources.push_back(engine::folderAssets(folder.path() / "disk"));
    engine::setAssetSources(std::move(sources));
    EXPECT_EQ(Assets::read("models/crate.glb"), longText());
    EXPECT_FALSE(Assets::read("models/box.glb", &why));
    EXPECT_NE(why.find("assets/models/box.glb"), std::string::npos) << why;
    EXPECT_NE(why.find("checksum"), std::string::npos) << why;
}

TEST_F(AssetReading, AFileThatIsNoZipIsAClearError) {
    // A small valid package from which the broken ones below are made by cutting or overwriting.
    const Assets::Bytes zip = zipOf({{"assets/a.txt", bytesOf("a")}});
    const struct {
        const char* what;
        Assets::Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", bytesOf("this is not a package, only some words long enough to search")},
        {"cut before its directory", Assets::Bytes(zip.begin(), zip.begin() + 20)},
        {"its directory cut short", [&] {
             // The last 22 bytes are the zip's end record. Cutting 40 and putting those 22 back
             // leaves a sound end record behind a directory that is 18 bytes too short.
             Assets::Bytes cut(zip.begin(), zip.end() - 40);
             cut.insert(cut.end(), zip.end() - 22, zip.end());
             return cut;
         }()},
        {"a directory entry overwritten", [&] {
             Assets::Bytes damaged = zip;
             const std::string entry = "PK\x01\x02";
             // These four bytes mark the start of a directory entry. Zeroing them keeps all sizes
             // and offsets right, so the reader must check the mark itself. The search has to find
             // it, as writing at the end of the buffer would be out of bounds.
             std::fill_n(std::search(damaged.begin(), damaged.end(), entry.begin(), entry.end()), 4, 0);
             return damaged;
         }()},
    };
    for (const auto& c : cases) {
        std::string why;
        // Each case replaces the same bad.apk. The error must name the file, so that a user with
        // several packages knows which one is broken.
        EXPECT_FALSE(engine::packageAssets(writeFile(folder.path() / "bad.apk", c.bytes), why)) << c.what;
        EXPECT_NE(why.find("bad.apk"), std::string::npos) << c.what << ": " << why;
    }
    std::string why;
    // No file was written under this name, so the failure comes at opening, with a message of its
    // own, and not from the contents.
    EXPECT_FALSE(engine::packageAssets(folder.path() / "none.apk", why));
    EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
}

}  // namespace
