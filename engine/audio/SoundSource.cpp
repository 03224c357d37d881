/*
 * Forwards a handle's calls to the audio backend by source id. Each call locks the weak pointer to
 * the core first, so it does nothing, or reports a stopped state, once the core is gone. Id 0
 * marks a handle that owns no source.
 */
#include "engine/audio/SoundSource.hpp"

#include "engine/audio/AudioCore.hpp"

namespace pk {

SoundSource::SoundSource(std::weak_ptr<detail::AudioCore> core, SourceId id, std::string clip, bool loop)
    : core_(std::move(core)), id_(id), clip_(std::move(clip)), loop_(loop) {}

SoundSource::~SoundSource() { Release(); }

SoundSource::SoundSource(SoundSource&& o) noexcept
    : core_(std::move(o.core_)), id_(o.id_), clip_(std::move(o.clip_)), volume_(o.volume_), loop_(o.loop_) {
    // The moved-from handle must give up its id, or its destructor would destroy the source now
    // owned here.
    o.id_ = 0;
}

SoundSource& SoundSource::operator=(SoundSource&& o) noexcept {
    if (this != &o) {
        // The source held so far is freed before its id is overwritten.
        Release();
        core_ = std::move(o.core_);
        id_ = o.id_;
        clip_ = std::move(o.clip_);
        volume_ = o.volume_;
        loop_ = o.loop_;
        o.id_ = 0;
    }
    return *this;
}

void SoundSource::Release() {
    if (id_ == 0) return;
    if (auto core = core_.lock()) core->backend->DestroySource(id_);
    id_ = 0;
}

void SoundSource::Play() {
    auto core = core_.lock();
    if (!core || id_ == 0) return;
    core->Report("sound", clip_);
    core->backend->PlaySource(id_, core->Clip(clip_, true), volume_, loop_);
}

void SoundSource::Stop() {
    if (auto core = core_.lock(); core && id_ != 0) core->backend->StopSource(id_);
}

void SoundSource::SetVolume(float volume) {
    // The volume is remembered even without a live source, because Play passes it on at each
    // start.
    volume_ = detail::ClampVolume(volume);
    if (auto core = core_.lock(); core && id_ != 0) core->backend->SetSourceVolume(id_, volume_);
}

bool SoundSource::IsPlaying() const {
    auto core = core_.lock();
    return core && id_ != 0 && core->backend->IsSourcePlaying(id_);
}

double SoundSource::Time() const {
    auto core = core_.lock();
    return core && id_ != 0 ? core->backend->SourceTime(id_) : 0.0;
}

}  // namespace pk
