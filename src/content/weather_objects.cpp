#include "content/weather_objects.h"

#include <string>
#include <vector>

#include "content/sound_library.h"
#include "environment/RainController.h"
#include "environment/RainWeather.h"
#include "environment/RainWind.h"
#include "environment/SkyController.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

// Seconds per unit of exposure: a dusk of about a minute (1.29 x this), a night shower of 97.5 s.
constexpr float kCycleSpeed = 45.0f;

// Streaks falling through a box ahead of and round the camera, or (close) a few nearer ones that
// show the rain's speed; off until switched on. Thin and few: a few hundred streaks at most.
GameObject& makeRain(Scene& scene, GameObject* camera, const std::string& name, bool close, bool heard) {
    GameObject& rain = scene.createObject(name, camera);
    rain.setTag("Rain");
    rain.transform().setLocalPosition({0.0f, close ? 3.5f : 7.0f, close ? 6.0f : 10.0f});
    rain.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});  // its forward points down
    auto& drops = rain.addComponent<ParticleSystem>();
    drops.color = close ? Vec4(0.86f, 0.89f, 0.95f, 0.7f) : Vec4(0.82f, 0.86f, 0.93f, 0.85f);
    drops.emitBox = close ? Vec3(8.0f, 6.0f, 1.0f) : Vec3(24.0f, 24.0f, 2.0f);
    drops.emissionRate = close ? 150.0f : 320.0f;
    drops.lifetime = close ? 0.55f : 1.0f;
    drops.startSpeed = 14.0f;
    drops.spread = 0.02f;
    drops.startSize = close ? 0.014f : 0.02f;
    drops.stretch = close ? 0.035f : 0.045f;
    drops.gravity = 0.6f;
    drops.collidesWithGround = true;
    drops.maxParticles = close ? 80 : 320;
    if (heard) {
        auto& sound = rain.addComponent<AudioSource>();
        sound.clip = &sprayClip();  // a steady hiss, lower: rain on the cab and the ground
        sound.loop = true;
        sound.pitch = 0.55f;
        sound.volume = 0.55f;
    }
    rain.setActive(false);
    return rain;
}

GameObject* levelCamera(Scene& scene) { return scene.find("_camera"); }

void addRainWeather(Scene& scene, std::vector<GameObject*> rains) {
    GameObject& weather = scene.createObject("Weather");
    weather.addComponent<RainWind>().rains = rains;
    weather.addComponent<RainWeather>().rains = std::move(rains);
}

}  // namespace

void addDayNightCycle(Scene& scene) {
    GameObject& sun = scene.createObject("Directional Light");
    sun.transform().setLocalEulerAngles({50.0f, 30.0f, 0.0f});
    auto& light = sun.addComponent<Light>();
    light.color = Vec3(1.0f);
    GameObject* camera = levelCamera(scene);
    auto& sky = scene.createObject("SkyController").addComponent<SkyController>();
    sky.lt = &light;
    sky.speed = kCycleSpeed;
    sky.Rain = {&makeRain(scene, camera, "Rain", false, false), &makeRain(scene, camera, "Rain2", true, true)};
    addRainWeather(scene, sky.Rain);
}

void addRepeatingRain(Scene& scene) {
    GameObject* camera = levelCamera(scene);
    GameObject& far = makeRain(scene, camera, "rain", false, true);
    scene.createObject("RainController").addComponent<RainController>().rain = &far;
    addRainWeather(scene, {&far});
}
