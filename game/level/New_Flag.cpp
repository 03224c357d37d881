/*
 * Picks one index from the level's theme and applies it to both the sprite and the animator
 * controller; themes other than Factory use index 0.
 */
#include "game/level/New_Flag.hpp"

#include "engine/anim/AnimatorComponent.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/SetupLevel.hpp"

namespace pk {

PK_REGISTER_COMPONENT(New_Flag, [](TypeBuilder<New_Flag>& t) {
    t.Field("sprites", &New_Flag::sprites).Field("animators", &New_Flag::animators);
});

void New_Flag::Start() {
    size_t index = SetupLevel::Instance()->typeMap == TypeMap::Factory ? 1 : 0;
    // A list that is too short leaves the existing look unchanged.
    if (index < sprites.size())
        if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetSprite(sprites[index]);
    if (index < animators.size())
        if (auto* anim = GetComponent<AnimatorComponent>()) anim->SetController(animators[index]);
}

}  // namespace pk
