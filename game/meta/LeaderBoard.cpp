/*
 * Rebuilds the table of best times whenever the panel is enabled. Fill removes the old rows,
 * copies the template once per catalogue level, and fills each copy from LevelTimes through
 * FormatTime. It then sizes the list to fit and writes how many levels have a time into the
 * summary.
 */
#include "game/meta/LeaderBoard.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/level/LevelTimes.hpp"

namespace pk {

PK_REGISTER_COMPONENT(LeaderBoard, [](TypeBuilder<LeaderBoard>& t) {
    t.Field("rowTemplate", &LeaderBoard::rowTemplate)
        .Field("list", &LeaderBoard::list)
        .Field("rowHeight", &LeaderBoard::rowHeight)
        .Field("summary", &LeaderBoard::summary);
});

std::string LeaderBoard::FormatTime(float seconds) {
    // The negated comparison also catches NaN, which fails every ordering test. Negative times,
    // which Fill counts as no time, and infinity give the dashes too.
    if (!(seconds >= 0) || !std::isfinite(seconds)) return "--:--";
    // Tenths, rounded once, so 59.96 shows 1:00.0 rather than 0:60.0.
    long tenths = std::lround(seconds * 10);
    char buf[32];
    // For 65.3 seconds, tenths is 653: 653 / 600 gives 1 minute, 65 % 60 gives 05 seconds and 653
    // % 10 gives 3. Minutes are not carried into hours.
    std::snprintf(buf, sizeof buf, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return buf;
}

void LeaderBoard::OnEnable() { Fill(); }

void LeaderBoard::Fill() {
    RectTransform* parent = list.Get();
    GameObject* tmpl = rowTemplate.Get();
    if (!parent || !tmpl) return;
    std::vector<Transform*> old = parent->transform()->children();  // a copy: destroying edits the list
    // The template may itself sit in the list, so it is spared: the loop below and later fills
    // copy it.
    for (Transform* child : old)
        if (child->gameObject() != tmpl) engine().Destroy(child->gameObject());
    TalvorSceneManager* catalogue = TalvorSceneManager::Instance();
    int count = catalogue->LevelCount(), timed = 0;
    for (int i = 0; i < count; ++i) {
        const LevelProgress* entry = catalogue->Entry(i);
        GameObject* row = engine().Instantiate(tmpl, {}, 0, parent->transform());
        if (!row) return;
        row->SetName("Row" + std::to_string(i + 1));
        row->SetActive(true);
        if (auto* rt = row->GetComponent<RectTransform>())
            rt->anchoredPosition = {0, rowHeight * static_cast<float>(i)};
        float best = LevelTimes::Best(entry->scene);
        if (best >= 0) ++timed;
        if (Transform* t = row->transform()->Find("Level"))
            if (auto* l = t->gameObject()->GetComponent<Label>()) l->SetText("LEVEL " + std::to_string(i + 1));
        if (Transform* t = row->transform()->Find("Time"))
            if (auto* l = t->gameObject()->GetComponent<Label>()) l->SetText(FormatTime(best));
        if (Transform* t = row->transform()->Find("Best")) t->gameObject()->SetActive(best >= 0);
    }
    // The height follows the row count, so 10 levels at the default row height of 84 make the list
    // 840 high.
    parent->size.y = rowHeight * static_cast<float>(count);
    if (Label* l = summary.Get()) l->SetText(std::to_string(timed) + " / " + std::to_string(count));
}

}  // namespace pk
