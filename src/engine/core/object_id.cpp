/*
 * Looks an id up in the current runtime's object table.
 */
#include "platform/object_id.h"

#include "engine/core/runtime.h"

namespace Objects {
GameObject* find(ObjectId id) { return engine::Runtime::current().objects().find(id); }
}  // namespace Objects
