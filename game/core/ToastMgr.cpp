/*
 * Shows a short message on a panel and records it in the trace. Show queues the work on the
 * engine's dispatcher, and ShowNow carries it out.
 */
#include "game/core/ToastMgr.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/ui/Label.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ToastMgr, [](TypeBuilder<ToastMgr>& t) {
    t.Field("panel", &ToastMgr::panel).Field("toastText", &ToastMgr::toastText);
});

void ToastMgr::Show(const std::string& mess, std::function<void()> callBack) {
    // The text is captured by copy because the caller's string may be gone when this runs.
    Engine::Current().dispatcher().Enqueue([mess] { ToastMgr::Instance()->ShowNow(mess); });
    Log::Debug("------- Call Toast");
    if (callBack) callBack();
}

void ToastMgr::ShowNow(const std::string& mess) {
    Trace::Current().Emit("toast", {{"text", mess}});
    if (GameObject* p = panel.Get()) p->SetActive(true);
    if (Label* l = toastText.Get()) l->SetText(mess);
}

}  // namespace pk
