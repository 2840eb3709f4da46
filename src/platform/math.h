#pragma once
// Vectors and rotations: 32-bit floats, y up, angles in degrees where a function says so.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Euler angles in degrees, applied z, then x, then y. Heading (y) 0 faces +z, 90 faces +x.
Quat quatFromEuler(Vec3 degrees);
// The inverse of quatFromEuler, each angle in [0, 360).
Vec3 eulerFromQuat(const Quat& rotation);
