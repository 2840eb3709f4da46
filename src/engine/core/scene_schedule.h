#pragma once
// What a scene runs later: the timed sequences and delayed calls of its behaviours. Both name
// their owner's object by id, so a sequence or call whose object is gone is dropped, never run.
// Storage is reserved up front; running what is due allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_id.h"
#include "platform/routine.h"

namespace engine {

// Waits end when game time reaches them; the tolerance absorbs the rounding of summed frame times.
constexpr double kDueTolerance = 1e-6;

class SceneSchedule {
public:
    SceneSchedule();
    ~SceneSchedule();
    SceneSchedule(const SceneSchedule&) = delete;
    SceneSchedule& operator=(const SceneSchedule&) = delete;

    // Takes the sequence and runs it at once up to its first wait.
    void addRoutine(Behaviour& owner, Routine::Handle routine);
    void stopRoutines(const Behaviour& owner);
    std::size_t runningRoutineCount() const;

    // `method` holds the member pointer that `thunk` calls on `target`.
    void addDelayedCall(Behaviour& target, double dueAt, Behaviour::MethodThunk thunk, const void* method,
                        std::size_t methodSize);
    void cancelDelayedCalls(const Behaviour& owner);
    bool hasDelayedCalls(const Behaviour& owner) const;

    // The calls, then the sequences, whose time has come (a sequence not in the frame it waited).
    void runDue(double gameTime, std::uint64_t frame);
    // Ends everything without running it.
    void clear();

private:
    struct RoutineSlot {
        Behaviour* owner;  // valid while `object` is found
        ObjectId object;
        Routine::Handle handle;
        bool stopped;
    };
    struct PendingCall {
        Behaviour* target;  // valid while `object` is found
        ObjectId object;
        double dueAt;
        Behaviour::MethodThunk thunk;
        alignas(void*) unsigned char method[Behaviour::kMethodStorage];
        bool cancelled;
    };
    void resumeRoutine(std::size_t index);

    std::vector<RoutineSlot> routines_;
    std::vector<PendingCall> calls_;
};

}  // namespace engine
