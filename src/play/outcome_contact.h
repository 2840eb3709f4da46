#pragma once
// What the outcome triggers do alike on a first contact: when the other body carries the tag,
// raise the level controller's flag and write the log line. Every qualifying contact writes it.

struct Collision;

void raiseOnTouch(const Collision& collision, const char* tag, bool& flag, const char* logLine);
