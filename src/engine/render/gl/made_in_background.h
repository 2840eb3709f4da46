#pragma once
// Pixels made (or read) on a thread of their own before the GL context exists, and taken when the
// textures are uploaded; made on the spot when nobody started them.

#include <future>
#include <mutex>

namespace engine::gl {

template <class Pixels>
class MadeInBackground {
public:
    explicit MadeInBackground(Pixels (*make)()) : make_(make) {}
    void start() {
        const std::lock_guard lock(mutex_);
        if (!future_.valid()) future_ = std::async(std::launch::async, make_);
    }
    Pixels take() {
        const std::lock_guard lock(mutex_);
        return future_.valid() ? future_.get() : make_();
    }

private:
    Pixels (*make_)();
    std::mutex mutex_;
    std::future<Pixels> future_;  // guarded by mutex_
};

}  // namespace engine::gl
