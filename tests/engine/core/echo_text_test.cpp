// Echoed outside text is cut to a bounded length without splitting a UTF-8 character.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/echo_text.h"

namespace {

TEST(EchoText, ShortTextIsKeptAndLongTextCutAtACharacterBoundary) {
    const std::string shortText = "frames 10";
    EXPECT_EQ(engine::echoPart(shortText), shortText);
    const std::string exact(engine::kEchoBytes, 'a');
    EXPECT_EQ(engine::echoPart(exact).size(), engine::kEchoBytes);

    // "é" is two bytes; placed so that the limit falls between them.
    const std::string straddling = std::string(engine::kEchoBytes - 1, 'a') + "\xc3\xa9" + "tail";
    EXPECT_EQ(engine::echoPart(straddling), std::string(engine::kEchoBytes - 1, 'a'));
    const std::string fitting = std::string(engine::kEchoBytes - 2, 'a') + "\xc3\xa9" + "tail";
    EXPECT_EQ(engine::echoPart(fitting), std::string(engine::kEchoBytes - 2, 'a') + "\xc3\xa9");
}

}  // namespace
