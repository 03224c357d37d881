/*
 * Builds the level with its touch HUD and checks how PlayControls reacts to the device in use and
 * to the stored settings. Hud creates the canvas, the stick, the jump button and the two hints,
 * links them to PlayControls and runs two frames, so a test calls it before using the fixture's
 * pointers. The tests then send input or change PlayerSettings, run frames so that the HUD can
 * catch up, and read the result from the labels, canvas groups and transforms.
 */
#include "LevelFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/VirtualButton.hpp"
#include "engine/ui/VirtualJoystick.hpp"
#include "game/core/PlayerSettings.hpp"
#include "game/level/PlayControls.hpp"

using namespace pk;

namespace {

// The HUD's controls as the level's prefab lays them out: the stick bottom-left, the jump
// button bottom-right, a hint beside each.
struct PlayControlsTest : test::LevelFixture {
    PlayControls* controls = nullptr;
    GameObject *stick = nullptr, *jump = nullptr;
    Label *moveText = nullptr, *jumpText = nullptr;

    // Takes the position before the size, while SetFixed takes the size first. Both are Vec2, so a
    // swapped call would still compile. The new object is handed back through out only when out is
    // not null.
    RectTransform* Rect(GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, GameObject** out) {
        GameObject* go = engine->CreateObject(name, parent->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->SetFixed(anchor, size, pos);
        if (out) *out = go;
        return r;
    }
    void Hud() {
        engine->AddSystem(std::make_unique<UISystem>(*engine));
        Build();
        GameObject* canvas = engine->CreateObject("HUD");
        canvas->AddComponent<Canvas>();
        // Anchor y 1 is the bottom edge and y grows downwards, so the offset -250 lifts the stick
        // up from the corner.
        auto* s = Rect(canvas, "Joystick", {0, 1}, {250, -250}, {280, 280}, &stick);
        stick->AddComponent<Image>();
        stick->AddComponent<VirtualJoystick>();
        auto* j = Rect(canvas, "JumpBtn", {1, 1}, {-230, -220}, {200, 200}, &jump);
        jump->AddComponent<Image>();
        jump->AddComponent<VirtualButton>();
        GameObject *moveHint = nullptr, *jumpHint = nullptr;
        // Each hint hangs from the middle of a side edge with the same x offset as its control,
        // 250 for the stick and -230 for the button, which keeps it in the control's column.
        auto* mh = Rect(canvas, "HintMove", {0, 0.5f}, {250, 90}, {400, 70}, &moveHint);
        auto* jh = Rect(canvas, "HintJump", {1, 0.5f}, {-230, 150}, {400, 70}, &jumpHint);
        moveText = moveHint->AddComponent<Label>();
        jumpText = jumpHint->AddComponent<Label>();
        controls = canvas->AddComponent<PlayControls>();
        // The references are set before Frames(2) below, so PlayControls never runs a frame
        // without them.
        controls->joystick = Ref<RectTransform>(s);
        controls->jumpButton = Ref<RectTransform>(j);
        controls->moveHint = Ref<RectTransform>(mh);
        controls->jumpHint = Ref<RectTransform>(jh);
        controls->moveText = Ref<Label>(moveText);
        controls->jumpText = Ref<Label>(jumpText);
        Frames(2);
    }
    // An object without a CanvasGroup counts as hidden. Hud adds none, so a true result also shows
    // that the object was given one later.
    bool Shown(GameObject* go) const {
        auto* g = go->GetComponent<CanvasGroup>();
        return g && g->alpha > 0.5f && g->blocksRaycasts;
    }
    // Press and release go in separate frames, so the finger is down for one whole frame.
    void Finger(Vec2 at) {
        input->Queue({InputEvent::Kind::PointerDown, "", 0, at, 1});
        Frames(1);
        input->Queue({InputEvent::Kind::PointerUp, "", 0, at, 1});
        Frames(1);
    }
    void Tap(const char* key) {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
    }
};

// The screen speaks to the device in hand: touch shows the on-screen controls and the touch
// hints, a keyboard or a pad hides them and names the keys or buttons bound now.
TEST_F(PlayControlsTest, TheControlsAndHintsFollowTheDeviceInHand) {
    Hud();
    // The rows run in order on one HUD, and each starts from the state the row before left.
    // "rebound" expects pad texts because the pad was used last, and "keys" still shows SPACE
    // because only the pad's jump button had changed by then.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
        const char *move, *jump;
    } steps[] = {
        {"start", [] {}, false, "\u2190 \u2192 TO MOVE", "SPACE TO JUMP"},
        {"finger",
         [&] {
             // The touch lands midway across the 1920-wide canvas, away from both controls, so the
             // device is what changes.
             Finger({960, 300});
         },
         true, "DRAG TO MOVE", "TAP TO JUMP"},
        {"pad", [&] { Tap("gamepad_b"); }, false, "STICK TO MOVE", "A TO JUMP"},
        {"rebound",
         [&] {
             // The flag true picks the pad's binding and false the keyboard's. No input follows,
             // so the hint has to change from the new binding alone.
             PlayerSettings::Bind(PlayerSettings::Action::Jump, true, "gamepad_x");
             Frames(1);
         },
         false, "STICK TO MOVE", "X TO JUMP"},
        {"keys", [&] { Tap("d"); }, false, "\u2190 \u2192 TO MOVE", "SPACE TO JUMP"},
        {"rebound keys",
         [&] {
             // Right is left alone, so the move hint mixes the new A with the default right arrow.
             PlayerSettings::Bind(PlayerSettings::Action::Left, false, "a");
             PlayerSettings::Bind(PlayerSettings::Action::Jump, false, "w");
             Frames(1);
         },
         false, "A \u2192 TO MOVE", "W TO JUMP"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Shown(stick), s.shown) << s.what;
        EXPECT_EQ(Shown(jump), s.shown) << s.what;
        EXPECT_EQ(moveText->displayedText(), s.move) << s.what;
        EXPECT_EQ(jumpText->displayedText(), s.jump) << s.what;
    }
    // The new keys play: W jumps, and the bindings are kept for the next run.
    EXPECT_TRUE(store.HasKey("ControlBindings"));
    // In the saved list for Jump the keyboard key comes first and the pad button second. Left is
    // the negative side of the Horizontal axis.
    InputBindings kept = PlayerSettings::Bindings();
    EXPECT_EQ(kept.buttons["Jump"].front(), "w");
    EXPECT_EQ(kept.buttons["Jump"][1], "gamepad_x");
    EXPECT_EQ(kept.axes["Horizontal"].negative.front(), "a");
    Key("w", true);
    Frames(1);
    EXPECT_TRUE(input->GetButton("Jump"));
    Key("w", false);
    Frames(1);
}

// Size, opacity and side are the player's: left-handed play puts the stick bottom-right and
// the jump button bottom-left, each hint beside its control.
TEST_F(PlayControlsTest, SizeOpacityAndSideAreSettings) {
    // Touch is chosen before the HUD is built, so its first frames already run in touch mode.
    input->SetDevice(InputDevice::Touch);
    Hud();
    auto* s = stick->GetComponent<RectTransform>();
    EXPECT_EQ(s->anchorMin, (Vec2{0, 1}));
    PlayerSettings::SetTouchScale(1.25f);
    PlayerSettings::SetTouchOpacity(0.5f);
    PlayerSettings::SetLeftHanded(true);
    Frames(2);
    // Switching sides mirrors x only: anchor 0 becomes 1 and offset 250 becomes -250, while y
    // stays at -250.
    EXPECT_EQ(s->anchorMin, (Vec2{1, 1}));
    EXPECT_EQ(s->anchoredPosition, (Vec2{-250, -250}));
    EXPECT_EQ(jump->GetComponent<RectTransform>()->anchoredPosition, (Vec2{230, -220}));
    EXPECT_EQ(controls->moveHint->anchorMin, (Vec2{1, 0.5f}));
    EXPECT_EQ(stick->transform()->localScale(), (Vec2{1.25f, 1.25f}));
    EXPECT_FLOAT_EQ(stick->GetComponent<VirtualJoystick>()->opacity, 0.5f);
    EXPECT_FLOAT_EQ(jump->GetComponent<VirtualButton>()->opacity, 0.5f);
    // The stick's centre is now at 1920 - 250 = 1670 and its width 280 x 1.25 = 350, so its left
    // edge is near 1495, past the limit of 1390.
    UiRect box = s->CanvasBounds();
    EXPECT_GT(box.x, 1920 - 250 - 280);  // on the right half, grown about its centre
    EXPECT_NEAR(box.w, 280 * 1.25f, 1);
    PlayerSettings::SetTouchScale(9);  // kept within its range
    EXPECT_FLOAT_EQ(PlayerSettings::TouchScale(), PlayerSettings::kMaxTouchScale);
    PlayerSettings::ResetControls();
    Frames(2);
    EXPECT_EQ(s->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(stick->transform()->localScale(), (Vec2{1, 1}));
    // A reset leaves no stored value behind, so the default applies again.
    EXPECT_FALSE(store.HasKey("TouchControlsLeftHanded"));
}

}  // namespace
