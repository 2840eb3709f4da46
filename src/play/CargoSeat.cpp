#include "play/CargoSeat.h"

#include "platform/game_object.h"

void CargoSeat::onEnable() {
    if (!truck) return;
    // The loads are children placed in the truck's frame, so taking its pose seats them all.
    transform().setPosition(truck->transform().position());
    transform().setRotation(truck->transform().rotation());
}
