#pragma once
// The pieces every level scene has: the truck and its follow camera, the cargo groups that ride
// on the truck's bed, and the level music.

#include <string>
#include <vector>

class GameObject;
class Scene;

// The player's truck, named "Truck" and tagged "Player".
GameObject& makeLevelTruck(Scene& scene);
// A cargo level's camera frames the load on the bed as well as the truck.
enum class CameraFraming { Truck, TruckAndLoad };
GameObject& makeFollowCamera(Scene& scene, GameObject& truck, CameraFraming framing = CameraFraming::Truck);
// The visual wheels of the truck's VehicleWheels, front left to rear right.
std::vector<GameObject*> truckWheelModels(const GameObject& truck);

// A cargo group named `name` ("box", "barells", "wood", "tabels", "container", "boxx"): loads
// tagged "Box", each a body of its own standing on the truck's bed; inactive until its level
// switches it on, when it seats itself on the truck at the truck's pose.
GameObject& makeCargoGroup(Scene& scene, const std::string& name, GameObject& truck);

// Every model a level may be built from: the truck's, the loads' and the props'.
std::vector<std::string> levelModelNames();

// The level music that follows the main menu's music switch, named "music".
GameObject& makeSwitchedLevelMusic(Scene& scene);
