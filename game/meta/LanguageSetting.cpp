/*
 * Steps to another language on each button press and remembers the choice. Next starts from the
 * language after the current one, stores the first code that SetLanguage accepts, and then calls
 * Show to refresh the name label, as OnEnable also does. ApplyStored is static, so the saved
 * choice can be applied without an instance of the component.
 */
#include "game/meta/LanguageSetting.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Localization.hpp"
#include "game/core/AudioManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LanguageSetting,
                      [](TypeBuilder<LanguageSetting>& t) { t.Field("nameText", &LanguageSetting::nameText); });

void LanguageSetting::Awake() {
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { Next(); });
}

void LanguageSetting::OnEnable() { Show(); }

std::string LanguageSetting::NameOf(const std::string& code) const {
    std::ifstream f(engine().ContentPath("i18n/" + code + ".json"), std::ios::binary);
    // Parsing with exceptions turned off gives a discarded value for a missing or malformed file.
    // That value is not an object, so the language code is returned instead.
    nlohmann::json doc = nlohmann::json::parse(f, nullptr, false);
    if (doc.is_object() && doc.contains("name") && doc["name"].is_string()) return doc["name"].get<std::string>();
    return code;
}

void LanguageSetting::Show() {
    if (Label* l = nameText.Get()) l->SetText(NameOf(Localization::CurrentLanguage()));
}

void LanguageSetting::Next() {
    GameTool::AudioManager::Instance()->Shot("button");
    std::vector<std::string> all = Localization::AvailableLanguages();
    if (all.empty()) return;
    auto it = std::find(all.begin(), all.end(), Localization::CurrentLanguage());
    // A current language that is not in the list leads to index 0. Otherwise the index wraps: with
    // three languages, index 2 goes to (2 + 1) % 3 = 0.
    size_t next = it == all.end() ? 0 : (static_cast<size_t>(it - all.begin()) + 1) % all.size();
    // A table that cannot be read is passed over.
    for (size_t tried = 0; tried < all.size(); ++tried, next = (next + 1) % all.size()) {
        if (Localization::SetLanguage(all[next])) {
            Prefs::Get().SetString(kKey, all[next]);
            break;
        }
    }
    Show();
}

void LanguageSetting::ApplyStored() {
    std::string stored = Prefs::Get().GetString(kKey, "");
    if (!stored.empty() && !Localization::SetLanguage(stored))
        Log::Warning("the stored language \"" + stored + "\" has no table");
}

}  // namespace pk
