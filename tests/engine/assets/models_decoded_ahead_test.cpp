// Models decoded ahead (while a menu shows) are the ones a level's build is then given: each name
// once, in order, none decoded twice, and a name with no file still a stand-in and one error.

#include <gtest/gtest.h>

#include <string>

#include "fixtures/engine_fixture.h"
#include "platform/models.h"

namespace {

class ModelsDecodedAhead : public EngineFixture {
protected:
    void TearDown() override { Models::decodeAhead({}); }
};

TEST_F(ModelsDecodedAhead, EachNameIsDecodedOnceInOrderAndKeptForTheBuild) {
    // Names no other test asks for, so this test sees their first decoding.
    Models::decodeAhead({"ahead_missing_a", "ahead_missing_b", "ahead_missing_a"});
    runtime.log().clear();
    ASSERT_TRUE(Models::decodeNextAhead());
    EXPECT_EQ(runtime.log().errors().size(), 1u) << "the first name, and only it";
    ASSERT_TRUE(Models::decodeNextAhead());
    EXPECT_EQ(runtime.log().errors().size(), 2u);
    EXPECT_FALSE(Models::decodeNextAhead()) << "the repeated name is decoded already";
    EXPECT_FALSE(Models::decodeNextAhead());

    runtime.log().clear();
    const auto first = Models::get("ahead_missing_a");
    EXPECT_TRUE(first->standIn);
    EXPECT_TRUE(runtime.log().errors().empty()) << "the build is given what was decoded ahead";
    EXPECT_EQ(Models::get("ahead_missing_a"), first);
}

TEST_F(ModelsDecodedAhead, ALaterListReplacesTheNamesLeft) {
    Models::decodeAhead({"ahead_replaced"});
    Models::decodeAhead({"ahead_kept"});
    runtime.log().clear();
    ASSERT_TRUE(Models::decodeNextAhead());
    EXPECT_FALSE(Models::decodeNextAhead());
    ASSERT_EQ(runtime.log().errors().size(), 1u);
    EXPECT_NE(runtime.log().errors().front().find("ahead_kept"), std::string::npos);
}

}  // namespace
