#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Label;

// Developer panel: jump to a typed level, or add coins.
class ChangeLevel : public Component {
public:
    Ref<Label> input;  // the typed text
    std::string text;  // used when there is no input label
    void Change();
    void CongCoin();
    // Parses the text; false (nothing changed) when it is not a whole number.
    static bool Apply(const std::string& typed);
};

}  // namespace pk
