/*
 * Sets the class-wide score to zero at start, then keeps it from going below zero and displays it
 * each frame.
 */
#include "game/level/ScoreManager.hpp"

#include "engine/ui/Label.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ScoreManager, [](TypeBuilder<ScoreManager>& t) { t.Field("text", &ScoreManager::text); });

void ScoreManager::Start() { score = 0; }

void ScoreManager::Update() {
    if (score < 0) score = 0;
    if (Label* l = text.Get()) l->SetText(std::to_string(score));
}

}  // namespace pk
