#include "platform/render_settings.h"

#include "engine/core/runtime.h"
#include "platform/scene.h"

RenderSettings& renderSettings() { return engine::Runtime::current().scene().renderSettings(); }
