/*
 * Keeps a label in step with saved values. OnEnable subscribes to UpdateData and draws once; each
 * event then rebuilds the text from the save through CurrentText, so whoever changes a value must
 * post the event afterwards.
 */
#include "game/meta/TextData.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/meta/NumberText.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TextData, [](TypeBuilder<TextData>& t) {
    t.Field("dataType", &TextData::dataType)
        .Field("lastCoins", &TextData::lastCoins)
        .Field("effect", &TextData::effect);
});

void TextData::OnEnable() {
    // TextData1 starts its count from this value.
    lastCoins = static_cast<float>(GameData::Coin());
    updateData_ = GameTool::EventDispatcher::RegisterListener(EventID::UpdateData,
                                                              [this](Component*, const EventParam&) { Refresh(); });
    // Events posted while the label was disabled were not heard, so it catches up here.
    Refresh();
}

void TextData::OnDisable() { updateData_.Reset(); }

Label* TextData::label() const { return GetComponent<Label>(); }

std::string TextData::CurrentText() const {
    switch (dataType) {
        case 0:
            return NumberText::Lives(GameData::Lives());
        case 1:
            return NumberText::Compact(static_cast<float>(GameData::Coin()));
        case 2:
            return TalvorSceneManager::Instance()->GetLevelName();
        // An unknown dataType gives an empty label.
        default:
            return "";
    }
}

void TextData::Refresh() {
    if (Label* l = label()) l->SetText(CurrentText());
}

}  // namespace pk
