#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace pk {

// Any thread may queue an action; the main loop runs queued actions at the start of the next
// frame, in the order they were queued.
class MainThreadDispatcher {
public:
    void Enqueue(std::function<void()> action);
    void RunPending();
    size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace pk
