/*
 * Forwards to the owning object, so owner_ must be set.
 */
#include "platform/component.h"

#include "platform/game_object.h"

Transform& Component::transform() const { return owner_->transform(); }
ObjectId Component::objectId() const { return owner_->id(); }
