/*
 * Chooses the loading screen's text once, in Start, so the destination and current level must be
 * settled before then.
 */
#include "game/level/TextMeshLevel.hpp"

#include "engine/render/TextMesh.hpp"
#include "engine/ui/Localization.hpp"
#include "game/core/GameData.hpp"
#include "game/core/LoadingSceneManager.hpp"
#include "game/core/TalvorSceneManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TextMeshLevel, [](TypeBuilder<TextMeshLevel>& t) { t.Field("text", &TextMeshLevel::text); });

void TextMeshLevel::Start() {
    // A linked text wins over the object's own TextMesh; with neither, nothing is written.
    TextMesh* m = text ? text.Get() : GetComponent<TextMesh>();
    if (!m) return;
    m->text = GameTool::LoadingSceneManager::LoadsHome() ? Localization::Get("HOME")
                                                         : TalvorSceneManager::Instance()->GetLevelName();
}

}  // namespace pk
