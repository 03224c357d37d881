/*
 * Writes the name of the level after the current one into a TextMesh at start.
 */
#include "game/level/TextEnd.hpp"

#include "engine/render/TextMesh.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TalvorSceneManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TextEnd, [](TypeBuilder<TextEnd>& t) { t.Field("text", &TextEnd::text); });

void TextEnd::Start() {
    auto* tsm = TalvorSceneManager::Instance();
    int next = GameData::CurrentLevel() + 1;
    // With 20 levels, current index 19 gives 20, which wraps to 0.
    if (next >= tsm->LevelCount()) next = 0;
    TextMesh* m = text ? text.Get() : GetComponent<TextMesh>();
    if (m) m->text = tsm->GetLevelName(next);
}

}  // namespace pk
