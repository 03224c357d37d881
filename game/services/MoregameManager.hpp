#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SceneSingleton.hpp"
#include "game/services/MoregameInfor.hpp"
#include "game/services/PictureDownloads.hpp"

namespace pk {

class MoregameItemUi;

// The maker's other games on the home screen: the list comes from the remote record
// "moregameInfor_android" (or the built-in AndroidMoregameInfors), without the games already
// installed; tiles get games without repeats until the list is used up; icons and the
// featured game's picture are downloaded once per run (and kept in the data folder's
// "promo-cache"); a link "art:<group>/<name>" names a sprite of the game's own art instead,
// shown at once (the built-in list's, so the home screen has its games without a network).
// One per run: the first one survives scene loads, later ones remove themselves.
class MoregameManager : public SceneSingleton<MoregameManager> {
public:
    // Scene-set.
    MoregameInfors AndroidMoregameInfors;               // the built-in record, also the remote default
    std::string moregameFullTemplate = "MoreGameFull";  // prefab of the full-screen view
    std::string AndroidSheetId;
    std::string AndroidGridId = "580411749";
    // How long a fetch still running is waited for before the built-in list is used, in
    // seconds of the wall clock: a download takes its real time even in a headless run,
    // whose own clock races ahead.
    float fetchWaitSeconds = 5;
    int iconMaxSide = 512;

    // State.
    MoregameInfors Infors;  // the record in force
    std::vector<MoregameInfor> moregameCanUse;
    std::vector<MoregameInfor> moregameUsed;
    std::map<std::string, std::string> MoregameLoaded;  // package -> the icon's picture name
    std::optional<MoregameInfor> featureItem;
    std::string featureImage;  // the featured picture's name once downloaded
    bool FullMoregameShowed = false;
    bool openFirstTime = false;

    static std::string GetKey() { return std::string("moregameInfor") + "_android"; }
    // Whether the list of this run is built (false when there is no manager).
    static bool IsMoregameLoaded();

    void OnAwake() override;
    void Start() override;

    void InitDefaultMoregame(std::map<std::string, std::string>& defaults) const;
    // Builds the list from the record in force (the remote one, else the built-in one).
    void LoadMoregame();
    // Hands the tile a game and starts showing its icon.
    void GetGame(MoregameItemUi* item);
    // Opens the game's store page (or its own checked web address).
    void OnClick(const MoregameInfor& game);
    // The package id a store link names; the link itself when it names none.
    static std::string GetPackage(const std::string& link);
    // The sprite an "art:" link names ("" for any other link).
    static std::string ArtSprite(const std::string& link);
    // The full-screen promotion of the featured game, once per run and never on the first
    // run. callback always runs: at once when nothing is shown, else when the view closes.
    void ShowMoregameFull(std::function<void()> callback);
    // The spreadsheet form of the record (tab AndroidGridId): fills *infors when it arrives.
    void LoadMoregameFromGoogleSheet(std::shared_ptr<MoregameInfors> infors, bool isAnroid);
    // Rows of the sheet into games: from the second row on, rows with a name.
    static MoregameInfors GamesFromSheet(const std::vector<std::vector<std::string>>& rows);

    PictureDownloads* downloads() const { return downloads_.get(); }

private:
    Routine LoadRoutine();
    bool FetchSettled() const;
    std::string RecordText() const;
    void FetchIcon(const MoregameInfor& game);
    void FetchFeature();
    // Shows the picture under name; false when there is nowhere to show it.
    bool PutPicture(const std::string& name, Bitmap image);
    // Whether the game's own art has that sprite (true without a renderer to ask).
    bool HasArt(const std::string& sprite) const;

    std::unique_ptr<PictureDownloads> downloads_;
    // Tiles waiting for an icon, by package.
    std::map<std::string, std::vector<Ref<MoregameItemUi>>> waiting_;
    bool loaded_ = false;
    std::chrono::steady_clock::time_point waitUntil_;
};

}  // namespace pk
