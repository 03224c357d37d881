#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Label;

// The small confirmation box of the start-up checks ("OUT OF DATE", "UPDATE"). Made on first
// use as a persistent object (from content/prefabs/Dialog.json when there is one, else
// built in code) and kept for the run; closing it hides it.
class Dialog : public Component {
public:
    Ref<Label> tileText;
    Ref<Label> messageText;
    Ref<Label> noText;
    Ref<Label> yesText;
    Ref<GameObject> yesObj;
    Ref<GameObject> noObj;
    std::function<void()> okAction;
    std::function<void()> cancelAction;

    static Dialog* Instance();

    // One button: title, message and the yes label; the no button is hidden.
    void OpenDialog(const std::string& title, const std::string& message, const std::string& yes,
                    std::function<void()> okAction);
    // Two buttons.
    void OpenDialog(const std::string& title, const std::string& message, const std::string& no, const std::string& yes,
                    std::function<void()> okAction, std::function<void()> cancelAction);
    void OnPressOkButton();
    void OnPressCancelButton();
    void OnPressCloseButton() { OnPressCancelButton(); }

    // What is shown now (the labels may be absent in a scene without UI).
    bool isOpen() const;
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::string& yes() const { return yes_; }
    const std::string& no() const { return no_; }

private:
    void Build();
    void Show(bool twoButtons);
    void Close();
    std::string title_, message_, yes_, no_;
};

}  // namespace pk
