#pragma once
// Small checks on the runner's dump for end-to-end tests.

#include <array>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// `actual` is a JSON [x, y, z] within `tolerance` of `expected`, each axis.
::testing::AssertionResult vec3Near(const nlohmann::json& actual, std::array<double, 3> expected,
                                    double tolerance = 1e-4);

// The dumped angle is `expected` degrees, taking 360 for 0.
::testing::AssertionResult angleNear(const nlohmann::json& actual, double expected, double tolerance = 1e-3);

// Whether the game registers a scene of that name (scenes land in the build one by one).
bool sceneInBuild(const std::string& name);
