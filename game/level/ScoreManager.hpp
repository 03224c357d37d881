#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class Label;

// The points counter bosses and bombs feed; separate from the coins of the attempt.
class ScoreManager : public Component {
public:
    Ref<Label> text;
    static inline int score = 0;
    static void AddPoints(int pointsToAdd) { score += pointsToAdd; }
    static void Reset() { score = 0; }
    void Start() override;
    void Update() override;
};

}  // namespace pk
