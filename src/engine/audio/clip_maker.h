#pragma once
// Synthesises clips made in code on a thread of its own, so making them never holds up a frame.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct AudioClip;

namespace engine {

class ClipMaker {
public:
    using Made = std::pair<const AudioClip*, std::vector<std::int16_t>>;

    ClipMaker() = default;
    ~ClipMaker();  // finishes the clip being made, drops the rest
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // Queues the clip (which must have `synthesise` and outlive the maker).
    void request(const AudioClip& clip);
    // Moves the clips finished since the last call into `out`; does not block.
    void collect(std::vector<Made>& out);
    // Blocks until every requested clip is made (tests and benchmarks).
    void waitUntilIdle();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<const AudioClip*> queue_;
    std::vector<Made> finished_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
