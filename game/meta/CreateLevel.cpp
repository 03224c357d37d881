#include "game/meta/CreateLevel.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Localization.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameData.hpp"
#include "game/meta/SelectLevel.hpp"
#include "game/meta/UIController.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CreateLevel, [](TypeBuilder<CreateLevel>& t) {
    t.Field("levelButton", &CreateLevel::levelButton)
        .Field("start", &CreateLevel::start)
        .Field("end", &CreateLevel::end)
        .Field("clouds", &CreateLevel::clouds)
        .Field("parent", &CreateLevel::parent)
        .Field("origin", &CreateLevel::origin)
        .Field("spacing", &CreateLevel::spacing)
        .Field("waveAmplitude", &CreateLevel::waveAmplitude)
        .Field("wavePeriod", &CreateLevel::wavePeriod)
        .Field("zigzag", &CreateLevel::zigzag)
        .Field("cloudText", &CreateLevel::cloudText)
        .Field("createOnAwake", &CreateLevel::createOnAwake);
});

void CreateLevel::Awake() {
    if (createOnAwake) Create();
}

void CreateLevel::OnEnable() { SetCloud(); }

Vec2 CreateLevel::PositionOf(int n) const {
    int i = n - start;
    float phase =
        wavePeriod > 0 ? 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(wavePeriod) : 0;
    // y grows downwards: the trail climbs first, and every other level sits zigzag lower.
    float zig = (i % 2 != 0) ? zigzag : 0;
    return origin + Vec2{spacing * static_cast<float>(i), zig - waveAmplitude * std::sin(phase)};
}

void CreateLevel::Create() {
    GameObject* into = parent.Get() ? parent.Get() : gameObject();
    for (int n = start; n <= end; ++n) {
        GameObject* go = engine().Instantiate(levelButton, transform()->position(), 0, into->transform());
        if (!go) return;  // the prefab is missing: the error is logged once
        go->transform()->SetLocalScale({1, 1});
        go->SetName("lv" + std::to_string(n));
        if (auto* rt = go->GetComponent<RectTransform>()) rt->anchoredPosition = PositionOf(n);
        if (auto* sel = go->GetComponent<SelectLevel>()) {
            sel->Init(n);
            sel->Refresh();  // it was enabled before it knew its level
        }
        KeepInOrder(go->transform(), n);
    }
}

void CreateLevel::KeepInOrder(Transform* button, int n) {
    // The map counts its buttons by position; sections may be built in any order.
    Transform* list = button->parent();
    const auto& kids = list->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        auto* other = kids[i]->gameObject()->GetComponent<SelectLevel>();
        if (kids[i] != button && other && other->level > n) {
            button->SetSiblingIndex(static_cast<int>(i));
            return;
        }
    }
}

void CreateLevel::SetCloud() {
    if (GameObject* c = clouds.Get()) c->SetActive(GameData::GetlevelUnlock() + 1 < start);
    // What the cover says: how to open the section, or that its levels are still to come.
    if (Label* l = cloudText.Get())
        l->SetText(UIController::LevelExists(start)
                       ? Localization::Format("Reach level {0} to open", {std::to_string(start)})
                       : Localization::Get("COMING SOON"));
}

}  // namespace pk
