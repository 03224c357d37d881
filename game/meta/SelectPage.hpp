#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

class Button;

// The level maps' page: the map chooser and the two themed maps, one shown at a time.
class SelectPage : public Component {
public:
    Ref<GameObject> selectMap, jungle, factory;
    Ref<Button> map1Btn, map2Btn;
    std::vector<Ref<Button>> exitBtns;  // each map's way back to the chooser

    static inline int map = 0;  // 0 the chooser, 1 the jungle map, 2 the factory map

    void Awake() override;
    void Start() override;
    void Map1Click();
    void Map2Click();
    void ExitClick();

private:
    void Show(int which);
};

}  // namespace pk
