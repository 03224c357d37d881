/*
 * Drives sliders, toggles, panel animations, on-screen controls and buttons through queued input
 * events, then checks their state and what they submit for drawing. The tests queue one or more
 * events, run a frame so the widgets see them, and only then look at the results. Positions are
 * canvas pixels with y growing downwards, so expected values can be worked out from the widget
 * rectangles.
 */
#include "UiTestSupport.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIPanelAnim.hpp"
#include "engine/ui/VirtualButton.hpp"
#include "engine/ui/VirtualJoystick.hpp"

using namespace pk;
using K = InputEvent::Kind;

namespace {

// Each test gets a new engine, canvas and input, so no pointer state or widget carries over.
struct WidgetFixture : ::testing::Test, test::UiWorld {};

TEST_F(WidgetFixture, DraggingASliderSetsWholeNumberValues) {
    // A 0..10 slider 500 px wide at (100, 100), with fill and handle areas as wide as itself.
    GameObject* go = Widget("Volume", canvas, {100, 100}, {500, 40});
    auto* s = go->AddComponent<Slider>();
    s->maxValue = 10;
    s->wholeNumbers = true;
    GameObject* fillArea = Widget("FillArea", go, {0, 0}, {500, 40}, false);
    GameObject* fill = Widget("Fill", fillArea, {0, 0}, {0, 0});
    // Stretched over its area, the fill shows the value through its anchors: at the maximum its
    // right anchor is 1, as checked below.
    fill->GetComponent<RectTransform>()->SetStretch();
    GameObject* handleArea = Widget("HandleArea", go, {0, 0}, {500, 40}, false);
    GameObject* handle = Widget("Handle", handleArea, {0, 0}, {30, 40});
    // With the pivot at half its width, the handle's centre rather than its left edge marks the
    // value.
    handle->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    s->fillRect = fill->GetComponent<RectTransform>();
    s->handleRect = handle->GetComponent<RectTransform>();
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Frame();

    // The press lands 155 px into a 500 px slider, which is 0.31 of the range 0 to 10.
    Pointer(K::PointerDown, {100 + 500 * 0.31f, 120});  // 3.1 rounds to 3
    Frame();
    EXPECT_EQ(s->value, 3);
    Pointer(K::PointerMove, {100 + 500 * 0.34f, 120});  // still 3: no new event
    // 0.77 of the range is 7.7, which rounds to 8. These moves share one frame, yet the
    // intermediate 8 must still be reported.
    Pointer(K::PointerMove, {100 + 500 * 0.77f, 120});
    Pointer(K::PointerMove, {2000, 120});  // past the end
    Pointer(K::PointerUp, {2000, 120});
    Frame();
    EXPECT_EQ(s->value, 10);
    // One entry per changed value: the move to 3.4 rounds to the 3 already set, and the release at
    // the end leaves 10 as it was.
    EXPECT_EQ(heard, (std::vector<float>{3, 8, 10}));
    Frame();
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 1);
    // At the maximum the handle centre sits at the slider's right edge, 100 + 500 = 600.
    EXPECT_NEAR(handle->GetComponent<RectTransform>()->CanvasBounds().center().x, 600, 1e-3);

    s->interactable = false;
    // An interactable slider would take this press as (150 - 100) / 500 * 10 = 1, so a value of 10
    // shows it was ignored.
    Pointer(K::PointerDown, {150, 120});
    Pointer(K::PointerUp, {150, 120});
    Frame();
    EXPECT_EQ(s->value, 10);
}

TEST_F(WidgetFixture, AToggleGroupKeepsExactlyOneOn) {
    GameObject* tabs = Widget("Tabs", canvas, {0, 0}, {600, 100}, false);
    auto* group = tabs->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> t;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Widget("Tab" + std::to_string(i), tabs, {200.0f * i, 0}, {200, 100});
        GameObject* check = Widget("Check", go, {0, 0}, {20, 20});
        auto* toggle = go->AddComponent<Toggle>();
        toggle->checkGraphic = check->GetComponent<Image>();
        toggle->group = group;
        toggle->isOn = true;  // all claim to be on: the first keeps it
        // Switching the object off and on lets the toggle become active again with its group and
        // isOn already set, so the group can settle which one stays on.
        go->SetActive(false);
        go->SetActive(true);
        // Added after that switch, so the log holds only the changes caused by the taps below.
        toggle->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.push_back(toggle);
    }
    EXPECT_TRUE(t[0]->isOn);
    EXPECT_FALSE(t[1]->isOn);
    EXPECT_FALSE(t[2]->isOn);
    EXPECT_EQ(t[1]->checkGraphic->shownAlpha(), 0);

    // The tabs start at x = 0, 200 and 400 and are 200 wide, so x = 300 hits the middle one.
    Tap({300, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));  // the old one lets go first
    Tap({300, 50});                                          // clicking the one that is on leaves it on
    EXPECT_TRUE(t[1]->isOn);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(group->ActiveToggle(), t[1]);

    // From here on, a tap on the active toggle may leave the group with none on, and ActiveToggle
    // then returns null.
    group->allowSwitchOff = true;
    Tap({300, 50});
    EXPECT_EQ(group->ActiveToggle(), nullptr);
    EXPECT_EQ(log.back(), "1-");
}

TEST_F(WidgetFixture, PanelClipsRunOnRealTimeWhileTheGameIsPaused) {
    GameObject* panel = Widget("PausePage", canvas, {0, 0}, {800, 600});
    auto* anim = panel->AddComponent<UIPanelAnim>();
    panel->SetActive(false);
    // Set before the first frame, so game time stays at exactly 0 for the whole test, which is
    // checked further down.
    engine.clock().timeScale = 0;

    anim->Show();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(anim->isShowing());
    EXPECT_LT(anim->visualAlpha(), 0.01f);
    // The bound of 30 frames is half a second of real time; a clip that stood still with the game
    // clock would still be playing after it.
    for (int i = 0; i < 30 && anim->isPlaying(); ++i) Frame();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->visualAlpha(), 1);
    EXPECT_EQ(anim->visualScale(), Vec2(1, 1));

    int hidden = 0;
    // The callback belongs to the end of the animation: the panel stays active while it plays, and
    // by the time it goes inactive the count must be 1.
    anim->Hide([&] { ++hidden; });
    EXPECT_FALSE(anim->isShowing());
    Frame();
    EXPECT_TRUE(panel->activeSelf());  // still on its way out
    for (int i = 0; i < 30 && panel->activeSelf(); ++i) Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(engine.clock().time, 0);

    anim->Hide([&] { ++hidden; });  // already hidden: at once
    EXPECT_EQ(hidden, 2);
    anim->Show();
    anim->Hide([&] { ++hidden; });
    anim->Show();  // cancels that hide
    // Waits longer than a hide takes, to show that the cancelled callback does not arrive late and
    // the panel stays active.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(hidden, 2);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(WidgetFixture, OnScreenJoystickAndJumpButtonFeedTheInput) {
    GameObject* stick = Widget("Joystick", canvas, {100, 700}, {300, 300});
    auto* js = stick->AddComponent<VirtualJoystick>();
    GameObject* knob = Widget("Knob", stick, {0, 0}, {100, 100});
    auto* kr = knob->GetComponent<RectTransform>();
    // Anchors and pivot at the centre make anchoredPosition the knob's offset from the middle of
    // the stick, which the checks below rely on.
    kr->anchorMin = kr->anchorMax = kr->pivot = {0.5f, 0.5f};
    js->knob = kr;
    js->deadZone = 0.2f;
    GameObject* jump = Widget("Jump", canvas, {1600, 800}, {200, 200});
    jump->AddComponent<VirtualButton>();
    Frame();

    // The stick starts at (100, 700) and is 300 px wide and high, so its centre is 150 px further
    // on both axes and its rim is 150 px out.
    Vec2 centre{250, 850};
    // 15 px of a 150 px radius is 0.1, below the dead zone of 0.2.
    Pointer(K::PointerDown, centre + Vec2{15, 0});  // inside the dead zone
    Frame();
    EXPECT_EQ(input->GetAxis("Horizontal"), 0);
    Pointer(K::PointerMove, centre + Vec2{150, 0});  // the rim: full right
    // Pointer id 1 keeps this finger apart from the one on the stick, so the stick can go on
    // moving while the button stays held.
    Pointer(K::PointerDown, {1700, 900}, 1);         // a second finger on jump
    Frame();
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 1);
    EXPECT_TRUE(input->GetButtonDown("Jump"));
    Pointer(K::PointerMove, centre + Vec2{0, -600});  // far above: clamped to the rim, up is +
    Frame();
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 1);
    EXPECT_NEAR(input->GetAxis("Horizontal"), 0, 1e-6);
    EXPECT_EQ(kr->anchoredPosition, Vec2(0, -150));
    EXPECT_TRUE(input->GetButton("Jump"));
    // 0.6 of the radius less the dead zone is 0.4, out of a remaining range of 0.8, which gives
    // 0.5; left makes it negative.
    Pointer(K::PointerMove, centre + Vec2{-0.6f * 150, 0});  // past the dead zone, rescaled
    Frame();
    EXPECT_NEAR(input->GetAxis("Horizontal"), -0.5f, 1e-5);
    Pointer(K::PointerUp, centre, 0);
    Pointer(K::PointerUp, {1700, 900}, 1);
    Frame();
    EXPECT_EQ(input->GetAxis("Horizontal"), 0);
    EXPECT_EQ(kr->anchoredPosition, Vec2(0, 0));
    EXPECT_TRUE(input->GetButtonUp("Jump"));

    js->SetSize(150);
    js->SetOpacity(0.4f);
    DrawList list;
    ui->Submit(list);
    // The base is submitted before its child, so entry 0 is the stick and entry 1 the knob.
    EXPECT_EQ(list.ui[0].size, Vec2(150, 150));
    EXPECT_FLOAT_EQ(list.ui[1].color.a, 0.4f);  // the knob fades with its base
}

TEST_F(WidgetFixture, AHeldButtonShrinksAndTintsAndTheKeyboardCanPressIt) {
    std::vector<std::string> clicks;
    Button* ok = ButtonAt("Ok", canvas, {100, 100}, {200, 100}, &clicks);
    Button* cancel = ButtonAt("Cancel", canvas, {100, 300}, {200, 100}, &clicks);
    // Only the press is queued, so the button is still held when the draw list is read.
    Pointer(K::PointerDown, {200, 150});
    Frame();
    DrawList list;
    ui->Submit(list);
    EXPECT_EQ(list.ui[0].color, ok->pressedColor);
    // A 100 px vector comes out 95 px long, so the held button is drawn at 95 percent of its size.
    EXPECT_NEAR(list.ui[0].transform.ApplyVector({100, 0}).x, 95, 1e-4);
    Pointer(K::PointerUp, {200, 150});
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    ui->SetSelected(ok->gameObject());
    // Cancel lies below Ok on the canvas, so the down key moves the selection there.
    input->Queue({K::KeyDown, "down", 0, {}, 0});
    Frame();
    EXPECT_EQ(ui->selected(), cancel->gameObject());
    input->Queue({K::KeyUp, "down", 0, {}, 0});
    input->Queue({K::KeyDown, "return", 0, {}, 0});
    Frame();
    EXPECT_EQ(clicks.back(), "Cancel");
    // Emptied before the list is used again, so that entry 1 belongs to the new frame and is the
    // second button, Cancel.
    list.Clear();
    ui->Submit(list);
    EXPECT_EQ(list.ui[1].color, cancel->selectedColor);
}

}  // namespace
