// The two readers of the saved "Control" key, over every value the game can find there.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixtures/engine_fixture.h"
#include "front/control_mode_setting.h"
#include "platform/player_prefs.h"

namespace {

// Checks how two readers turn one stored value into a control mode. The fixture stores a row's
// value under "Control" before each test, as an integer, as text or not at all. The integer reader
// returns the mode it applied, or nothing when it left the mode alone; the text reader always
// returns a mode and logs a line for some texts. Each row gives what both must do with the same
// value, so a value of the other's type is covered too.
struct Saved {
    enum Kind { Missing, Integer, Text } kind;
    int integer = 0;
    std::string text;
};

struct ReaderCase {
    const char* name;
    Saved saved;
    std::optional<ControlMode> integerReader;  // nothing: the mode is left as it was
    ControlMode textReader;
    const char* textLog;  // the one log line of the text reader, or null
};

// Stored text gives the integer reader the same result as a missing key, and a stored integer does
// the same for the text reader. Texts must match whole and in case: "Steer" and "tilt" both end at
// TouchScreen with no log line.
const ReaderCase kCases[] = {
    {"Missing", {Saved::Missing, 0, ""}, ControlMode::SteeringWheel, ControlMode::TouchScreen, nullptr},
    {"IntegerZero", {Saved::Integer, 0, ""}, ControlMode::SteeringWheel, ControlMode::TouchScreen, nullptr},
    {"IntegerOne", {Saved::Integer, 1, ""}, ControlMode::TouchScreen, ControlMode::TouchScreen, nullptr},
    {"IntegerTwo", {Saved::Integer, 2, ""}, std::nullopt, ControlMode::TouchScreen, nullptr},
    {"IntegerNegative", {Saved::Integer, -1, ""}, std::nullopt, ControlMode::TouchScreen, nullptr},
    {"TextButton", {Saved::Text, 0, "Button"}, ControlMode::SteeringWheel, ControlMode::TouchScreen, "butten"},
    {"TextTilt", {Saved::Text, 0, "Tilt"}, ControlMode::SteeringWheel, ControlMode::Gyro, "tilt"},
    {"TextSteering", {Saved::Text, 0, "Steering"}, ControlMode::SteeringWheel, ControlMode::SteeringWheel, "steering"},
    {"TextSteer", {Saved::Text, 0, "Steer"}, ControlMode::SteeringWheel, ControlMode::TouchScreen, nullptr},
    {"TextLowerTilt", {Saved::Text, 0, "tilt"}, ControlMode::SteeringWheel, ControlMode::TouchScreen, nullptr},
    {"TextEmpty", {Saved::Text, 0, ""}, ControlMode::SteeringWheel, ControlMode::TouchScreen, nullptr},
};

class ControlModeReaders : public EngineFixture, public ::testing::WithParamInterface<ReaderCase> {
protected:
    void SetUp() override {
        const Saved& saved = GetParam().saved;
        // A Missing row matches neither condition, so nothing is written for it.
        if (saved.kind == Saved::Integer) PlayerPrefs::setInt("Control", saved.integer);
        if (saved.kind == Saved::Text) PlayerPrefs::setString("Control", saved.text);
    }
};

TEST_P(ControlModeReaders, IntegerReaderSelectsOrLeavesTheMode) {
    const ReaderCase& c = GetParam();
    SetControlMode(ControlMode::Gyro);  // a mode no integer can select, to see it kept
    const std::optional<ControlMode> applied = applySavedControlInteger();
    EXPECT_EQ(applied, c.integerReader);
    // For 2 and -1 the reader returns nothing, and the mode must still be the Gyro set above.
    EXPECT_EQ(currentControlMode(), c.integerReader.value_or(ControlMode::Gyro));
}

TEST_P(ControlModeReaders, TextReaderSelectsTouchUnlessTiltOrSteeringAndLogsTheThreeTexts) {
    const ReaderCase& c = GetParam();
    // In the TextTilt row this is also the expected mode, so there the returned value and the log
    // line show what the reader did.
    SetControlMode(ControlMode::Gyro);
    // The count is compared as a difference, so lines logged during set-up don't matter.
    const std::size_t linesBefore = runtime.log().totalWritten();
    EXPECT_EQ(applySavedControlText(), c.textReader);
    EXPECT_EQ(currentControlMode(), c.textReader);
    const auto lines = runtime.log().lines();
    const std::size_t written = runtime.log().totalWritten() - linesBefore;
    if (c.textLog) {
        ASSERT_EQ(written, 1u);
        EXPECT_EQ(lines.back(), c.textLog);
    } else {
        EXPECT_EQ(written, 0u);
    }
}

TEST_P(ControlModeReaders, ReadingChangesNothingSaved) {
    const auto before = prefs->entries();
    applySavedControlInteger();
    applySavedControlText();
    const auto after = prefs->entries();
    // Fails if a reader stores a default for a missing key, and must stop the test, as the loop
    // indexes both lists by one count.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].first, after[i].first);
        EXPECT_EQ(before[i].second.intValue, after[i].second.intValue);
        EXPECT_EQ(before[i].second.textValue, after[i].second.textValue);
    }
}

// GoogleTest builds test names from these, so each row's name must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(SavedValues, ControlModeReaders, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
