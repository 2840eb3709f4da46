#pragma once
// The clock switch of the mode selection: when on, the cargo and parking lists start their timed
// levels ("GamePlay1", "GamePlay22") instead of the untimed ones. Saved as the integer "Clock",
// 1 on; missing or any other value is off, so the lists behave as they always did.

#include <string_view>

bool timedLevelsOn();
void setTimedLevels(bool on);

// The scene a list loads for its chosen level: `timed` while the switch is on, else `untimed`.
std::string_view levelSceneFor(std::string_view untimed, std::string_view timed);
