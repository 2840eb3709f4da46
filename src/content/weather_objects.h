#pragma once
// A level's weather: the cargo levels' day and night cycle with its showers, the parking levels'
// repeating rain. The rain falls round the camera (its objects are the camera's children, tagged
// "Rain"), is heard as a loop, soaks the ground and clouds the sky.

class Scene;

// SkyController with its sun ("Directional Light") and the two rain objects "Rain" and "Rain2".
void addDayNightCycle(Scene& scene);
// RainController with its rain object "rain".
void addRepeatingRain(Scene& scene);
