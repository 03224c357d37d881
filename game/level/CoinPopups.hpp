#pragma once
#include <vector>

#include "game/core/SceneSingleton.hpp"

namespace pk {

class RectTransform;

// Shows each coin pickup as a "+N" that rises from the coin and flies to the HUD's coin
// counter, where the counter gives a small bump. The counter itself stays still: the attempt's
// coins are paid at the end of the level. Lives on the counter (its RectTransform is the
// target); the pop-ups are drawn on that counter's canvas.
class CoinPopups : public SceneSingleton<CoinPopups> {
public:
    float riseTime = 0.25f;  // game seconds rising above the coin
    float flyTime = 0.45f;   // then flying to the counter
    float rise = 60;         // reference pixels
    float fontSize = 44;
    Color color{1.0f, 0.86f, 0.25f, 1};

    // A pickup worth `amount` at a world position; nothing when no camera shows it.
    void Show(Vec2 world, int amount);
    int flying() const { return static_cast<int>(flying_.size()); }

    void Update() override;
    void OnDisable() override;

private:
    struct Popup {
        Ref<GameObject> label;
        Vec2 from;  // canvas-root local (reference pixels)
        float age = 0;
    };
    // The counter's centre in its canvas root's coordinates.
    Vec2 Target() const;
    Transform* Root() const;
    std::vector<Popup> flying_;
    float bump_ = 0;
};

}  // namespace pk
