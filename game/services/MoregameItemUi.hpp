#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "game/services/MoregameInfor.hpp"

namespace pk {

class Button;
class Image;
class Label;

// One tile of the other games: it asks the manager for a game whenever it is shown, shows a
// placeholder while the icon is on its way and the icon once it is there, and opens the
// game's store page when tapped. A tile whose icon cannot be had, or that gets no game,
// stays hidden until it is shown again.
class MoregameItemUi : public Component {
public:
    Ref<Image> IconView;
    bool UseNativeSize = false;
    bool IsFeature = false;
    std::string placeholderSprite = "promo/icon_placeholder";  // "": nothing while loading
    Ref<Label> NameText;                                       // optional: the game's name under the icon
    Ref<Button> button;                                        // optional: the tile's button (else one on this object)

    std::optional<MoregameInfor> Infor;
    bool IsLoading = false;
    bool isInited = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void Load();
    // The manager's side: a game was handed over and its icon is on its way.
    void SetGame(const MoregameInfor& game);
    void ApplyMoregameInfor(const std::string& picture);
    // The icon could not be had.
    void LoadFailed();
    void OnClick();
    // What the tile shows now: a picture name, the placeholder, or "" when hidden.
    std::string Shown() const;

private:
    Routine WaitForList();
    void Show(const std::string& sprite);
};

}  // namespace pk
