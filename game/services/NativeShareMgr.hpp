#pragma once
#include <string>

#include "game/core/SceneSingleton.hpp"

namespace pk {

// Invites friends through the device's share sheet (the clipboard on the desktop).
class NativeShareMgr : public SceneSingleton<NativeShareMgr> {
public:
    std::string subject;    // the chooser's title
    std::string textShare;  // put in front of the invitation

    // The invitation: textShare, a sentence naming the game, and its store page.
    void ShareLink();
    void Share(const std::string& text, const std::string& subject);
    // The invitation's text as ShareLink sends it.
    std::string InvitationText() const;
};

}  // namespace pk
