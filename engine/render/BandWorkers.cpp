/*
 * Runs one job on several threads at once, the caller taking index 0 and the extra threads 1 and
 * up. Run publishes the job under the lock, wakes the workers, does its own share and waits until
 * pending_ reaches zero. Calls to Run must not overlap, since they share one job slot.
 */
#include "engine/render/BandWorkers.hpp"

namespace pk {

BandWorkers::BandWorkers(int extraThreads) {
    for (int i = 0; i < extraThreads; ++i) threads_.emplace_back([this, i] { Work(i + 1); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void BandWorkers::Run(void (*job)(void*, int), void* context) {
    if (threads_.empty()) {
        job(context, 0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = job;
        context_ = context;
        pending_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    start_.notify_all();
    job(context, 0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
}

void BandWorkers::Work(int index) {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        // A worker not yet waiting when Run notified still sees the new generation, and a spurious
        // wake does nothing.
        start_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        void (*job)(void*, int) = job_;
        void* context = context_;
        lock.unlock();
        job(context, index);
        lock.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}

}  // namespace pk
