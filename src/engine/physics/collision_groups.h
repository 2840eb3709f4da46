#pragma once
// Collision filter groups: static solids, moving bodies, kinematic bodies, trigger volumes.
// Rays query as moving bodies do, so they meet everything solid.

namespace engine::group {
constexpr int Static = 1 << 0;
constexpr int Dynamic = 1 << 1;
constexpr int Kinematic = 1 << 2;
constexpr int Trigger = 1 << 3;
}  // namespace engine::group
