#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/ClipLibrary.hpp"

namespace pk::detail {

// The state behind AudioSystem, shared with its SoundSource handles so that a handle
// outliving the system reads as stopped instead of dangling.
class AudioCore {
public:
    using ReportHook = std::function<void(std::string_view kind, std::string_view name)>;

    explicit AudioCore(std::unique_ptr<AudioBackend> backend) : backend(std::move(backend)) {}

    // Warns once per unknown name.
    bool Known(std::string_view name);
    ClipData Clip(std::string_view name, bool needSamples);
    void Report(std::string_view kind, std::string_view name) const;
    void StartPendingMusic();

    std::unique_ptr<AudioBackend> backend;
    ClipLibrary library;
    ReportHook hook;
    std::set<std::string, std::less<>> warned;

    std::string musicName;
    float musicVolume = 1, masterVolume = 1;
    bool musicLoop = true, musicPending = false;
};

float ClampVolume(float v);

}  // namespace pk::detail
