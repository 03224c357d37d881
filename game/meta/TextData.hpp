#pragma once
#include "engine/core/Component.hpp"
#include "game/core/ListenerToken.hpp"

namespace pk {

class Label;

// A label that shows the lives, the coins or the level name (dataType 0, 1, 2) of the save,
// refreshed when it is enabled and on every UpdateData.
class TextData : public Component {
public:
    int dataType = 1;
    float lastCoins = 0;  // the coin value shown at rest
    bool effect = false;  // a coin count is running (TextData1)

    void OnEnable() override;
    void OnDisable() override;
    // Shows the stored value again.
    void Refresh();
    // The text for dataType from the save.
    std::string CurrentText() const;

protected:
    Label* label() const;

private:
    GameTool::ListenerToken updateData_;
};

}  // namespace pk
