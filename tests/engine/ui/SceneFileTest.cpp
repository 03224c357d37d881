/*
 * Loads a whole UI page from scene JSON and drives it with scripted clicks, checks that a bad
 * field is reported by name, and checks how the system's language is chosen. WriteScene turns the
 * JSON text into a file for LoadNow, after which the tests find the widgets by name and read their
 * components. The page test then follows one path through loading, input, the hide animation and
 * drawing, so its steps depend on one another.
 */
#include <SDL.h>

#include <fstream>

#include "BuildPaths.hpp"
#include "UiTestSupport.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Localization.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIPanelAnim.hpp"

using namespace pk;

namespace {

// Returns the path to hand to LoadNow. The stream is a temporary, closed before the return, so the
// loader sees the full text; a second call with the same name replaces the file.
std::string WriteScene(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + name + ".json";
    std::ofstream(path) << text;
    return path;
}

// A pause page as a scene file would hold it.
const char* kPausePage = R"({"name": "PauseTest", "objects": [
  {"id": "page", "name": "PausePage", "components": [
     {"type": "Canvas", "sortOrder": 2},
     {"type": "UIPanelAnim", "showClip": "Pop", "hideClip": "Fade", "hideDuration": 0.1}],
   "children": [
     {"id": "bg", "name": "Background", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        {"type": "Image", "sprite": "ui/panel", "imageType": "Sliced", "color": "#000000c0"}]},
     {"id": "resume", "name": "ResumeBtn", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -100], "size": [300, 100]},
        {"type": "Image", "sprite": "ui/button"},
        {"type": "Button", "pressedScale": 0.9}],
      "children": [
        {"name": "Text", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
           {"type": "Label", "term": "Resume", "fontSize": 48, "alignment": "MiddleCenter", "bold": true}]}]},
     {"id": "music", "name": "MusicToggle", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 50], "size": [80, 80]},
        {"type": "Image"},
        {"type": "Toggle", "isOn": false, "graphic": {"ref": "musicCheck"}}],
      "children": [
        {"id": "musicCheck", "name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
     {"id": "ring", "name": "Ring", "components": [
        {"type": "RectTransform", "size": [120, 120]},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25}]},
     {"name": "Volume", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 200], "size": [400, 30]},
        {"type": "Image"},
        {"type": "Slider", "maxValue": 4, "value": 2, "wholeNumbers": true, "fillRect": {"ref": "fill"}}],
      "children": [{"id": "fill", "name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
   ]}]})";

struct SceneFixture : ::testing::Test, test::UiWorld {};

TEST_F(SceneFixture, AUiPageLoadsFromAFileAndAnswersScriptedClicks) {
    std::string error;
    ASSERT_TRUE(engine.scenes().LoadNow(WriteScene("pause_page", kPausePage), &error)) << error;
    GameObject* page = engine.Find("PausePage");
    ASSERT_NE(page, nullptr);
    auto* resume = page->transform()->Find("ResumeBtn")->gameObject()->GetComponent<Button>();
    int resumed = 0;
    // The handler hides the page, as a real resume button would; this is what makes the third
    // scripted click come too late.
    resume->onClick.AddListener([&] {
        ++resumed;
        page->GetComponent<UIPanelAnim>()->Hide();
    });
    auto* toggle = page->transform()->Find("MusicToggle")->gameObject()->GetComponent<Toggle>();
    // The check image is named by id in the file and is a child of the toggle that refers to it,
    // so the reference has to be resolved for this pointer to be set. With isOn false it is shown
    // at alpha 0.
    EXPECT_EQ(toggle->checkGraphic->shownAlpha(), 0);
    // The file gives value 2 with a maximum of 4, hence one half.
    EXPECT_FLOAT_EQ(page->transform()->Find("Volume")->gameObject()->GetComponent<Slider>()->normalizedValue(), 0.5f);

    // The click at 0.2 s lands on the label, goes up to the button and starts a hide of 0.1 s. The
    // one at 0.25 s falls inside that fade and must be refused.
    ASSERT_TRUE(input->SetScript(InputScript::Parse(R"({"t":0.1,"click":"PausePage/MusicToggle"}
{"t":0.2,"click":"PausePage/ResumeBtn/Text"}
{"t":0.25,"click":"PausePage/ResumeBtn"}
)",
                                                    "pause.jsonl"),
                                 error))
        << error;
    // Game time stands still, as on a pause page; the script's times and the hide animation must
    // advance all the same.
    engine.clock().timeScale = 0;
    // 30 frames are 0.5 s, well past the end of the fade at about 0.3 s.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(toggle->checkGraphic->shownAlpha(), 1);
    EXPECT_EQ(resumed, 1);  // the second click came while the page was fading out
    // The page is switched off once its hide animation is over.
    EXPECT_FALSE(page->activeSelf());
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("not interactable"), std::string::npos) << warnings.back();

    // Brings the page back without an animation, so that Submit draws it in full.
    page->GetComponent<UIPanelAnim>()->ShowImmediate();
    DrawList list;
    ui->Submit(list);
    ASSERT_GE(list.ui.size(), 4u);
    // Items come in tree order: the background stretched over the canvas, the button's image, then
    // its label. The sort layer is the page canvas's sortOrder from the file.
    EXPECT_EQ(list.ui[0].size, Vec2(1920, 1080));
    EXPECT_EQ(list.ui[0].sortLayer, 2);
    EXPECT_EQ(list.ui[2].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.ui[2].text, "Resume");
    // The label has size 0 with anchors stretched over its parent, so its box is the button's 300
    // x 100.
    EXPECT_EQ(list.ui[2].boxSize, Vec2(300, 100));
    // Looked up by its fill method, so the test does not depend on how many items come before it.
    const DrawItem* ring = nullptr;
    for (auto& d : list.ui)
        if (d.fill == FillMethod::Radial360) ring = &d;
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.25f);
}

TEST_F(SceneFixture, ABadWidgetFieldFailsTheLoadNamingIt) {
    std::string bad = kPausePage;
    // 11 is the length of "Radial360" with its two quotes; a different count would damage the JSON
    // around it and test another error.
    bad.replace(bad.find("\"Radial360\""), 11, "\"Circle\"");
    std::string error;
    EXPECT_FALSE(engine.scenes().LoadNow(WriteScene("bad_page", bad), &error));
    // The message must name both the field and the value, so that whoever edits the scene can find
    // the mistake.
    EXPECT_NE(error.find("fillMethod"), std::string::npos) << error;
    EXPECT_NE(error.find("Circle"), std::string::npos) << error;
}

TEST(SystemLanguage, FollowsThePreferredLocaleWithEnglishAsFallback) {
    // There is no fixture here, so the test clears the static language state itself, before and
    // after.
    Localization::Reset();
    Localization::SetDirectory(std::string(PK_CONTENT_DIR) + "/i18n");
    // The hint takes the place of the machine's own locale, which makes the result the same
    // everywhere.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "vi_VN");
    EXPECT_EQ(Localization::SystemLanguage(), "vi");
    Localization::UseSystemLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "vi");
    // Read from the shipped Vietnamese table, which shows that the table was loaded and not just
    // the code set.
    EXPECT_EQ(Localization::Get("Play"), "Chơi");
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "tlh_KL");  // no table for it
    Localization::UseSystemLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    // SDL hints hold for the whole process; left in place, this one would reach later tests.
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
    Localization::Reset();
}

}  // namespace
