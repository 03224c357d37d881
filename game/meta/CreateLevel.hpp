#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Label;

// Builds one section of a level map: a button per level number from start to end, laid
// along the map's trail (a wave through the section), and the clouds that cover the section
// while it is still locked.
class CreateLevel : public Component {
public:
    std::string levelButton;  // prefab of the button (with a SelectLevel)
    int start = 1, end = 30;
    Ref<GameObject> clouds;   // covers a section that is still locked
    Ref<Label> cloudText;     // optional: what the cover says
    Ref<GameObject> parent;   // where the buttons go (the map's button list); this object if unset
    Vec2 origin;              // anchored position of level `start`'s button
    float spacing = 100;      // x from one level to the next
    float waveAmplitude = 0;  // the trail's rise and fall, canvas pixels
    int wavePeriod = 4;       // levels per wave
    float zigzag = 0;         // every other level this much lower, so neighbours do not overlap
    bool createOnAwake = true;

    void Awake() override;
    void OnEnable() override;
    void Create();
    void SetCloud();
    // Where level n's button sits.
    Vec2 PositionOf(int n) const;

private:
    static void KeepInOrder(Transform* button, int n);
};

}  // namespace pk
