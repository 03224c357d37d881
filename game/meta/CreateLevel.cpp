#include "game/meta/CreateLevel.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/GameData.hpp"
#include "game/meta/SelectLevel.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CreateLevel, [](TypeBuilder<CreateLevel>& t) {
    t.Field("levelButton", &CreateLevel::levelButton)
        .Field("start", &CreateLevel::start)
        .Field("end", &CreateLevel::end)
        .Field("clouds", &CreateLevel::clouds);
});

void CreateLevel::Create() {
    for (int n = start; n <= end; ++n) {
        GameObject* go = engine().Instantiate(levelButton, transform()->position(), 0, transform());
        if (!go) return;  // the prefab is missing: the error is logged once
        go->transform()->SetLocalScale({1, 1});
        go->SetName("lv" + std::to_string(n));
        if (auto* sel = go->GetComponent<SelectLevel>()) sel->Init(n);
    }
}

void CreateLevel::SetCloud() {
    if (GameObject* c = clouds.Get()) c->SetActive(GameData::GetlevelUnlock() + 1 < start);
}

}  // namespace pk
