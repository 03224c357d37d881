/*
 * Checks that an AnimatorComponent carries its state machine's frames and curves to the sprite
 * renderer and transform of its object, by stepping an Engine in frames of 1/60 s. The fixture
 * tests use small controllers written to a temporary content folder, while the last two tests use
 * the shipped content. A parameter set on an animator shows its effect only after a further frame,
 * so the tests step the engine between a change and its check.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/anim/AnimatorComponent.hpp"
#include "engine/anim/animator/AnimatorLoader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/art/ArtLibrary.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

// No transition leads to Pose, so only Play reaches it. Its curves have equal keys at both ends,
// which makes the expected transform independent of the time spent in the state. Run can be left
// only through the any-state transition to Fade.
constexpr const char* kController = R"({
  "parameters": {"go": {"type": "trigger"}, "fade": {"type": "bool"}},
  "clips": {
    "idle": {"fps": 10, "frames": ["t/idle0", "t/idle1"]},
    "run": {"fps": 10, "frames": ["t/run0"]},
    "fade": {"loop": false, "curves": {"alpha": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}},
    "pose": {"curves": {"scaleX": [{"time": 0, "value": 2}, {"time": 1, "value": 2}],
                        "scaleY": [{"time": 0, "value": 3}, {"time": 1, "value": 3}],
                        "posX": [{"time": 0, "value": 0.5}, {"time": 1, "value": 0.5}],
                        "posY": [{"time": 0, "value": -1}, {"time": 1, "value": -1}],
                        "rotation": [{"time": 0, "value": 45}, {"time": 1, "value": 45}]}}
  },
  "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run"}, {"name": "Fade", "clip": "fade"},
             {"name": "Pose", "clip": "pose"}],
  "entry": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"trigger": "go"}]},
    {"from": "any", "to": "Fade", "conditions": [{"bool": "fade", "equals": true}]},
    {"from": "Fade", "to": "Idle", "conditions": [{"bool": "fade", "equals": false}]}
  ]
})";

const std::string& ContentDir() {
    // The initialiser of a static local runs once, so the files are written on the first call and
    // later calls only return the path.
    static const std::string dir = [] {
        fs::path d = fs::path(::testing::TempDir()) / ("pk_animator_component_" + std::to_string(::getpid()));
        fs::create_directories(d / "animators");
        fs::create_directories(d / "scenes");
        std::ofstream(d / "animators/comp_anim.json") << kController;
        // The curve has a valid shape but a name that matches no animated property, so the file
        // loads and only a warning is expected.
        std::ofstream(d / "animators/odd_curve.json")
            << R"({"clips": {"c": {"curves": {"wobble": [{"time": 0, "value": 1}]}}},
            "states": [{"name": "S", "clip": "c"}]})";
        // FlagA starts with its animator off and a sprite of its own, FlagB with its animator on
        // and no sprite, so the test can tell which animator has written to its renderer.
        std::ofstream(d / "scenes/Flags.json") << R"({"name": "Flags", "objects": [
            {"id": "a", "name": "FlagA", "components": [{"type": "SpriteRenderer", "sprite": "t/none"},
                                       {"type": "Animator", "controller": "comp_anim", "enabled": false}]},
            {"id": "b", "name": "FlagB", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "controller": "comp_anim"}]}]})";
        return d.string();
    }();
    // Per process, since ctest runs the tests side by side; removed when the run ends.
    static const struct Cleanup {
        // The object is constructed after dir and so destroyed before it, which keeps the path
        // valid here. The error_code overload reports a failed removal without throwing out of the
        // destructor.
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup;
    return dir;
}

// Each test gets its own Engine, so objects and running animators do not carry over, while the
// content folder is shared by the whole process.
struct AnimatorFixture : ::testing::Test {
    Engine e{ContentDir()};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Frame(1.0f / 60);
    }
    // An object with a sprite renderer and an animator on the test controller.
    std::pair<AnimatorComponent*, SpriteRenderer*> Make(const std::string& name = "Thing") {
        GameObject* go = e.CreateObject(name);
        auto* sr = go->AddComponent<SpriteRenderer>();
        auto* anim = go->AddComponent<AnimatorComponent>();
        EXPECT_TRUE(anim->SetController("comp_anim"));
        return {anim, sr};
    }
};

TEST_F(AnimatorFixture, FramesSetTheSpriteAndATriggerMovesTheState) {
    auto [anim, sr] = Make();
    std::vector<std::string> shown;
    GameObject* ui = e.CreateObject("UiImage");
    auto* uiAnim = ui->AddComponent<AnimatorComponent>();
    uiAnim->SetController("comp_anim");
    // This object has no sprite renderer, so its frames go to the callback instead. The callback
    // holds shown by reference, so frames may only run while this test body does.
    uiAnim->SetSpriteTarget([&](std::string_view s) { shown.emplace_back(s); });

    Frames(1);
    EXPECT_EQ(sr->sprite(), "t/idle0");
    Frames(6);  // 0.117 s at 10 frames a second
    EXPECT_EQ(sr->sprite(), "t/idle1");
    // Seven frames have run but only two names arrived: the target is told when the sprite
    // changes, not on each frame.
    EXPECT_EQ(shown, (std::vector<std::string>{"t/idle0", "t/idle1"}));
    anim->SetTrigger("go");
    Frames(1);
    EXPECT_TRUE(anim->animator()->IsInState("Run"));
    EXPECT_EQ(sr->sprite(), "t/run0");
    Frames(10);
    EXPECT_TRUE(anim->animator()->IsInState("Run")) << "a trigger moves the machine once";
}

TEST_F(AnimatorFixture, AlphaCurveFadesTheColourAndLeavingTheStateRestoresIt) {
    auto [anim, sr] = Make();
    // The start alpha is not 1, so the test can tell a curve that multiplies the colour's own
    // alpha from one that replaces it.
    sr->color = Color{1, 0.5f, 0.5f, 0.8f};
    Frames(1);
    anim->SetBool("fade", true);
    Frames(1);
    ASSERT_TRUE(anim->animator()->IsInState("Fade"));
    Frames(30);
    // The frame that entered Fade left its time at 0, so 30 frames make 0.5 s and the curve gives
    // 0.5, for an alpha of 0.4. One frame more or less would shift that by about 0.013, beyond the
    // tolerance.
    EXPECT_NEAR(sr->color.a, 0.8f * 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(sr->color.r, 1);
    // This makes 70 frames, or 1.17 s, past the end of the one-second clip. It does not loop, so
    // the last key's 0 holds instead of the fade starting again.
    Frames(40);
    EXPECT_FLOAT_EQ(sr->color.a, 0);
    anim->SetBool("fade", false);
    Frames(1);
    EXPECT_TRUE(anim->animator()->IsInState("Idle"));
    // Idle has no alpha curve, so the renderer gets back the alpha it had before the fade.
    EXPECT_FLOAT_EQ(sr->color.a, 0.8f);
}

TEST_F(AnimatorFixture, CurvesDriveTheTransformFromItsStartAndLetGoAfter) {
    auto [anim, sr] = Make();
    Transform* t = anim->transform();
    t->SetLocalPosition({1, 2});
    // The negative x scale stands for a mirrored object; the curve must keep the sign.
    t->SetLocalScale({-1, 1});
    t->SetLocalRotation(10);
    Frames(1);
    ASSERT_TRUE(anim->Play("Pose"));
    Frames(2);
    // Scale curves multiply the start value: -1 * 2 = -2 and 1 * 3 = 3. Position and rotation
    // curves add to it: 1 + 0.5 = 1.5, 2 - 1 = 1 and 10 + 45 = 55.
    EXPECT_EQ(t->localScale(), (Vec2{-2, 3}));
    EXPECT_EQ(t->localPosition(), (Vec2{1.5f, 1}));
    EXPECT_FLOAT_EQ(t->localRotation(), 55);
    Frames(5);  // held, not accumulated
    EXPECT_EQ(t->localPosition(), (Vec2{1.5f, 1}));
    anim->Play("Idle");
    Frames(1);
    // With no curve driving them, scale, position and rotation return to the values set before
    // Pose, not to defaults.
    EXPECT_EQ(t->localScale(), (Vec2{-1, 1}));
    EXPECT_EQ(t->localPosition(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(t->localRotation(), 10);
}

TEST_F(AnimatorFixture, ADisabledAnimatorHoldsStillButKeepsItsParameters) {
    auto [anim, sr] = Make();
    Frames(1);
    anim->SetEnabled(false);
    float time = anim->animator()->StateTime();
    // The trigger is stored although the animator is off. It stays pending through the 20 frames
    // below and fires on the first frame after the animator is switched on.
    anim->SetTrigger("go");
    Frames(20);
    // Exact equality is right here, because a disabled animator adds nothing to its time, not even
    // a rounding error.
    EXPECT_EQ(anim->animator()->StateTime(), time);
    EXPECT_TRUE(anim->animator()->IsInState("Idle"));
    EXPECT_EQ(sr->sprite(), "t/idle0");
    anim->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(anim->animator()->IsInState("Run"));
    EXPECT_EQ(sr->sprite(), "t/run0");
}

TEST_F(AnimatorFixture, SceneAnimatorsShareTheControllerAndStartWhenEnabled) {
    std::string error;
    ASSERT_TRUE(e.scenes().LoadNow(ContentDir() + "/scenes/Flags.json", &error)) << error;
    Frames(3);
    GameObject* a = e.Find("FlagA");
    GameObject* b = e.Find("FlagB");
    ASSERT_TRUE(a && b);
    Component* byName = a->GetComponentByName("Animator");
    ASSERT_NE(byName, nullptr);
    auto* animA = a->GetComponent<AnimatorComponent>();
    auto* animB = b->GetComponent<AnimatorComponent>();
    // The addresses are compared, not the contents: both components must point at one loaded
    // controller.
    EXPECT_EQ(&animA->animator()->Controller(), &animB->animator()->Controller());
    EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sprite(), "t/none");
    EXPECT_EQ(b->GetComponent<SpriteRenderer>()->sprite(), "t/idle0");
    // Switched on through the base Component found by its type name, which must start the animator
    // just as a call on the concrete type would.
    byName->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sprite(), "t/idle0");
    // Asking again for the running controller (theme set-up does) keeps it playing.
    float time = animB->animator()->StateTime();
    EXPECT_TRUE(animB->SetController("comp_anim"));
    EXPECT_EQ(animB->animator()->StateTime(), time);
    // Without this the equality above would prove little, since a restarted animator would also
    // match if the time had been 0 all along.
    EXPECT_GT(time, 0);
}

TEST_F(AnimatorFixture, UnusableControllersAreReportedAndTheOldOneKeepsRunning) {
    auto [anim, sr] = Make();
    // The first name holds a path, which is refused even though it leads to an existing file; the
    // second is a plain name with no file behind it.
    for (const char* bad : {"../animators/comp_anim", "missing"}) {
        std::vector<std::string> errors;
        int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        EXPECT_FALSE(anim->SetController(bad));
        // The sink writes into errors, which lives for one pass of the loop, so it has to be
        // removed before the pass ends.
        Log::RemoveSink(sink);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Animator on Thing"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::string(bad) == "missing" ? "animators/missing.json" : "not a file name"),
                  std::string::npos)
            << errors[0];
    }
    // A failed SetController leaves both the name and the running machine alone, so the next frame
    // still shows the first idle sprite.
    EXPECT_EQ(anim->controller, "comp_anim");
    Frames(1);
    EXPECT_EQ(sr->sprite(), "t/idle0");
}

TEST_F(AnimatorFixture, CurvesThatDriveNothingAreReportedOncePerController) {
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    // Two objects load the same controller, and the single warning expected below shows that the
    // report belongs to the controller, not to each component using it.
    for (const char* name : {"One", "Two"})
        EXPECT_TRUE(e.CreateObject(name)->AddComponent<AnimatorComponent>()->SetController("odd_curve"));
    Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("odd_curve.json: clips.c.curves.wobble: drives nothing"), std::string::npos)
        << warnings[0];
}

// The shipped controllers: they load, name only sprites the art has, and drive only known curves.
TEST(AnimatorContent, ShippedControllersUseRealSpritesAndKnownCurves) {
    fs::path dir = fs::path(PK_CONTENT_DIR) / "animators";
    std::set<std::string> groups, sprites;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        auto ctl = LoadAnimatorFile(entry.path());
        for (const AnimatorClip& clip : ctl->Clips()) {
            for (const std::string& f : clip.frames) {
                sprites.insert(f);
                // The part before the first slash names the art file: objects/flag_down needs
                // art/objects.json. Only the files gathered this way are loaded below.
                groups.insert(f.substr(0, f.find('/')));
            }
            for (const FloatCurve& c : clip.curves) {
                bool known = false;
                // Walks the property values from 0 to kPropertyCount - 1, so a new property is
                // covered once it is counted and named there.
                for (int p = 0; p < AnimatorComponent::kPropertyCount; ++p)
                    known = known || c.property == AnimatorComponent::PropertyName(AnimatorComponent::Property(p));
                EXPECT_TRUE(known) << entry.path() << ": " << c.property;
            }
        }
    }
    EXPECT_GE(files, 3);
    ArtLibrary art;
    for (const std::string& g : groups) art.AddFile((fs::path(PK_CONTENT_DIR) / "art" / (g + ".json")).string());
    // Runs after the last AddFile and before the lookups, so that Find sees the sprites of all the
    // groups.
    art.Rasterize();
    for (const std::string& s : sprites) EXPECT_NE(art.Find(s), nullptr) << s;
}

TEST(AnimatorContent, FlagRaisesWhenItsAnimatorIsSwitchedOnThenWavesAndCoinsSpin) {
    Engine e{PK_CONTENT_DIR};
    GameObject* flag = e.CreateObject("Flag");
    auto* flagSprite = flag->AddComponent<SpriteRenderer>();
    flagSprite->SetSprite("objects/flag_down");
    auto* flagAnim = flag->AddComponent<AnimatorComponent>();
    // Switched off before the controller is set, so the flag's machine gets no frame in which to
    // replace the flag_down sprite.
    flagAnim->SetEnabled(false);  // as a checkpoint's flag waits in a level
    ASSERT_TRUE(flagAnim->SetController("flag_raise"));
    GameObject* coin = e.CreateObject("Coin");
    auto* coinSprite = coin->AddComponent<SpriteRenderer>();
    auto* coinAnim = coin->AddComponent<AnimatorComponent>();
    ASSERT_TRUE(coinAnim->SetController("coin_spin"));

    std::set<std::string> coinFrames;
    float minScaleX = 1;
    // Samples after every frame, because a look at the end alone would miss the coin sprites in
    // between and the moment when the flag is narrowest.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            e.Frame(1.0f / 60);
            coinFrames.insert(coinSprite->sprite());
            minScaleX = std::min(minScaleX, flag->transform()->localScale().x);
        }
    };
    frames(30);
    EXPECT_EQ(flagSprite->sprite(), "objects/flag_down");
    // 30 frames make half a second, within which the coin has to show all four of its sprites.
    EXPECT_EQ(coinFrames.size(), 4u);

    flagAnim->SetEnabled(true);
    frames(60);
    EXPECT_TRUE(flagAnim->animator()->IsInState("Wave"));
    EXPECT_EQ(flagSprite->sprite(), "objects/flag_up");
    frames(60);
    EXPECT_LT(minScaleX, 0.95f) << "the raised flag waves";

    // Nothing above sets raise, so the flag went up on the controller's own start values. Clearing
    // it must bring back the lowered sprite and a scale of exactly 1.
    flagAnim->SetBool("raise", false);
    frames(1);
    EXPECT_TRUE(flagAnim->animator()->IsInState("Down"));
    EXPECT_EQ(flagSprite->sprite(), "objects/flag_down");
    EXPECT_EQ(flag->transform()->localScale(), (Vec2{1, 1}));
}

}  // namespace
}  // namespace pk
