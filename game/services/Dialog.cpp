/*
 * Shows one shared message box with one or two buttons. Instance finds or makes the dialog,
 * OpenDialog stores the texts and actions, and Show writes them to the widgets and activates the
 * object. A button press closes the dialog and then runs its action. Nothing is queued: opening it
 * again while it is open replaces the texts and actions, and the replaced actions are not run.
 */
#include "game/services/Dialog.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/services/ServiceUi.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Dialog, [](TypeBuilder<Dialog>& t) {
    t.Field("tileText", &Dialog::tileText)
        .Field("messageText", &Dialog::messageText)
        .Field("noText", &Dialog::noText)
        .Field("yesText", &Dialog::yesText)
        .Field("yesObj", &Dialog::yesObj)
        .Field("noObj", &Dialog::noObj);
});

namespace {
// Instance tests this reference for null on each call, and looks for or builds a dialog again when
// it is.
Ref<Dialog> g_dialog;
}

// Tries the remembered dialog, then one already present, then the prefab, then the built-in
// layout. Only a dialog made here is hidden and kept across scene loads; one that was found is
// left as it is.
Dialog* Dialog::Instance() {
    if (Dialog* d = g_dialog.Get()) return d;
    Engine& e = Engine::Current();
    Dialog* d = e.FindObjectOfType<Dialog>(true);
    if (!d) {
        GameObject* go = nullptr;
        if (e.scenes().HasPrefab("Dialog")) {
            go = e.Instantiate("Dialog", {});
            d = go ? go->GetComponent<Dialog>() : nullptr;
            if (go && !d) {
                Log::Error("prefab Dialog has no Dialog component; using the built-in dialog");
                // The instance is of no use without the component. d is still null, so the
                // built-in branch below runs.
                e.Destroy(go);
            }
        }
        if (!d) {
            go = ServiceUi::MakeCanvas("Dialog", 950);
            d = go->AddComponent<Dialog>();
            d->Build();
        }
        e.DontDestroyOnLoad(d->gameObject());
        d->gameObject()->SetActive(false);
    }
    g_dialog = Ref<Dialog>(d);
    return d;
}

// Builds the fallback layout and fills the same references that Show and the buttons rely on.
void Dialog::Build() {
    GameObject* root = gameObject();
    Image* shade = ServiceUi::MakePanel(root, "Shade", Color{0, 0, 0, 0.6f});
    Image* box =
        ServiceUi::MakePanel(shade->gameObject(), "Box", Color{0.12f, 0.14f, 0.22f, 1}, {0.5f, 0.5f}, {1000, 560});
    GameObject* b = box->gameObject();
    tileText = ServiceUi::MakeLabel(b, "Title", "", 64, {0.5f, 0.15f}, {900, 100});
    messageText = ServiceUi::MakeLabel(b, "Message", "", 40, {0.5f, 0.45f}, {900, 200});
    Button* yesBtn = ServiceUi::MakeButton(b, "YesBtn", "", {0.72f, 0.82f}, {300, 110});
    Button* noBtn = ServiceUi::MakeButton(b, "NoBtn", "", {0.28f, 0.82f}, {300, 110});
    yesObj = yesBtn->gameObject();
    noObj = noBtn->gameObject();
    yesText = yesBtn->GetComponentInChildren<Label>();
    noText = noBtn->GetComponentInChildren<Label>();
    // The handlers hold a Ref instead of this, so each press checks that the dialog still exists.
    Ref<Dialog> self(this);
    yesBtn->onClick.AddListener([self] {
        if (Dialog* d = self.Get()) d->OnPressOkButton();
    });
    noBtn->onClick.AddListener([self] {
        if (Dialog* d = self.Get()) d->OnPressCancelButton();
    });
}

void Dialog::OpenDialog(const std::string& title, const std::string& message, const std::string& yes,
                        std::function<void()> ok) {
    title_ = title;
    message_ = message;
    yes_ = yes;
    // Clearing no_ here and cancelAction below keeps leftovers of an earlier two-button dialog out
    // of this one.
    no_.clear();
    okAction = std::move(ok);
    cancelAction = {};
    Show(false);
}

// The no text comes before the yes text. Both are strings, so swapped arguments would compile
// without complaint.
void Dialog::OpenDialog(const std::string& title, const std::string& message, const std::string& no,
                        const std::string& yes, std::function<void()> ok, std::function<void()> cancel) {
    title_ = title;
    message_ = message;
    yes_ = yes;
    no_ = no;
    okAction = std::move(ok);
    cancelAction = std::move(cancel);
    Show(true);
}

// Each reference is checked, so a dialog lacking some widget still shows the rest. The no button
// is set on every call because the previous dialog may have left it in the other state.
void Dialog::Show(bool twoButtons) {
    if (Label* l = tileText.Get()) l->SetText(title_);
    if (Label* l = messageText.Get()) l->SetText(message_);
    if (Label* l = yesText.Get()) l->SetText(yes_);
    if (Label* l = noText.Get()) l->SetText(no_);
    if (GameObject* y = yesObj.Get()) y->SetActive(true);
    if (GameObject* n = noObj.Get()) n->SetActive(twoButtons);
    gameObject()->SetActive(true);
    Trace::Current().Emit("dialog", {{"title", title_}, {"message", message_}});
    Log::Info("dialog \"" + title_ + "\": " + message_);
}

// The active flag is the only record of being open, so Show and Close cannot disagree with it.
bool Dialog::isOpen() const { return gameObject()->activeSelf(); }

void Dialog::Close() { gameObject()->SetActive(false); }

void Dialog::OnPressOkButton() {
    // Closing comes first, so a dialog opened by the action stays on screen.
    Close();
    // The action may call OpenDialog, which assigns okAction; running a copy keeps the function
    // alive until it returns.
    if (auto a = okAction) a();
}

void Dialog::OnPressCancelButton() {
    Close();
    // Copied for the same reason. The action is empty for a one-button dialog, and then the press
    // only closes.
    if (auto a = cancelAction) a();
}

}  // namespace pk
