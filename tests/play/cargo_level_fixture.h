#pragma once
// A small cargo level for the GamePlay tests: the controller with each field on a bare object
// named after it, so tests watch the controller without the real scene's content.

#include <string>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "play/GamePlay.h"

// Where the fixture scene puts the truck before the controller starts.
inline const Vec3 kFixtureTruckPosition{1.0f, 2.0f, 3.0f};
inline const Vec3 kFixtureTruckEuler{0.0f, 45.0f, 0.0f};

struct CargoFixtureOptions {
    std::vector<const AudioClip*> clips;
    bool sceneFog = false;
};

class CargoLevelTest : public EngineFixture {
protected:
    static inline CargoFixtureOptions options;
    static inline int builds = 0;  // times the cargo fixture scene was built

    void SetUp() override;
    // Sets the chosen level, loads the cargo scene and runs its first frame (start-up).
    void startLevel(int levelNo);

    GamePlay& controller();
    GameObject& object(const std::string& name);
    bool active(const std::string& name) { return object(name).activeInHierarchy(); }
    float bar() { return controller().healthbar->fillAmount; }
    // The ad calls since the last take, in order.
    std::vector<std::string> takeAds();

    static const std::vector<const AudioClip*>& fixtureClips();

private:
    static void buildScene(Scene& scene);
};
