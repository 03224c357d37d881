#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/Synth.hpp"
#include "engine/audio/Voice.hpp"

namespace pk {
namespace {

struct Placed {
    size_t frame;
    int instrument;
    const NoteEvent* event;
};

// Start frame of a song step; every second step is pushed late by the swing.
size_t StepFrame(const MusicRecipe& m, int step) {
    double swing = (step & 1) ? m.swing : 0.0;
    return synth::SecondsToFrames((step + swing) * m.StepSeconds());
}

float GateOf(const MusicRecipe& m, const Instrument& ins, const Layer& l, const NoteEvent& ev) {
    return ins.drum ? l.length : static_cast<float>(ev.length) * m.StepSeconds() * ins.legato;
}

size_t VoiceFrames(const MusicRecipe& m, const Instrument& ins, const NoteEvent& ev) {
    size_t frames = 0;
    for (const auto& l : ins.layers)
        frames = std::max(frames, synth::SecondsToFrames(l.start) + synth::LayerFrames(l, GateOf(m, ins, l, ev)));
    return frames;
}

// Every note of the song in play order.
std::vector<Placed> PlaceEvents(const MusicRecipe& m) {
    std::vector<Placed> out;
    int songStep = 0;
    for (const auto& entry : m.song) {
        for (int p : entry) {
            const Pattern& pattern = m.patterns[static_cast<size_t>(p)];
            for (const auto& track : pattern.tracks)
                for (const auto& ev : track.events)
                    out.push_back({StepFrame(m, songStep + ev.step), track.instrument, &ev});
        }
        songStep += m.patterns[static_cast<size_t>(entry.front())].steps;
    }
    return out;
}

size_t LoopFrames(const MusicRecipe& m) { return synth::SecondsToFrames(m.SongSteps() * m.StepSeconds()); }

// Frames until the last note and its echoes have died away.
size_t RingingFrames(const MusicRecipe& m, const std::vector<Placed>& events) {
    size_t end = LoopFrames(m);
    for (const auto& e : events) {
        const Instrument& ins = m.instruments[static_cast<size_t>(e.instrument)];
        end = std::max(end, e.frame + VoiceFrames(m, ins, *e.event));
    }
    // The right channel's repeats are spaced half as far again (see RenderMusic).
    return end + (m.echo ? synth::EchoTailFrames(*m.echo) * 3 / 2 : 0);
}

std::vector<float> RenderVoice(const MusicRecipe& m, const Instrument& ins, const NoteEvent& ev) {
    std::vector<float> voice(VoiceFrames(m, ins, ev), 0.0f);
    std::vector<float> freqs = ev.freqs.empty() ? std::vector<float>{0.0f} : ev.freqs;
    float gain = 1.0f / std::sqrt(static_cast<float>(freqs.size()));
    for (const auto& l : ins.layers) {
        size_t at = synth::SecondsToFrames(l.start);
        for (float f : freqs)
            synth::RenderLayer(l, f, GateOf(m, ins, l, ev), gain, voice.data() + at, voice.size() - at);
    }
    return voice;
}

}  // namespace

size_t MusicFrames(const MusicRecipe& m) { return m.loop ? LoopFrames(m) : RingingFrames(m, PlaceEvents(m)); }

PcmBuffer RenderMusic(const MusicRecipe& m, const RenderCancel& cancel) {
    std::vector<Placed> events = PlaceEvents(m);
    size_t total = RingingFrames(m, events);
    std::vector<float> left(total, 0.0f), right(total, 0.0f), sendL, sendR;
    if (m.echo) {
        sendL.assign(total, 0.0f);
        sendR.assign(total, 0.0f);
    }
    // A note of one instrument at one pitch and length always renders the same, and songs
    // repeat a lot: render each once and mix copies.
    std::map<std::tuple<int, int, std::vector<float>>, std::vector<float>> cache;
    for (size_t n = 0; n < events.size(); ++n) {
        if (cancel && (n % 256) == 0 && cancel()) return {};
        const Placed& e = events[n];
        const Instrument& ins = m.instruments[static_cast<size_t>(e.instrument)];
        auto key = std::make_tuple(e.instrument, e.event->length, e.event->freqs);
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.emplace(key, RenderVoice(m, ins, *e.event)).first;
        const std::vector<float>& voice = it->second;
        float angle = (ins.pan + 1.0f) * 0.7853982f;  // constant-power pan, centre at unity
        float gain = ins.gain * e.event->velocity * 1.4142136f;
        float gl = gain * std::cos(angle), gr = gain * std::sin(angle);
        size_t count = std::min(voice.size(), total - e.frame);
        for (size_t i = 0; i < count; ++i) {
            left[e.frame + i] += voice[i] * gl;
            right[e.frame + i] += voice[i] * gr;
        }
        if (m.echo && ins.echoSend > 0) {
            for (size_t i = 0; i < count; ++i) {
                sendL[e.frame + i] += voice[i] * gl * ins.echoSend;
                sendR[e.frame + i] += voice[i] * gr * ins.echoSend;
            }
        }
    }
    if (m.echo) {
        synth::AddEcho(*m.echo, sendL, left);
        // The right repeats come a little later, which widens the echo without smearing it.
        EchoParams wide = *m.echo;
        wide.delay *= 1.5f;
        synth::AddEcho(wide, sendR, right);
    }
    synth::RemoveDc(left);
    synth::RemoveDc(right);
    if (m.loop) {
        size_t loop = LoopFrames(m);
        synth::WrapTail(left, loop);
        synth::WrapTail(right, loop);
    }
    return synth::Finish(left, right, m.peak, m.loop);
}

}  // namespace pk
