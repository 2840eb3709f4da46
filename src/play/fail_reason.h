#pragma once
// Why a level failed, for the fail panel: the triggers and the timed controllers note the reason
// as they raise a failure flag, and the first one noted since the level started is the one told.

enum class FailReason { None, LoadDropped, Barrier, Hazard, TimeOver, OffCourse };

namespace fail_reason {

// Keeps `reason` unless one was noted since the last clear().
void note(FailReason reason);
void clear();
FailReason first();
// The fail panel's line for a reason; the empty text for None.
const char* describe(FailReason reason);

}  // namespace fail_reason
