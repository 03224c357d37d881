/*
 * Turns a press on a button into a sound and a request to open a store page, whose address is
 * built at the moment of the press from the current settings.
 */
#include "game/services/UpdateGames.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/UrlOpener.hpp"
#include "game/services/UrlSafety.hpp"

namespace pk {

PK_REGISTER_COMPONENT(UpdateGames, [](TypeBuilder<UpdateGames>& t) {
    t.Field("androidPackage", &UpdateGames::androidPackage).Field("button", &UpdateGames::button);
});

void UpdateGames::Awake() {
    // A button set in the scene data wins over the one on this object; with neither, no listener
    // is added.
    if (!button) button = Ref<Button>(GetComponent<Button>());
    if (Button* b = button.Get()) b->onClick.AddListener([this] { OnPressMoreGameButton(); });
}

std::string UpdateGames::Address() const {
    const ServiceSettings& s = ServiceSettings::Current();
    const std::string& id = androidPackage.empty() ? s.applicationId : androidPackage;
    return s.storeScheme + "://details?id=" + UrlSafety::EncodeQueryValue(id);
}

void UpdateGames::OnPressMoreGameButton() {
    GameTool::AudioManager::Instance()->Shot("button");
    UrlOpener::OpenStorePage(Address());
}

}  // namespace pk
