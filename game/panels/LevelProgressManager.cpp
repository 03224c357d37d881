#include "game/panels/LevelProgressManager.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameData.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/RUVOAnalytic.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LevelProgressManager, [](TypeBuilder<LevelProgressManager>& t) {
    t.Field("currentLevel", &LevelProgressManager::currentLevel)
        .Field("itemLevel", &LevelProgressManager::itemLevel)
        .Field("slider", &LevelProgressManager::slider)
        .Field("normalSize", &LevelProgressManager::normalSize)
        .Field("specialSize", &LevelProgressManager::specialSize)
        .Field("selectedImage", &LevelProgressManager::selectedImage)
        .Field("normalImage", &LevelProgressManager::normalImage)
        .Field("emptyIcon", &LevelProgressManager::emptyIcon);
});

using namespace RUVOPlugins;

// With 5 slots and 12 levels, level 11 gives start 10, count 2 and position 1, so the last three
// slots hold no level. With no slots the group stays all zero, which also avoids dividing by n.
LevelProgressManager::Group LevelProgressManager::GroupOf(int level, int n, int levels) {
    Group g;
    if (n <= 0) return g;
    level = std::clamp(level, 0, std::max(levels, 0));
    g.start = level / n * n;
    g.count = std::max(0, std::min(g.start + n, levels) - g.start);
    g.position = level % n;
    return g;
}

float LevelProgressManager::Fill(int p, int n) {
    // A bar of one slot has no span to fill: it is full once its level is reached.
    if (n <= 1) return p >= 0 ? 1.0f : 0.0f;
    // With 5 slots, slot 0 gives 0, slot 2 gives 0.5 and slot 4 gives 1. Slot -1, which OnEnable
    // asks for when the first slot was played, clamps to 0.
    return std::clamp(static_cast<float>(p) / static_cast<float>(n - 1), 0.0f, 1.0f);
}

void LevelProgressManager::OnEnable() {
    // The played level is read once: a reopened page must not show the level the win moved on to.
    if (!captured_) {
        captured_ = true;
        currentLevel = PlayedLevel::Get();
    }
    TalvorSceneManager* tsm = TalvorSceneManager::Instance();
    int n = static_cast<int>(itemLevel.size());
    Group g = GroupOf(currentLevel, n, tsm->LevelCount());
    for (int i = 0; i < n; ++i) {
        ItemLevel* item = itemLevel[static_cast<size_t>(i)].Get();
        if (!item) continue;
        const LevelProgress* entry = i < g.count ? tsm->Entry(g.start + i) : nullptr;
        if (entry) {
            Vec2 size = entry->levelType == LevelType::Boss ? specialSize : normalSize;
            item->SetSizeIcon(size.x, size.y, entry->iconLevel);
            item->SetNumber(g.start + i + 1);
        } else {
            item->SetSizeIcon(normalSize.x, normalSize.y, emptyIcon);
            item->SetNumber(0);
        }
        bool reached = entry && i <= g.position;
        item->SetBackGroundLevel(reached ? selectedImage : normalImage);
        item->SetReached(reached);
    }
    Image* bar = slider.Get();
    if (!bar) return;
    float before = Fill(g.position - 1, n), after = Fill(g.position, n);
    bar->fillAmount = before;
    if (LevelManager::Instance()->isGameFailed)
        bar->fillAmount = after;
    else
        StartRoutine(AnimateFill(before, after));
}

// Forty waits of 0.02 real seconds make the growth last about 0.8 s, whatever the time scale. When
// both ends are equal, the step is 0 and the loop is skipped. The slider is looked up again after
// each wait because it may be gone by then.
Routine LevelProgressManager::AnimateFill(float from, float to) {
    float step = (to - from) / 40;
    Image* bar = slider.Get();
    for (int i = 1; i <= 40 && step > 0; ++i) {
        co_await WaitRealSeconds(0.02f);
        if ((bar = slider.Get())) bar->fillAmount = from + step * static_cast<float>(i);
    }
    co_await WaitRealSeconds(2);
    if ((bar = slider.Get())) bar->fillAmount = to;
}

void LevelProgressManager::Start() {
    if (advanced_) return;
    advanced_ = true;
    Advance(!LevelManager::Instance()->isGameFailed);
}

void LevelProgressManager::Advance(bool won) {
    const int played = PlayedLevel::Get();
    details = RUVOAnalytic::CreateDetailParameters({"gd_level", "gd_live"}, {played + 1, GameData::Lives()});
    if (!won) {
        RUVOAnalytic::g_gamePlayed_Lose(GameType::Campain, played + 1, GameData::maxReachedLevel(), details);
        return;
    }
    if (!PlayedLevel::IsCurrent()) {
        // An earlier (or other) level replayed from a level map: the win counts, the
        // player's progress stays where it was.
        RUVOAnalytic::g_gamePlayed_Win(GameType::Campain, played + 1, GameData::maxReachedLevel(), details);
        return;
    }
    int level = GameData::CurrentLevel() + 1;
    GameData::SetCurrentLevel(level);
    AnalyticsService::LogEvent("LevelCompletedNew_" + std::to_string(level));
    int stored = GameData::maxReachedLevel();
    RUVOAnalytic::g_gamePlayed_Win(GameType::Campain, level, stored, details);
    // Replaying an earlier level must not lower the furthest level reached.
    GameData::SetmaxReachedLevel(std::max(stored, level));
    if (level >= TalvorSceneManager::Instance()->LevelCount()) GameData::SetCurrentLevel(0);
    // What is on screen is still the level just won: a replay from this page plays it again
    // (and does not move the progress a second time).
    PlayedLevel::Set(played);
}

}  // namespace pk
