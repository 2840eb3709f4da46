#pragma once
// What the outcome triggers do alike on a first contact: when the other body carries the tag,
// raise the level controller's flag, note why for the fail panel and write the log line. Every
// qualifying contact writes it.

#include "play/fail_reason.h"

struct Collision;

void raiseOnTouch(const Collision& collision, const char* tag, bool& flag, FailReason reason, const char* logLine);
