#pragma once
#include <functional>
#include <string>

#include "game/core/SceneSingleton.hpp"

namespace pk {

class Label;

// One-line confirmations ("You Got {0} Gold"). Show may be called from any thread: the panel
// changes on the main thread, the callback runs at once on the caller's.
class ToastMgr : public SceneSingleton<ToastMgr> {
public:
    Ref<GameObject> panel;
    Ref<Label> toastText;

    static void Show(const std::string& mess, std::function<void()> callBack = {});
    void ShowNow(const std::string& mess);
};

}  // namespace pk
