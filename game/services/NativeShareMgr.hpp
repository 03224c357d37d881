#pragma once
#include <string>

#include "game/core/SceneSingleton.hpp"

namespace pk {

class Button;

// Inviting friends: the invitation with the game's store page, or a screenshot with a line
// of text, through the system's share sheet (on the desktop: the clipboard, with a toast,
// and the mail handler where there is one).
class NativeShareMgr : public SceneSingleton<NativeShareMgr> {
public:
    std::string subject;    // the share sheet's title
    std::string textShare;  // put in front of the invitation
    std::string ScreenshotName = "screenshot.png";
    // How long a screenshot is waited for before the share is given up.
    float screenshotWaitSeconds = 5;
    Ref<Button> shareBtn;  // optional: a button that shares the invitation

    static constexpr const char* kCopiedToast = "Link copied to the clipboard";

    void OnAwake() override;
    void OnDisable() override;

    void ShareLink();
    void Share(const std::string& text, const std::string& subject);
    void ShareScreenShot();
    void ShareScreenshotWithText(const std::string& text, const std::string& subject, const std::string& url);
    // The invitation as ShareLink sends it: textShare, a sentence naming the game, its store page.
    std::string InvitationText() const;
    // "Play game <name> Online with me": the game's name from its record.
    static std::string Invitation();
    // Whether a screenshot share is waiting for its picture.
    bool sharingScreenshot() const { return shotPending_; }

private:
    Routine ScreenshotRoutine(std::string path, std::string text, std::string subject);
    bool shotPending_ = false;
    bool shotDone_ = false;
    bool shotOk_ = false;
    unsigned shotSerial_ = 0;
    double shotDeadline_ = 0;
};

}  // namespace pk
