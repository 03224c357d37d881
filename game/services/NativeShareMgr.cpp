/*
 * Builds an invitation from the scene-set text, the game's name and its store page, and hands it
 * to the device's sharing service; ShareLink only supplies Share with that text and the subject.
 */
#include "game/services/NativeShareMgr.hpp"

#include "engine/core/Trace.hpp"
#include "engine/run/RunContext.hpp"
#include "game/services/SDK.hpp"
#include "game/services/ServiceSettings.hpp"

namespace pk {

PK_REGISTER_COMPONENT(NativeShareMgr, [](TypeBuilder<NativeShareMgr>& t) {
    t.Field("subject", &NativeShareMgr::subject).Field("textShare", &NativeShareMgr::textShare);
});

std::string NativeShareMgr::InvitationText() const {
    const ServiceSettings& s = ServiceSettings::Current();
    // The game's own name from its record, so the invitation names this game.
    std::string name = s.AndroidApiInfor.AppName.empty() ? "Pebble Knight" : s.AndroidApiInfor.AppName;
    // textShare is joined with no separator, so it has to end in its own space or line break.
    return textShare + "Play game " + name + " Online with me: " + SDK::AppPageFor(s.applicationId, s.storeWebAddress);
}

void NativeShareMgr::ShareLink() { Share(InvitationText(), subject); }

void NativeShareMgr::Share(const std::string& text, const std::string& title) {
    Trace::Current().Emit("share", {{"text", text}});
    RunContext* run = RunContext::Current();
    // A missing run and a refused share end in the same warning; the caller gets no result.
    if (!run || !run->devices().sharing->Share({title, text, ""})) Log::Warning("the invitation could not be shared");
}

}  // namespace pk
