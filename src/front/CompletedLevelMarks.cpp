/*
 * Sets each assigned mark on or off by whether its level is won in this mode.
 */
#include "front/CompletedLevelMarks.h"

#include "platform/game_object.h"

void CompletedLevelMarks::start() {
    for (int level = 1; level <= static_cast<int>(marks.size()); ++level)
        if (GameObject* mark = marks[static_cast<std::size_t>(level - 1)])
            mark->setActive(level_completion::won(mode, level));
}
