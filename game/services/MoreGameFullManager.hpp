#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "game/services/MoregameInfor.hpp"

namespace pk {

class Button;
class Image;

// The full-screen promotion of the featured game: its picture, a download button (the
// picture itself) and a close button that appears after closeDelay seconds.
class MoreGameFullManager : public Component {
public:
    Ref<Image> Img;
    Ref<Button> closeBtn;
    Ref<Button> downloadBtn;
    float closeDelay = 3;

    std::optional<MoregameInfor> Infor;
    // Runs once when the view goes away (closed, or removed with its scene).
    std::function<void()> onClosed;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowMoregame(const std::string& picture);
    void ButtonCloseClick();
    void ButtonDownloadClick();
};

}  // namespace pk
