#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/panels/ItemLevel.hpp"
#include "game/services/AnalyticsParameter.hpp"

namespace pk {

class Image;

// The end panel's bar over the current group of levels, and the one place that moves
// CurrentLevel on after a win (and records maxReachedLevel).
class LevelProgressManager : public SceneSingleton<LevelProgressManager> {
public:
    int currentLevel = 0;  // the level just played
    std::vector<Ref<ItemLevel>> itemLevel;
    Ref<Image> slider;  // a horizontally filled image
    Vec2 normalSize{56, 56};
    Vec2 specialSize{84, 84};
    std::string selectedImage = "ui/dot_done";  // background of reached slots
    std::string normalImage = "ui/dot_empty";   // background of the others
    std::string emptyIcon;                      // icon of slots past the last level
    AnalyticsParams details;

    struct Group {
        int start = 0;     // catalogue index of the first slot
        int count = 0;     // slots holding a level
        int position = 0;  // slot of the played level
    };
    // The group of `level` for n slots in a catalogue of `levels` entries.
    static Group GroupOf(int level, int n, int levels);
    // The bar's fill with the played level at slot p of n (clamped to 0..1).
    static float Fill(int p, int n);

    bool advanced() const { return advanced_; }

    void OnEnable() override;
    void Start() override;

private:
    void Advance(bool won);
    Routine AnimateFill(float from, float to);
    bool captured_ = false;
    bool advanced_ = false;
};

}  // namespace pk
