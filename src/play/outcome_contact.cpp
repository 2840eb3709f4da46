/*
 * Turns a collision with a tagged object into a raised flag, a noted reason and a log line; other
 * contacts change nothing.
 */
#include "play/outcome_contact.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"

void raiseOnTouch(const Collision& collision, const char* tag, bool& flag, FailReason reason, const char* logLine) {
    if (!collision.gameObject || !collision.gameObject->compareTag(tag)) return;
    flag = true;
    fail_reason::note(reason);
    Debug::log(logLine);
}
