/*
 * Passes clips to one worker thread and back: request() queues them, run() synthesises them and
 * collect() hands over the samples. One mutex guards both lists and the flags.
 */
#include "engine/audio/clip_maker.h"

#include "platform/audio.h"

namespace engine {

ClipMaker::~ClipMaker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ClipMaker::request(const AudioClip& clip) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&clip);
        // The thread starts with the first request; run() then waits for this lock to be released.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void ClipMaker::collect(std::vector<Made>& out) {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return;
    for (Made& made : finished_) out.push_back(std::move(made));
    finished_.clear();
}

void ClipMaker::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // The clip being made has already left the queue, so an empty queue alone is not idle.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ClipMaker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const AudioClip* clip = queue_.front();
        queue_.pop_front();
        busy_ = true;
        // Synthesis runs unlocked so that request() and collect() need not wait for it.
        lock.unlock();
        std::vector<std::int16_t> samples = clip->synthesise();
        lock.lock();
        finished_.emplace_back(clip, std::move(samples));
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
