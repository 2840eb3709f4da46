/*
 * Holds a single failure reason for the whole program and turns it into the panel's text. The
 * variable outlives any one level, so clear() has to run before a new attempt, or the old reason
 * would block the new one.
 */
#include "play/fail_reason.h"

namespace fail_reason {
namespace {
FailReason noted = FailReason::None;
}  // namespace

void note(FailReason reason) {
    // If Barrier is noted and TimeOver follows, first() still gives Barrier.
    if (noted == FailReason::None) noted = reason;
}

void clear() { noted = FailReason::None; }

FailReason first() { return noted; }

const char* describe(FailReason reason) {
    switch (reason) {
        case FailReason::LoadDropped: return "The load fell off the truck";
        case FailReason::Barrier: return "The truck hit a barrier";
        case FailReason::Hazard: return "The truck drove into a water or mud hole";
        case FailReason::TimeOver: return "The time ran out";
        case FailReason::OffCourse: return "The truck left the course";
        case FailReason::None: break;
    }
    return "";
}

}  // namespace fail_reason
