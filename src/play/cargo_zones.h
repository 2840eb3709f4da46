#pragma once
// What the cargo trucks' triggers do alike with the zones they drive through: a goal zone tells
// the cargo controllers the truck is in it (Detection::NoIdea) and slows the truck hard; a drag
// zone slows it while it is inside. Drags are absolute values of the truck's linear drag.

class Collider;
class GameObject;

void enterCargoZone(GameObject& truck, const Collider& zone);
void leaveCargoZone(GameObject& truck, const Collider& zone);
