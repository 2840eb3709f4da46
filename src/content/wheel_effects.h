#pragma once
// The truck's wheel effects: mud clods on each tyre, the mud thrown behind the wheels in "Mud"
// volumes, and the muddy tyres a "Mud" zone leaves.

class GameObject;
class Scene;

// On a truck from buildTruck: each wheel gets its clods (TekerScripti on a ring round the tyre,
// MudContact telling it when it is in mud) and the truck its mud effect objects (wheelmud).
void addWheelEffects(GameObject& truck);
// Every "Mud" volume of a built level gets MudWheels, so a wheel leaving it keeps a muddy tyre.
void addMudZoneTyres(Scene& scene);
