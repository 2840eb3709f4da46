#pragma once
// The effect objects the level scenes share: the free camera on the follow camera and the arrow
// above the truck that points at the goal zone.

class GameObject;
class VehicleCamera;

// CameraFreeflight (off) and the F key's switch to it, on the follow camera's object.
void addFreeCamera(GameObject& cameraObject, VehicleCamera& follow);
// "GoalArrow", a child of the truck hovering above its cab, always facing the goal zone.
GameObject& addGoalArrow(GameObject& truck);
