/*
 * Carries out the game's audio requests: a clip is looked up by name, the request is reported, and
 * the clip goes to the backend. Effects fetch their samples at once, even if that means waiting.
 * Music is only marked as pending, and Update tries again each frame until the samples are there.
 * Names, clamped volumes and the pending flag live in the shared core.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioCore.hpp"
#include "engine/core/Log.hpp"

namespace pk {
namespace detail {

// NaN and infinities become 0, because std::clamp would let a NaN through to the mixer. Finite
// values are limited as usual: 1.7 gives 1 and -0.2 gives 0.
float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

bool AudioCore::Known(std::string_view name) {
    if (library.Has(name)) return true;
    // insert reports true only for a name not yet in the set, so an effect with a wrong name asked
    // for every frame logs one line.
    if (warned.insert(std::string(name)).second) Log::Warning("Audio: no clip named '" + std::string(name) + "'");
    return false;
}

ClipData AudioCore::Clip(std::string_view name, bool needSamples) {
    ClipData clip = library.Info(name);
    // A backend that needs no samples gets just the name and length, which spares the rendering.
    // Otherwise Wait may block the caller until the samples exist.
    if (needSamples && backend->NeedsPcm()) clip.pcm = library.Wait(name);
    return clip;
}

void AudioCore::Report(std::string_view kind, std::string_view name) const {
    if (hook) hook(kind, name);
}

// Called by PlayMusic and again by Update while a track is pending. It must not block, so it uses
// Ready rather than Wait; if the samples are missing it moves the track up the queue and leaves
// musicPending set for the next try.
void AudioCore::StartPendingMusic() {
    ClipData clip = library.Info(musicName);
    if (backend->NeedsPcm()) {
        clip.pcm = library.Ready(musicName);
        if (!clip.pcm) {
            library.Prefer(musicName);
            return;
        }
    }
    musicPending = false;
    backend->PlayMusic(clip, musicVolume, musicLoop);
}

}  // namespace detail

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : core_(std::make_shared<detail::AudioCore>(std::move(backend))) {}

AudioSystem::~AudioSystem() = default;

AudioLoadReport AudioSystem::LoadRecipes(const std::filesystem::path& contentDir) {
    AudioLoadReport report = core_->library.LoadDirectory(contentDir / "audio");
    for (const auto& e : report.errors) Log::Error("Audio recipe: " + e);
    // The new recipes may have changed which names exist, so a name that is still missing deserves
    // a fresh warning.
    core_->warned.clear();
    if (core_->backend->NeedsPcm()) core_->library.RenderAll();
    return report;
}

bool AudioSystem::HasClip(std::string_view name) const { return core_->library.Has(name); }

double AudioSystem::ClipSeconds(std::string_view name) const { return core_->library.Info(name).seconds; }

std::vector<std::string> AudioSystem::ClipNames() const { return core_->library.Names(); }

void AudioSystem::PlayMusic(std::string_view name, float volume, bool loop) {
    auto& c = *core_;
    if (!c.Known(name)) return;
    c.Report("music", name);
    // The old track stops now, even if the new one still has to render and leaves a short silence.
    c.backend->StopMusic();
    c.musicName = std::string(name);
    c.musicVolume = detail::ClampVolume(volume);
    c.musicLoop = loop;
    c.musicPending = true;
    c.StartPendingMusic();
}

void AudioSystem::SetMusicVolume(float volume) {
    core_->musicVolume = detail::ClampVolume(volume);
    core_->backend->SetMusicVolume(core_->musicVolume);
}

void AudioSystem::StopMusic() {
    // Without clearing the flag, the next Update could start a track that was stopped while still
    // rendering.
    core_->musicPending = false;
    core_->backend->StopMusic();
}

bool AudioSystem::IsMusicPlaying() const { return core_->musicPending || core_->backend->IsMusicPlaying(); }

const std::string& AudioSystem::CurrentMusic() const { return core_->musicName; }

float AudioSystem::MusicVolume() const { return core_->musicVolume; }

void AudioSystem::PlayEffect(std::string_view name, float volume) {
    auto& c = *core_;
    if (!c.Known(name)) return;
    c.Report("sound", name);
    c.backend->PlayEffect(c.Clip(name, true), detail::ClampVolume(volume));
}

int AudioSystem::PlayingEffects() const { return core_->backend->PlayingEffects(); }

SoundSource AudioSystem::CreateSource(std::string_view clip, bool loop) {
    if (!core_->Known(clip)) return SoundSource();
    return SoundSource(core_, core_->backend->CreateSource(), std::string(clip), loop);
}

void AudioSystem::PauseAll() { core_->backend->PauseAll(); }

void AudioSystem::ResumeAll() { core_->backend->ResumeAll(); }

bool AudioSystem::IsPaused() const { return core_->backend->IsPaused(); }

void AudioSystem::SetMasterVolume(float volume) {
    core_->masterVolume = detail::ClampVolume(volume);
    core_->backend->SetMasterVolume(core_->masterVolume);
}

float AudioSystem::MasterVolume() const { return core_->masterVolume; }

void AudioSystem::SetReportHook(ReportHook hook) { core_->hook = std::move(hook); }

void AudioSystem::Update(double dt) {
    // The backend's clocks advance first, so a track started just below is not charged with time
    // that passed before it began.
    core_->backend->Update(dt);
    if (core_->musicPending) core_->StartPendingMusic();
}

const AudioBackend& AudioSystem::Backend() const { return *core_->backend; }

}  // namespace pk
