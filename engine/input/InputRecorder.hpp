#pragma once
#include <cstdio>
#include <string>

#include "engine/input/InputEvent.hpp"

namespace pk {

// Writes live input in the scripted-input format, so a session played in the window can be
// replayed headless. Times are rounded down to the millisecond: a replay then delivers each
// event in the same frame it was recorded in.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    void Write(double t, const InputEvent& e);

private:
    FILE* file_ = nullptr;
};

}  // namespace pk
