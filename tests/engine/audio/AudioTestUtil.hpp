#pragma once
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/Dsp.hpp"
#include "engine/audio/PcmBuffer.hpp"
#include "engine/core/Log.hpp"

namespace pk::audiotest {

// Left channel as floats in -1..1.
inline std::vector<float> Left(const PcmBuffer& pcm) {
    std::vector<float> out(pcm.Frames());
    for (size_t i = 0; i < out.size(); ++i) out[i] = pcm.samples[2 * i] / 32768.0f;
    return out;
}

inline float Peak(const PcmBuffer& pcm) {
    int top = 0;
    for (int16_t s : pcm.samples) top = std::max(top, std::abs(static_cast<int>(s)));
    return top / 32768.0f;
}

inline float Rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return x.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

// Share of the signal's energy above `cutoff` Hz (two high-pass passes, so about 24 dB/octave).
inline float EnergyAbove(const std::vector<float>& x, float cutoff) {
    dsp::Svf a, b;
    a.Set(cutoff, 0.707f);
    b.Set(cutoff, 0.707f);
    double high = 0, all = 0;
    for (float v : x) {
        float h = b.High(a.High(v));
        high += static_cast<double>(h) * h;
        all += static_cast<double>(v) * v;
    }
    return all > 0 ? static_cast<float>(high / all) : 0.0f;
}

// How the step from the last sample to the first compares with the largest step between
// neighbours near the seam: about 1 or less for a loop that joins, far more for a cut.
inline float SeamRatio(const std::vector<float>& x, size_t window = 2048) {
    size_t n = x.size();
    float local = 1e-6f;
    for (size_t i = 1; i < window; ++i) {
        local = std::max(local, std::fabs(x[i] - x[i - 1]));
        local = std::max(local, std::fabs(x[n - i] - x[n - i - 1]));
    }
    return std::fabs(x.front() - x.back()) / local;
}

// A folder of recipe files that is removed again.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("pk-audio-test-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

// Collects warning lines while alive.
class WarningCapture {
public:
    WarningCapture() {
        id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) lines.emplace_back(text);
        });
    }
    ~WarningCapture() { Log::RemoveSink(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace pk::audiotest
