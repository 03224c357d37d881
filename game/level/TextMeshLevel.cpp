/*
 * Writes the name returned by TalvorSceneManager into the linked TextMesh at start, or into one on
 * its own object without a link.
 */
#include "game/level/TextMeshLevel.hpp"

#include "engine/render/TextMesh.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TalvorSceneManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TextMeshLevel, [](TypeBuilder<TextMeshLevel>& t) { t.Field("text", &TextMeshLevel::text); });

void TextMeshLevel::Start() {
    TextMesh* m = text ? text.Get() : GetComponent<TextMesh>();
    if (m) m->text = TalvorSceneManager::Instance()->GetLevelName();
}

}  // namespace pk
