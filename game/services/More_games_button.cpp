/*
 * Wires a button to the store search: a tap plays the click sound, builds the address from the
 * publisher and the configured store scheme, and hands it to UrlOpener.
 */
#include "game/services/More_games_button.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/UrlOpener.hpp"
#include "game/services/UrlSafety.hpp"

namespace pk {

PK_REGISTER_COMPONENT(More_games_button, [](TypeBuilder<More_games_button>& t) {
    t.Field("publisher", &More_games_button::publisher).Field("button", &More_games_button::button);
});

void More_games_button::Awake() {
    // A button set in the scene data wins; with neither that nor one on this object, nothing is
    // wired.
    if (!button) button = Ref<Button>(GetComponent<Button>());
    if (Button* b = button.Get()) b->onClick.AddListener([this] { moregames(); });
}

std::string More_games_button::Address() const {
    // The whole query is encoded: a publisher name with a blank, '&' or '#' stays one value.
    return ServiceSettings::Current().storeScheme + "://search?q=" + UrlSafety::EncodeQueryValue("pub:" + publisher);
}

void More_games_button::moregames() {
    GameTool::AudioManager::Instance()->Shot("button");
    UrlOpener::OpenStorePage(Address());
}

}  // namespace pk
