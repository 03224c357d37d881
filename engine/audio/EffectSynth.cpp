/*
 * Renders effect recipes and works out clip lengths without rendering. Each layer is expanded into
 * triggers, which are rendered into a shared mix at their start frames. Echo, DC removal, the loop
 * cross-fade and the final finishing step then run on the whole mix in that order. Clip-level
 * calls choose between this path and the music renderer by the kind of recipe.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.hpp"
#include "engine/audio/Voice.hpp"

namespace pk {
namespace {

// One sounding of a layer: a layer with notes sounds once per note (and per chord tone).
struct Trigger {
    float start, gate, freq, gain;
    int note;
};

std::vector<Trigger> TriggersOf(const Layer& l) {
    std::vector<Trigger> out;
    if (l.notes.empty()) {
        // A layer without notes sounds once, for its own length, and passes frequency 0.
        out.push_back({l.start, l.length, 0.0f, 1.0f, 0});
        return out;
    }
    int note = 0;
    for (const auto& ev : l.notes) {
        // Dividing by the square root keeps a chord about as loud as a single note: velocity 0.9
        // over three tones gives about 0.52 each. The tones of a chord share one note index.
        float gain = ev.velocity / std::sqrt(static_cast<float>(ev.freqs.size()));
        for (float f : ev.freqs)
            out.push_back({l.start + static_cast<float>(ev.step) * l.step, static_cast<float>(ev.length) * l.step, f,
                           gain, note});
        ++note;
    }
    return out;
}

// Frames up to the end of the last layer's release.
size_t DryFrames(const EffectRecipe& r) {
    size_t end = 0;
    for (const auto& l : r.layers)
        for (const auto& t : TriggersOf(l))
            end = std::max(end, synth::SecondsToFrames(t.start) + synth::LayerFrames(l, t.gate));
    return end;
}

}  // namespace

// Has to agree with the length RenderEffect produces. A loop has exactly its loop length, since
// its releases and echo do not extend it.
size_t EffectFrames(const EffectRecipe& r) {
    if (r.loop) return synth::SecondsToFrames(r.loopLength);
    return DryFrames(r) + (r.echo ? synth::EchoTailFrames(*r.echo) : 0);
}

PcmBuffer RenderEffect(const EffectRecipe& r) {
    size_t loopFrames = synth::SecondsToFrames(r.loopLength);
    // Capped at half the loop. A 2 second loop with a 0.5 second cross-fade is rendered for 2.5
    // seconds, and the extra half second is folded into the start.
    size_t fadeFrames = r.loop ? std::min(synth::SecondsToFrames(r.crossfade), loopFrames / 2) : 0;
    size_t total = r.loop ? loopFrames + fadeFrames : EffectFrames(r);
    std::vector<float> mix(total, 0.0f);
    for (const auto& l : r.layers) {
        for (const auto& t : TriggersOf(l)) {
            size_t at = synth::SecondsToFrames(t.start);
            // A trigger starting past the end would put the write pointer outside the mix; in a
            // loop it is simply not heard.
            if (at >= total) continue;
            synth::RenderLayer(l, t.freq, t.gate, t.gain, mix.data() + at, total - at, t.note);
        }
    }
    if (r.echo) {
        std::vector<float> dry = mix;
        synth::AddEcho(*r.echo, dry, mix);
    }
    synth::RemoveDc(mix);
    if (r.loop) {
        // Cross-fade the run-over into the head: the last frame then leads into the first as
        // the sound itself would have gone on.
        for (size_t i = 0; i < fadeFrames; ++i) {
            // At i = 0 the weight is 0, so the first frame is purely the run-over sample that
            // followed the loop's last frame.
            float w = static_cast<float>(i) / static_cast<float>(fadeFrames);
            mix[i] = mix[i] * w + mix[loopFrames + i] * (1.0f - w);
        }
        mix.resize(loopFrames);
    }
    return synth::Finish(mix, mix, r.peak, r.loop);
}

double ClipSeconds(const ClipRecipe& recipe) {
    size_t frames = recipe.IsMusic() ? MusicFrames(std::get<MusicRecipe>(recipe.body))
                                     : EffectFrames(std::get<EffectRecipe>(recipe.body));
    return static_cast<double>(frames) / kAudioSampleRate;
}

PcmBuffer RenderClip(const ClipRecipe& recipe, const RenderCancel& cancel) {
    // Only music receives the cancel callback; an effect always renders to its end, so stopping
    // the worker can wait for one effect.
    if (recipe.IsMusic()) return RenderMusic(std::get<MusicRecipe>(recipe.body), cancel);
    return RenderEffect(std::get<EffectRecipe>(recipe.body));
}

}  // namespace pk
