/*
 * Writes one JSON object per line to an open file, stamped from a clock it reads through borrowed
 * pointers. Those must stay valid until HoldClock or another SetClock replaces them; without a
 * clock, time and frame are 0. Emitting while no file is open does nothing, which makes the
 * fallback trace a no-op.
 */
#include "engine/core/Trace.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pk {

namespace {
Trace g_nullTrace;
Trace* g_current = nullptr;
}  // namespace

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void Trace::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Trace::Emit(std::string_view kind) { Emit(kind, nlohmann::ordered_json::object()); }

void Trace::Emit(std::string_view kind, const nlohmann::ordered_json& fields) {
    if (!file_) return;
    nlohmann::ordered_json line;
    double t = seconds_ ? *seconds_ : 0.0;
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["frame"] = frame_ ? *frame_ : 0;
    line["kind"] = kind;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8 in a field is replaced, where dump's default would throw.
    std::string s = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    s.push_back('\n');
    std::fwrite(s.data(), 1, s.size(), file_);
    std::fflush(file_);
}

void Trace::HoldClock() {
    heldSeconds_ = seconds_ ? *seconds_ : heldSeconds_;
    heldFrame_ = frame_ ? *frame_ : heldFrame_;
    seconds_ = &heldSeconds_;
    frame_ = &heldFrame_;
}

Trace& Trace::Current() { return g_current ? *g_current : g_nullTrace; }
void Trace::SetCurrent(Trace* t) { g_current = t; }

}  // namespace pk
