/*
 * Writes a heading made from the active scene's name whenever the component is enabled.
 */
#include "game/level/TexLevel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Label.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TexLevel, [](TypeBuilder<TexLevel>& t) { t.Field("text", &TexLevel::text); });

// Drops six characters, the length of "Level_"; a name no longer than that leaves "LEVEL " alone.
std::string TexLevel::Title(const std::string& sceneName) {
    return "LEVEL " + (sceneName.size() > 6 ? sceneName.substr(6) : std::string());
}

void TexLevel::OnEnable() {
    level = engine().scenes().activeScene().name;
    Label* l = text.Get();
    if (!l) l = GetComponent<Label>();
    if (l) l->SetText(Title(level));
}

}  // namespace pk
