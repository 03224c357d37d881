#include "game/meta/TextData1.hpp"

#include <cmath>

#include "engine/core/Registry.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
#include "game/meta/NumberText.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TextData1, [](TypeBuilder<TextData1>& t) {
    t.Field("dataType", &TextData1::dataType)
        .Field("lastCoins", &TextData1::lastCoins)
        .Field("effect", &TextData1::effect);
});

void TextData1::OnEnable() {
    effect = false;
    TextData::OnEnable();
    addCoins_ = GameTool::EventDispatcher::RegisterListener(EventID::AddCoins, [this](Component*, const EventParam& p) {
        if (const float* t = std::get_if<float>(&p))
            CountTo(*t);
        else if (const int* i = std::get_if<int>(&p))
            CountTo(static_cast<float>(*i));
    });
}

void TextData1::OnDisable() {
    addCoins_.Reset();
    TextData::OnDisable();
    effect = false;  // its routine ended with the object
}

void TextData1::CountTo(float target) {
    if (!isActiveAndEnabled() || dataType != 1) return;
    Label* l = label();
    if (!l) return;
    if (target >= 999999) {
        if (effect) StopRoutine(count_);
        effect = false;
        l->SetText(NumberText::Compact(static_cast<float>(GameData::Coin())));
        return;
    }
    // A second total while counting carries on from what is shown, not from the old rest value.
    float from = effect ? shown_ : lastCoins;
    if (effect) StopRoutine(count_);
    count_ = StartRoutine(Count(from, target));
}

Routine TextData1::Count(float from, float target) {
    effect = true;
    float step = (target - from) / 100;
    // A total equal to (or below) the shown one has nothing to count; a zero step would
    // never reach it.
    if (step > 0) {
        for (float i = from; target >= i; i += step) {
            co_await WaitRealSeconds(0.01f);
            shown_ = i;
            if (Label* l = label()) l->SetText(NumberText::Plain(std::ceil(i)));
        }
    }
    shown_ = target;
    if (Label* l = label()) l->SetText(NumberText::Plain(std::ceil(target)));
    lastCoins = target;
    co_await WaitSeconds(1);
    effect = false;
    PostEvent(this, EventID::UpdateData);
}

}  // namespace pk
