/*
 * Moves the sky exposure and one light through a repeating round: a fall to night, a shower, a
 * climb to the top, a short fall, a second shower and a climb back. update() does the moving and
 * chooses by count, while the two shower routines wait out their time and then set count, Inc and
 * Dec to hand control back. Count runs 0, 1, 2, then briefly 3 before it returns to 0.
 */
#include "environment/SkyController.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/render_settings.h"
#include "platform/time.h"

void SkyController::start() {
    Inc = Dec = false;
    Raingoingtostop = false;
    changeskyexp = kTop;
    count = 0;
    nightShowerStarted_ = dayShowerStarted_ = false;
    renderSettings().setExposure(kTop);
}

void SkyController::update() {
    // One unit of exposure takes speed seconds: at 10, the fall from 1.74 to 0.45 lasts 12.9 s.
    const float step = Time::deltaTime() / speed;
    // Night check.
    if (changeskyexp <= kNight) {
        if (count != 0) {
            Inc = true;
            Dec = false;
        } else {
            Inc = Dec = false;
            // This branch is reached on every update of the night shower, so the flag keeps it to
            // one routine.
            if (!nightShowerStarted_) {
                nightShowerStarted_ = true;
                startRoutine(StopForRain());
            }
        }
    }
    // Top check.
    if (changeskyexp >= kTop) {
        Inc = false;
        Dec = true;
        if (count == 2) count = 3;
    } else if (Inc) {
        shift(step);
        if (changeskyexp >= kLightTurn && r < 1.0f && g < 1.0f && b < 1.0f) tint(step);
    }
    if (!Dec) return;
    switch (count) {
        case 1:
            if (changeskyexp <= kDayRain) {
                // Dec stays true here and the exposure holds until the routine sets count to 2;
                // the flag prevents a second start.
                if (!dayShowerStarted_) {
                    dayShowerStarted_ = true;
                    startRoutine(StopForDayRain());
                }
            } else {
                shift(-step);
                if (changeskyexp <= kLightTurn) tint(-step);
            }
            return;
        case 3:
            count = 0;
            // Clearing both flags lets the next round start its showers again.
            nightShowerStarted_ = dayShowerStarted_ = false;
            [[fallthrough]];
        case 0:
            shift(-step);
            if (changeskyexp <= kLightTurn) tint(-step);
            return;
        default:
            return;
    }
}

void SkyController::nightfall() {
    if (changeskyexp <= kNight) return;
    // The light darkens only below kLightTurn, by as much as the exposure falls there.
    const float lightFall = std::min(changeskyexp, kLightTurn) - kNight;
    // From 1.74 the exposure drops 1.29, but the light only 1.5 - 0.45 = 1.05. lightFall is taken
    // first because shift() changes the exposure it is computed from.
    shift(kNight - changeskyexp);
    if (lightFall > 0.0f) tint(-lightFall);
}

void SkyController::shift(float signedStep) {
    changeskyexp += signedStep;
    renderSettings().setExposure(changeskyexp);
}

void SkyController::tint(float signedStep) {
    r += signedStep;
    g += signedStep;
    b += signedStep;
    writeLight();
}

void SkyController::writeLight() {
    if (lt) lt->color = Vec3(r, g, b);
}

void SkyController::setRain(bool on) {
    for (std::size_t i = 0; i < 2 && i < Rain.size(); ++i)
        if (Rain[i]) Rain[i]->setActive(on);
}

Routine SkyController::StopForRain() {
    setRain(true);
    co_await wait(47.5f);
    Raingoingtostop = true;
    co_await wait(50.0f);
    setRain(false);
    count = 1;
    Inc = true;
    Dec = false;
}

Routine SkyController::StopForDayRain() {
    setRain(true);
    co_await wait(45.0f);
    count = 2;
    co_await wait(16.5f);
    Raingoingtostop = true;
    co_await wait(20.0f);
    setRain(false);
    // The cycle goes on: the exposure climbs back to the top, where count 2 becomes 3 and the
    // dusk begins again.
    Inc = true;
    Dec = false;
}
