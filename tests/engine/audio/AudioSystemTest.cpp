/*
 * Drives AudioSystem through a backend that makes no sound and checks what the game can observe:
 * start reports, volumes, pausing, looping and the lifetime of sources. Each test writes its
 * recipes to a temporary folder, loads them and moves time on by calling Update, so most results
 * do not depend on a real clock. The last test swaps in a backend that asks for samples, which
 * brings in the render thread and real waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestUtil.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SilentBackend.hpp"

namespace pk {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// ping: a 0.2 s effect; hum: a 0.5 s loop; tune: two seconds of music.
class AudioSystemTest : public ::testing::Test {
protected:
    // Runs before each test, so every test has a folder of its own. The tune is one bar of 16
    // steps at tempo 120, and 16 * 0.125 s gives its two seconds.
    void SetUp() override {
        dir.Write("audio/ping.json", R"({"kind": "effect", "layers": [{"freq": 880, "length": 0.15,
            "env": {"release": 0.05}}]})");
        dir.Write("audio/hum.json", R"({"kind": "effect", "loop": {"length": 0.5},
            "layers": [{"freq": 110, "length": 0.6, "env": {"sustain": 1}}]})");
        dir.Write("audio/music/tune.json", R"({"kind": "music", "tempo": 120, "instruments": {"lead": {}},
            "patterns": {"A": {"lead": "C4 E4 G4 C5"}}, "song": ["A"]})");
    }
    // Takes the raw pointer before the backend is moved into the system. It is for looking at the
    // backend only: the system owns it, so the pointer must not be used once the returned system
    // is gone.
    std::unique_ptr<AudioSystem> MakeSilent() {
        auto backend = std::make_unique<SilentBackend>();
        silent = backend.get();
        auto system = std::make_unique<AudioSystem>(std::move(backend));
        EXPECT_TRUE(system->LoadRecipes(dir.Path()).Ok());
        system->SetReportHook([this](std::string_view kind, std::string_view name) {
            reports.emplace_back(std::string(kind), std::string(name));
        });
        return system;
    }
    audiotest::TempDir dir;
    SilentBackend* silent = nullptr;
    std::vector<std::pair<std::string, std::string>> reports;
};

TEST_F(AudioSystemTest, ReportsEveryStartThroughTheHook) {
    auto audio = MakeSilent();
    audiotest::WarningCapture warnings;
    audio->PlayEffect("ping");
    audio->PlayMusic("tune", 0.5f);
    SoundSource hum = audio->CreateSource("hum");
    hum.Play();
    audio->PauseAll();
    audio->PlayEffect("ping");  // dropped while paused, but the game did ask for it
    // The same unknown name is asked for as an effect and as music. Neither request reaches the
    // hook, and the two share one warning.
    audio->PlayEffect("nope");
    audio->PlayMusic("nope");
    EXPECT_THAT(reports,
                ElementsAre(Pair("sound", "ping"), Pair("music", "tune"), Pair("sound", "hum"), Pair("sound", "ping")));
    ASSERT_EQ(warnings.lines.size(), 1u);  // once per unknown name, however often it is asked for
    EXPECT_THAT(warnings.lines[0], HasSubstr("'nope'"));
    // A failed request leaves the tune that was already current in place.
    EXPECT_EQ(audio->CurrentMusic(), "tune");
}

TEST_F(AudioSystemTest, SilentBackendKeepsTimeVolumeAndPause) {
    auto audio = MakeSilent();
    // Master volume is limited to 1 at the top, and a source's volume, further down, to 0 at the
    // bottom.
    audio->SetMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1.0f);
    audio->PlayMusic("tune", 0.4f, true);
    audio->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(silent->MusicVolume(), 0.25f);
    SoundSource hum = audio->CreateSource("hum");
    hum.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(hum.Volume(), 0.0f);
    hum.SetVolume(0.6f);
    hum.Play();
    // The first source created on a backend has the id 1.
    EXPECT_FLOAT_EQ(silent->SourceVolume(1), 0.6f);
    audio->PlayEffect("ping");
    EXPECT_EQ(audio->PlayingEffects(), 1);

    audio->PauseAll();
    audio->Update(1.0);  // nothing moves while paused
    EXPECT_TRUE(audio->IsPaused());
    EXPECT_DOUBLE_EQ(hum.Time(), 0.0);
    // A paused source still counts as playing; only its time stands still.
    EXPECT_TRUE(hum.IsPlaying());
    audio->PlayEffect("ping");
    EXPECT_EQ(audio->PlayingEffects(), 1);

    audio->ResumeAll();
    audio->Update(0.3);
    EXPECT_EQ(audio->PlayingEffects(), 0);  // ping lasts 0.2 s
    EXPECT_NEAR(hum.Time(), 0.3, 1e-9);
    // The two updates add up to 0.6 s, and 0.6 - 0.5 leaves 0.1 s into the second pass of the
    // loop.
    audio->Update(0.3);
    EXPECT_TRUE(hum.IsPlaying());  // looping: wrapped round
    EXPECT_NEAR(hum.Time(), 0.1, 1e-9);
    audio->Update(5.0);
    EXPECT_TRUE(audio->IsMusicPlaying());  // the music loops too

    // Without looping, hum ends after 0.5 s and the tune after 2 s, so one step of 2.1 s runs past
    // both ends.
    hum.SetLoop(false);
    hum.Play();
    audio->PlayMusic("tune", 1.0f, false);
    audio->Update(2.1);
    EXPECT_FALSE(hum.IsPlaying());
    EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST_F(AudioSystemTest, SourceOutlivingTheSystemIsHarmless) {
    // Declared outside the block so that the handle outlives the system it came from.
    SoundSource hum;
    {
        auto audio = MakeSilent();
        hum = audio->CreateSource("hum");
        hum.Play();
        EXPECT_TRUE(hum.Valid());
        EXPECT_TRUE(hum.IsPlaying());
        // An unknown name gives an invalid handle, not an exception.
        EXPECT_FALSE(audio->CreateSource("nope").Valid());
    }
    EXPECT_FALSE(hum.Valid());
    EXPECT_FALSE(hum.IsPlaying());
    // Nothing is left to play or stop; the test passes if both calls simply return.
    hum.Play();
    hum.Stop();
}

// A device-like backend: wants samples and records what it was handed.
class RecordingDevice : public SilentBackend {
public:
    // Answering true makes the system supply rendered samples along with each clip.
    bool NeedsPcm() const override { return true; }
    // Keeps the buffer, then lets the base class do its own bookkeeping, which MusicName() relies
    // on later.
    void PlayMusic(const ClipData& clip, float volume, bool loop) override {
        musicPcm = clip.pcm;
        SilentBackend::PlayMusic(clip, volume, loop);
    }
    void PlayEffect(const ClipData& clip, float volume) override {
        effectPcm = clip.pcm;
        SilentBackend::PlayEffect(clip, volume);
    }
    std::shared_ptr<const PcmBuffer> musicPcm, effectPcm;
};

TEST_F(AudioSystemTest, MusicStillRenderingStartsWhenItsSamplesArrive) {
    auto device = std::make_unique<RecordingDevice>();
    // Taken before the move below, after which the system owns the device.
    RecordingDevice* rec = device.get();
    AudioSystem audio(std::move(device));
    ASSERT_TRUE(audio.LoadRecipes(dir.Path()).Ok());
    audio.PlayEffect("ping");
    ASSERT_NE(rec->effectPcm, nullptr);  // effects are ready from the start
    // Adding 0.5 before the cast rounds to the nearest frame: 0.2 s * 44100 gives 8820 even if the
    // product falls just short of it.
    EXPECT_EQ(rec->effectPcm->Frames(), static_cast<size_t>(audio.ClipSeconds("ping") * kAudioSampleRate + 0.5));

    audio.PlayMusic("tune");
    // Music counts as playing from the request on, even while its samples are still being
    // rendered.
    EXPECT_TRUE(audio.IsMusicPlaying());
    // The render runs on another thread; give it up to ten seconds (it takes milliseconds).
    for (int i = 0; i < 2000 && !rec->musicPcm; ++i) {
        // Update has to be called while waiting, as it is in a running game. At 5 ms a turn, 2000
        // turns make up the ten seconds.
        audio.Update(1.0 / 60.0);
        if (!rec->musicPcm) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(rec->musicPcm, nullptr);
    // Two seconds at 44100 frames per second.
    EXPECT_EQ(rec->musicPcm->Frames(), 88200u);
    EXPECT_TRUE(rec->musicPcm->loops);
    EXPECT_EQ(rec->MusicName(), "tune");
}

}  // namespace
}  // namespace pk
