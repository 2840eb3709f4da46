#pragma once
// What the player hears of the truck: the engine note and the tyres' spray in the wet.

class GameObject;

void addTruckSounds(GameObject& truck);
