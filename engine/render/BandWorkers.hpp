#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace pk {

// Threads kept to run one job on several threads at once, the caller's among them (the job
// shares out its bands of work itself). Running a job allocates nothing, so it can sit in a
// frame loop.
class BandWorkers {
public:
    // extraThreads besides the caller's (0: every job runs on the caller alone).
    explicit BandWorkers(int extraThreads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int count() const { return static_cast<int>(threads_.size()) + 1; }
    // Calls job(i) on each thread, i in [0, count()) (0 on the caller's), and returns once all
    // calls have returned.
    template <class F>
    void Run(F& job) {
        Run([](void* f, int i) { (*static_cast<F*>(f))(i); }, &job);
    }
    void Run(void (*job)(void*, int), void* context);

private:
    void Work(int index);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    void (*job_)(void*, int) = nullptr;
    void* context_ = nullptr;
    uint64_t generation_ = 0;
    int pending_ = 0;
    bool stop_ = false;
};

}  // namespace pk
