// The models a level may be built from, which the windowed game decodes while its menus show.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/level_scene_parts.h"
#include "platform/models.h"

namespace {

// Every model a level is built from is named, and each is a shipped file (a name with no file
// would be decoded ahead into a stand-in).
TEST(LevelModels, TheLevelsListNamesEveryShippedModel) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Models::folder()))
        if (entry.path().extension() == ".glb") files.insert(entry.path().stem().string());
    const std::vector<std::string> listed = levelModelNames();
    const std::set<std::string> names(listed.begin(), listed.end());
    EXPECT_EQ(names.size(), listed.size()) << "each once";
    EXPECT_EQ(names, files);
}

}  // namespace
