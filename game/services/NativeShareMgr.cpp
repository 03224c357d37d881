#include "game/services/NativeShareMgr.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Time.hpp"
#include "engine/render/art/ImageIo.hpp"
#include "engine/run/RunContext.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/services/SDK.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServicesConfig.hpp"

namespace pk {

PK_REGISTER_COMPONENT(NativeShareMgr, [](TypeBuilder<NativeShareMgr>& t) {
    t.Field("subject", &NativeShareMgr::subject)
        .Field("textShare", &NativeShareMgr::textShare)
        .Field("ScreenshotName", &NativeShareMgr::ScreenshotName)
        .Field("screenshotWaitSeconds", &NativeShareMgr::screenshotWaitSeconds)
        .Field("shareBtn", &NativeShareMgr::shareBtn);
});

namespace {
bool CompletePngFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return IsCompletePng(bytes);
}
}  // namespace

void NativeShareMgr::OnAwake() {
    if (Button* b = shareBtn.Get())
        b->onClick.AddListener([this] {
            GameTool::AudioManager::Instance()->Shot("button");
            ShareLink();
        });
}

void NativeShareMgr::OnDisable() {
    // Its routine ended with the object: a later share must not think one is still waiting.
    shotPending_ = false;
    ++shotSerial_;
}

std::string NativeShareMgr::Invitation() {
    // The sentence names this game (its record's name), not another one.
    const std::string& name = ServiceSettings::Current().AndroidApiInfor.AppName;
    return "Play game " + (name.empty() ? std::string("Pebble Knight") : name) + " Online with me:";
}

std::string NativeShareMgr::InvitationText() const {
    const ServiceSettings& s = ServiceSettings::Current();
    return textShare + Invitation() + " " + SDK::AppPageFor(s.applicationId, s.storeWebAddress);
}

void NativeShareMgr::ShareLink() { Share(InvitationText(), subject); }

void NativeShareMgr::Share(const std::string& text, const std::string& title) {
    RunContext* run = RunContext::Current();
    if (!run) return;
    ShareOutcome out = run->devices().sharing->Share({title, text, ""});
    if (out.copied) ToastMgr::Show(kCopiedToast);
    if (!out.ok()) Log::Warning("nothing could take the invitation: no share sheet, mail handler or clipboard");
}

void NativeShareMgr::ShareScreenShot() {
    const std::string text = Invitation() + ServiceSettings::Current().applicationId;
    textShare = text;
    ShareScreenshotWithText(text, subject, "");
}

void NativeShareMgr::ShareScreenshotWithText(const std::string& text, const std::string& title,
                                             const std::string& url) {
    const std::string dir = ServicesConfig::DataDir();
    if (dir.empty()) {
        Log::Warning("no data folder: no screenshot to share");
        return;
    }
    if (shotPending_) {
        Log::Warning("a screenshot is already on its way to be shared");
        return;
    }
    const std::string path = dir + "/" + ScreenshotName;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    shotPending_ = true;
    shotDone_ = shotOk_ = false;
    const unsigned serial = ++shotSerial_;
    Ref<NativeShareMgr> self(this);
    ServicesConfig::CaptureScreen(path, [self, serial](bool ok) {
        NativeShareMgr* m = self.Get();
        if (!m || m->shotSerial_ != serial) return;
        m->shotDone_ = true;
        m->shotOk_ = ok;
    });
    StartRoutine(ScreenshotRoutine(path, url.empty() ? text : text + " " + url, title));
}

Routine NativeShareMgr::ScreenshotRoutine(std::string path, std::string text, std::string title) {
    shotDeadline_ = Time::realtimeSinceStartup() + screenshotWaitSeconds;
    co_await WaitUntil([this] { return shotDone_ || Time::realtimeSinceStartup() >= shotDeadline_; });
    shotPending_ = false;
    ++shotSerial_;  // a capture answering after the limit is not taken
    if (!shotDone_ || !shotOk_) {
        Log::Warning(std::string("the screenshot was ") + (shotDone_ ? "not written" : "not ready in time") +
                     "; nothing shared");
        co_return;
    }
    // Only a whole picture goes out: a file another writer cut short is not shared.
    if (!CompletePngFile(path)) {
        Log::Warning("the screenshot " + path + " is incomplete; nothing shared");
        co_return;
    }
    if (RunContext* run = RunContext::Current()) {
        ShareOutcome out = run->devices().sharing->Share({title, text, path});
        if (out.copied) ToastMgr::Show(kCopiedToast);
    }
}

}  // namespace pk
