#pragma once
#include <cstdio>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace pk {

// JSON-lines record of what happened in a run: each line has "t" (seconds since start on the
// unscaled clock, so a pause does not stall it), "frame" and "kind", then the kind's fields in
// the order given. Lines are flushed as they are written.
class Trace {
public:
    Trace() = default;
    ~Trace();
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void Close();
    void SetClock(const double* seconds, const long* frame) {
        seconds_ = seconds;
        frame_ = frame;
    }
    // Keeps the time and frame last read and stops reading the clock: for when the clock's
    // owner (the engine) goes away before the trace does.
    void HoldClock();
    void Emit(std::string_view kind);
    void Emit(std::string_view kind, const nlohmann::ordered_json& fields);

    // The trace of the running game: the run context's (a no-op sink outside a run).
    static Trace& Current();
    static void SetCurrent(Trace* t);

private:
    FILE* file_ = nullptr;
    const double* seconds_ = nullptr;
    const long* frame_ = nullptr;
    double heldSeconds_ = 0;
    long heldFrame_ = 0;
};

}  // namespace pk
