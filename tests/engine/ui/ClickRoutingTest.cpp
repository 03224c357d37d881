/*
 * Checks which widget receives a tap, a scripted click or a drag, and when a click is refused.
 * MenuWorld builds a canvas with a menu of two buttons beneath a full-screen overlay; the tests
 * change that tree, feed pointer events or scripts, run frames and compare the clicks log. Queued
 * pointer input takes effect when a frame runs, while ui->Click answers at once. Most tests switch
 * the overlay off first, since it would otherwise take the hits.
 */
#include <fstream>
#include <optional>

#include "UiTestSupport.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UIPanelAnim.hpp"
#include "engine/ui/VirtualButton.hpp"

using namespace pk;
using K = InputEvent::Kind;

namespace {

// A menu panel with two buttons, under an overlay panel that covers the whole screen.
struct MenuWorld : test::UiWorld {
    // Names of the clicked buttons in order; every button made here is given a pointer to it.
    std::vector<std::string> clicks;
    GameObject* menu = nullptr;
    GameObject* overlay = nullptr;
    Button* play = nullptr;
    Button* shop = nullptr;
    // Play covers x 100 to 300, y 100 to 180, and Shop the same columns from y 300 to 380, so taps
    // at (150, 130) and (150, 330) fall on them. Creation order matters: the overlay comes last
    // among the canvas's children and so lies on top.
    MenuWorld() {
        menu = Widget("Menu", canvas, {0, 0}, {1920, 1080}, false);
        play = ButtonAt("Play", menu, {100, 100}, {200, 80}, &clicks);
        shop = ButtonAt("Shop", menu, {100, 300}, {200, 80}, &clicks);
        GameObject* text = Widget("Text", play->gameObject(), {0, 0}, {200, 80}, false);
        // The label fills the whole button and takes hits, so a tap on Play reaches the label
        // first and has to be passed up to the parent.
        text->AddComponent<Label>()->raycastTarget = true;
        overlay = Widget("Overlay", canvas, {0, 0}, {1920, 1080});
    }
};

struct RoutingFixture : ::testing::Test, MenuWorld {};

TEST_F(RoutingFixture, TheTopmostGraphicTakesTheClickAndGroupsCanLetItThrough) {
    Tap({150, 130});
    EXPECT_TRUE(clicks.empty()) << "the overlay lies on top of the menu";

    auto* group = overlay->AddComponent<CanvasGroup>();
    // The overlay stays visible and active, but hits now fall through to what lies beneath it.
    group->blocksRaycasts = false;
    Tap({150, 130});  // lands on the play button's label, which passes it to the button
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    group->blocksRaycasts = true;
    // Close spans (120, 110) to (170, 160), so the same tap at (150, 130) lands on it. As a child
    // of the overlay it is above the overlay's own graphic.
    ButtonAt("Close", overlay, {120, 110}, {50, 50}, &clicks);
    Tap({150, 130});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Close"}));

    overlay->SetActive(false);
    Tap({150, 330});
    EXPECT_EQ(clicks.back(), "Shop");
}

TEST_F(RoutingFixture, WidgetsThatAreNotInteractableTakeTheHitButDoNothing) {
    overlay->SetActive(false);
    // Has the same rectangle as Play. If a disabled Play let the hit through, this button would
    // log a click.
    Button* behind = ButtonAt("Behind", canvas, {100, 100}, {200, 80}, &clicks);
    behind->transform()->SetSiblingIndex(0);  // drawn first, so under the menu
    play->interactable = false;
    Tap({150, 130});
    EXPECT_TRUE(clicks.empty());

    play->interactable = true;
    // Play's own flag is on again, so what stops both buttons now is the group on their parent.
    menu->AddComponent<CanvasGroup>()->interactable = false;
    Tap({150, 130});
    Tap({150, 330});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RoutingFixture, AClickIsAReleaseOverThePressedWidget) {
    overlay->SetActive(false);
    Pointer(K::PointerDown, {150, 130});
    Frame();
    EXPECT_TRUE(play->isPressed());
    // The release falls on Shop. Play was pressed but not released over, Shop released over but
    // not pressed, so neither clicks.
    Pointer(K::PointerMove, {150, 330});
    Pointer(K::PointerUp, {150, 330});
    Frame();
    EXPECT_FALSE(play->isPressed());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RoutingFixture, AHigherCanvasIsOnTopWhateverItsAge) {
    overlay->SetActive(false);
    GameObject* late = engine.CreateObject("Popup");
    late->AddComponent<Canvas>()->sortOrder = 5;
    ButtonAt("PopupBtn", late, {100, 100}, {200, 80}, &clicks);
    Tap({150, 130});
    EXPECT_EQ(clicks, std::vector<std::string>{"PopupBtn"});
    // The order is read anew for later taps: at -1 the popup drops beneath the main canvas and
    // Play is reachable again.
    late->GetComponent<Canvas>()->sortOrder = -1;
    Tap({150, 130});
    EXPECT_EQ(clicks.back(), "Play");
}

TEST_F(RoutingFixture, ScriptedClicksReachTheSameHandlers) {
    overlay->SetActive(false);
    EXPECT_TRUE(ui->Click("Canvas/Menu/Play"));
    EXPECT_TRUE(ui->Click("Menu/Shop"));              // a page under the canvas object
    EXPECT_TRUE(ui->Click("Canvas/Menu/Play/Text"));  // a child passes it up to its button
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Shop", "Play"}));

    // Through the input file, delivered when its time comes.
    std::string error;
    // Due at 0.05 s: two frames must leave the log at three entries, and the third delivers the
    // click.
    ASSERT_TRUE(input->SetScript(InputScript::Parse(R"({"t":0.05,"click":"Menu/Shop"})", "s.jsonl"), error));
    Frame();
    Frame();
    EXPECT_EQ(clicks.size(), 3u);
    Frame();
    EXPECT_EQ(clicks.back(), "Shop");
}

// Each case gets a fresh world with the overlay hidden, breaks one thing through setUp, then
// expects the click to fail, give its reason through the out parameter, log a warning with path
// and reason, and reach no handler.
TEST(ScriptedClick, IsRefusedWithAReasonWhenTheWidgetCannotBeClicked) {
    struct Case {
        const char* path;
        std::function<void(MenuWorld&)> setUp;
        const char* reason;
    } cases[] = {
        {"Canvas/Menu/Buy", [](MenuWorld&) {}, "no object at that path"},
        {"Canvas/Menu/Play", [](MenuWorld& w) { w.play->gameObject()->SetActive(false); }, "the object is inactive"},
        {"Canvas/Menu/Play", [](MenuWorld& w) { w.menu->SetActive(false); }, "the object is inactive"},
        {"Canvas/Menu/Play", [](MenuWorld& w) { w.play->interactable = false; }, "the object is not interactable"},
        {"Canvas/Menu/Play", [](MenuWorld& w) { w.menu->AddComponent<CanvasGroup>()->interactable = false; },
         "the object is not interactable"},
        {"Canvas/Menu/Play", [](MenuWorld& w) { w.menu->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "the object is not interactable"},
        {"Canvas/Menu/Play", [](MenuWorld& w) { w.menu->AddComponent<UIPanelAnim>()->Hide(); },
         "the object is not interactable"},  // a panel on its way out
        {"Canvas/Overlay", [](MenuWorld& w) { w.overlay->SetActive(true); }, "there is nothing to click on it"},
    };
    for (const Case& c : cases) {
        MenuWorld w;
        w.overlay->SetActive(false);
        // Runs after the overlay is hidden, so the last case can switch it on again; otherwise its
        // reason would be that the object is inactive.
        c.setUp(w);
        std::string why;
        EXPECT_FALSE(w.ui->Click(c.path, &why)) << c.reason;
        EXPECT_EQ(why, c.reason);
        ASSERT_FALSE(w.warnings.empty());
        EXPECT_NE(w.warnings.back().find(std::string("scripted click \"") + c.path + "\" refused: " + c.reason),
                  std::string::npos)
            << w.warnings.back();
        EXPECT_TRUE(w.clicks.empty()) << c.reason;
    }
}

TEST_F(RoutingFixture, DraggingAListCancelsTheClickOfTheButtonUnderTheFinger) {
    overlay->SetActive(false);
    GameObject* view = Widget("List", canvas, {1000, 100}, {300, 300});
    auto* sv = view->AddComponent<ScrollView>();
    // Without inertia the content rests where the finger leaves it, so the offsets below can be
    // compared exactly.
    sv->inertia = false;
    // 900 high in a viewport of 300, so it can scroll by 600. Item5 starts at canvas y 100 + 650 =
    // 750, well below the viewport's bottom edge at 400.
    GameObject* content = Widget("Content", view, {0, 0}, {300, 900}, false);
    sv->content = content->GetComponent<RectTransform>();
    ButtonAt("Item0", content, {0, 0}, {300, 100}, &clicks);
    ButtonAt("Item5", content, {0, 650}, {300, 100}, &clicks);
    Frame();

    Tap({1100, 800});  // Item5 lies below the viewport: clipped, not clickable
    EXPECT_TRUE(clicks.empty());

    Pointer(K::PointerDown, {1100, 350});
    Pointer(K::PointerMove, {1100, 250});
    Pointer(K::PointerMove, {1100, 50});
    // The finger went from y 350 to 50, which moves the content by -300.
    Pointer(K::PointerUp, {1100, 50});
    Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(content->GetComponent<RectTransform>()->anchoredPosition, Vec2(0, -300));

    Pointer(K::PointerDown, {1100, 100});
    // A drag of 2100 upwards would give -2400, but the offset stops at 300 - 900 = -600, where the
    // normalized position is 1.
    Pointer(K::PointerMove, {1100, -2000});  // cannot be dragged past the end
    Pointer(K::PointerUp, {1100, -2000});
    Frame();
    EXPECT_EQ(content->GetComponent<RectTransform>()->anchoredPosition, Vec2(0, -600));
    EXPECT_FLOAT_EQ(sv->normalizedPosition().y, 1);

    // At offset -600 Item5 covers y 150 to 250, so this tap is on it.
    Tap({1100, 200});  // Item5 has scrolled into view
    EXPECT_EQ(clicks, std::vector<std::string>{"Item5"});

    // One notch moves the content by 60: from -600 to -540.
    input->Queue({K::Wheel, "", 1, {1100, 200}, 0});  // one notch back up
    Frame();
    EXPECT_EQ(content->GetComponent<RectTransform>()->anchoredPosition, Vec2(0, -540));
}

// A finger down and up within one frame (a quick tap, a slow frame) clicks a button and
// presses the on-screen jump button for a frame, as the same tap over two frames does.
TEST(TouchTap, ClicksAndPressesWhetherItsReleaseComesInTheSameFrameOrTheNext) {
    struct Case {
        const char* what;
        bool sameFrame;
        bool scripted;
    } cases[] = {{"same frame", true, false},
                 {"next frame", false, false},
                 {"scripted, same frame", true, true},
                 {"scripted, next frame", false, true}};
    for (const Case& c : cases) {
        MenuWorld w;
        w.overlay->SetActive(false);
        w.Widget("Jump", w.canvas, {1600, 800}, {200, 200})->AddComponent<VirtualButton>();
        // Where the finger is to be lifted, if the release belongs to the frame after the press.
        std::optional<Vec2> upNext;
        auto tap = [&](Vec2 at, double t) {
            if (c.scripted) {
                std::string text;
                // Writes one JSON line for the press and one for the release. The gap of 0.02 s is
                // a little longer than a frame of 1/60 s: a press at 0.025 s falls in the second
                // frame, its release at 0.045 s in the third.
                for (auto [kind, when] : {std::pair{"down", t}, {"up", c.sameFrame ? t : t + 0.02}})
                    text += "{\"t\":" + std::to_string(when) + ",\"pointer\":\"" + kind +
                            "\",\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) + "}\n";
                std::string error;
                ASSERT_TRUE(w.input->SetScript(InputScript::Parse(text, "tap.jsonl"), error)) << error;
            } else {
                w.Pointer(K::PointerDown, at);
                if (c.sameFrame)
                    w.Pointer(K::PointerUp, at);
                else
                    upNext = at;
            }
        };
        // Queues the pending release after the frame that handled the press, so that the next
        // frame receives it.
        auto frame = [&] {
            w.Frame();
            if (upNext) w.Pointer(K::PointerUp, *upNext);
            upNext.reset();
        };
        w.Frame();  // frame 1 lays the canvas out
        tap({150, 130}, 1.5 / 60);
        frame();
        frame();
        EXPECT_EQ(w.clicks, std::vector<std::string>{"Play"}) << c.what;

        // Three frames have run by now, so 3.5/60 s falls within the fourth, the first one
        // recorded below.
        tap({1700, 900}, 3.5 / 60);
        // One entry per frame. Even with press and release in the same frame, the button must read
        // as held and down for one frame and report its release in the next; otherwise game code
        // polling once a frame would miss the tap.
        std::vector<std::string> seen;
        for (int f = 0; f < 3; ++f) {
            frame();
            Input& in = *w.input;
            seen.push_back(std::string(in.GetButton("Jump") ? "held" : "-") +
                           (in.GetButtonDown("Jump") ? " down" : "") + (in.GetButtonUp("Jump") ? " up" : ""));
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"held down", "- up", "-"})) << c.what;
    }
}

}  // namespace
