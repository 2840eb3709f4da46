/*
 * Compares numbers from the dump's JSON within a tolerance, giving results that print the actual
 * value on failure, and looks up a scene name in a runtime made for that one call.
 */
#include "support/dump_checks.h"

#include <cmath>

#include "content/scene_list.h"
#include "engine/core/runtime.h"

::testing::AssertionResult vec3Near(const nlohmann::json& actual, std::array<double, 3> expected, double tolerance) {
    if (!actual.is_array() || actual.size() != 3) return ::testing::AssertionFailure() << actual << " is not [x, y, z]";
    for (std::size_t i = 0; i < 3; ++i) {
        // The type is tested first, since get<double>() throws on a string or null.
        if (!actual[i].is_number() || std::abs(actual[i].get<double>() - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of [" << expected[0]
                                                 << ", " << expected[1] << ", " << expected[2] << "]";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult angleNear(const nlohmann::json& actual, double expected, double tolerance) {
    if (!actual.is_number()) return ::testing::AssertionFailure() << actual << " is not an angle";
    // The remainder lies between -180 and 180, so 359.9995 against 0 gives -0.0005 and passes at
    // the default tolerance of 0.001.
    const double difference = std::remainder(actual.get<double>() - expected, 360.0);
    if (std::abs(difference) > tolerance)
        return ::testing::AssertionFailure() << actual << " degrees is not " << expected << " degrees";
    return ::testing::AssertionSuccess();
}

bool sceneInBuild(const std::string& name) {
    engine::Runtime runtime;
    registerGameScenes();
    return runtime.findScene(name) != nullptr;
}
