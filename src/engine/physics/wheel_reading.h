#pragma once
// What a wheel collider reports, set by hand: for the fixtures of the wheel effects' tests and
// benchmarks, which need exact rotation speeds. A wheel on no vehicle keeps what is set; on a
// vehicle, the next physics step overwrites it.

#include "platform/math.h"

class Collider;
class WheelCollider;

namespace engine {

struct WheelReading {
    static void set(WheelCollider& wheel, float rpm, bool grounded, const Collider* ground = nullptr,
                    Vec3 groundPoint = Vec3(0.0f));
};

}  // namespace engine
