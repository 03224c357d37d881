/*
 * Writes input events to a file, one JSON object per line, from Open until Close or destruction. A
 * null file_ means not recording, and Write then returns without effect.
 */
#include "engine/input/InputRecorder.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace pk {

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::string& path, std::string& error) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = path + ": cannot write the recording (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

void InputRecorder::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void InputRecorder::Write(double t, const InputEvent& e) {
    if (!file_ || e.kind == InputEvent::Kind::PadAxis || e.kind == InputEvent::Kind::PadRemoved) return;
    // With t = 1.2347 the line gets 1.234. The 1e-6 keeps a product such as 1234.9999999999 from
    // dropping to 1234.
    std::string line = InputLineToJson(std::floor(t * 1000.0 + 1e-6) / 1000.0, e).dump();
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushing per event hands the line to the system, so a crash later loses none of it.
    std::fflush(file_);
}

}  // namespace pk
