#pragma once
// The player's truck: a heavy four-wheel-drive flatbed with a cab, on raycast wheels.

class GameObject;
class Scene;

// The models its look is made of (assets/models/NAME.glb): the body, and each wheel's tyre and rim.
inline constexpr const char* kTruckBodyModel = "truck";
inline constexpr const char* kTruckWheelModel = "wheel";

// Its frame: origin on the ground under the middle of the truck at rest, +z forward, y up.
// The bed's top is kTruckBedTop above the origin and its middle kTruckBedMiddleZ along z.
inline constexpr float kTruckBedTop = 1.3f;
inline constexpr float kTruckBedMiddleZ = -1.6f;

// "Truck", tagged "Player", at the scene origin: its Rigidbody (anchoring the physics origin),
// colliders, a TruckController and four wheels "WheelFL", "WheelFR", "WheelRL", "WheelRR"
// (tagged "Wheel", each with a WheelCollider and a VehicleWheel whose model's first child is the tyre).
GameObject& buildTruck(Scene& scene);

// The truck's look alone, with no physics, under `parent`: its body and four wheels
// ("ShowcaseWheelFLModel" ... ), each spinning (Wheels). For a screen that shows the truck off.
GameObject& buildShowcaseTruck(Scene& scene, GameObject& parent);
