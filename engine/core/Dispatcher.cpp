#include "engine/core/Dispatcher.hpp"

namespace pk {

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadDispatcher::RunPending() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        running_.swap(queue_);
    }
    // Actions queued while these run wait for the next frame.
    for (auto& a : running_) a();
    running_.clear();
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace pk
