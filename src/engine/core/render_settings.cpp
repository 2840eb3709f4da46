/*
 * Sets the sky material's starting values and hands out the current scene's settings, which needs
 * a loaded scene.
 */
#include "platform/render_settings.h"

#include "engine/core/runtime.h"
#include "platform/scene.h"

RenderSettings::RenderSettings() {
    skyMaterial.name = "Sky";
    skyMaterial.setFloat("_Exposure", 1.0f);
    skyMaterial.setFloat("_Overcast", 0.0f);
}

RenderSettings& renderSettings() { return engine::Runtime::current().scene().renderSettings(); }
