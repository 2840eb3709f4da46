#pragma once
// Game time. timeScale is also the pause switch: 1 plays, 0.01 and 0.001 all but stop the game.

#include <cstdint>

namespace Time {
float timeScale();
void setTimeScale(float scale);          // usually 1, 0.01 or 0.001; 0 freezes game time
float deltaTime();                       // this frame's game time: real frame time (at most 1/3 s) x timeScale
float unscaledDeltaTime();               // this frame's real time, seconds, at most 1/3 s
double time();                           // game time since the game started, seconds
double realtimeSinceStartup();           // real time since the game started, seconds
std::uint64_t frameCount();              // frames run since the game started
constexpr float fixedDeltaTime = 0.02f;  // game time per physics step, seconds
}  // namespace Time
