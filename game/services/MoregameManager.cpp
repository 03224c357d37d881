/*
 * Chooses which other games are promoted and supplies tiles and the full-screen view with them.
 * Start waits a limited time for the remote configuration, then LoadMoregame takes the remote or
 * the built-in list, sets one featured game aside and shuffles the rest into a pool. GetGame deals
 * games from that pool and gets their icons from bundled art, from pictures already loaded or by
 * download. FetchFeature obtains the large picture, whose name in featureImage is the sign that
 * ShowMoregameFull may open the view. Download answers go through a Ref, as the manager may be
 * gone by then.
 */
#include "game/services/MoregameManager.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/render/RenderSystem.hpp"
#include "engine/run/Prefs.hpp"
#include "game/services/MoreGameFullManager.hpp"
#include "game/services/MoregameItemUi.hpp"
#include "game/services/SDK.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/UrlOpener.hpp"
#include "game/services/UrlSafety.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MoregameManager, [](TypeBuilder<MoregameManager>& t) {
    t.Field("AndroidMoregameInfors", &MoregameManager::AndroidMoregameInfors)
        .Field("moregameFullTemplate", &MoregameManager::moregameFullTemplate)
        .Field("AndroidSheetId", &MoregameManager::AndroidSheetId)
        .Field("AndroidGridId", &MoregameManager::AndroidGridId)
        .Field("fetchWaitSeconds", &MoregameManager::fetchWaitSeconds)
        .Field("iconMaxSide", &MoregameManager::iconMaxSide);
});

namespace {
constexpr const char* kAppPage = "/store/apps/details?id=";
constexpr size_t kDebugChars = 400;

std::string Seconds(float s) {
    char text[32];
    // %g drops needless zeros: 5 gives "5 s" and 2.5 gives "2.5 s".
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

// A record can be megabytes long: the debug line shows its start, cut between characters.
std::string Shortened(const std::string& value) {
    if (value.size() <= kDebugChars) return value;
    // Steps back over UTF-8 continuation bytes. If a three-byte character fills bytes 399 to 401,
    // byte 400 is a continuation, so the cut moves to 399 and the character is left out whole.
    size_t end = kDebugChars;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    return value.substr(0, end) + "...";
}

// Separate prefixes keep a game's icon and its full-screen picture from replacing each other under
// the same package.
std::string IconPicture(const std::string& package) { return "download/icon/" + package; }
std::string FullPicture(const std::string& package) { return "download/full/" + package; }
}  // namespace

// The order matters: Instance() is reached only when there is an engine and a manager, so tiles
// can ask at any time.
bool MoregameManager::IsMoregameLoaded() { return Engine::HasCurrent() && HasInstance() && Instance()->loaded_; }

void MoregameManager::OnAwake() {
    // Marks the first run. openFirstTime then stays in force for this run and makes
    // ShowMoregameFull decline.
    if (Prefs::Get().GetInt("FirstOpenMoreGame", 0) == 0) {
        Prefs::Get().SetInt("FirstOpenMoreGame", 1);
        openFirstTime = true;
    }
    engine().DontDestroyOnLoad(gameObject());
    const std::string dir = ServicesConfig::DataDir();
    downloads_ = std::make_unique<PictureDownloads>(dir.empty() ? "" : dir + "/promo-cache", engine().dispatcher());
    // Heard only when the services start after this manager; the built-in record is used
    // directly otherwise, so nothing waits on a hook that already ran.
    auto& hooks = ServicesConfig::Startup();
    // The hook can be called after this manager is gone; the Ref then yields null and only the
    // previous handler runs.
    Ref<MoregameManager> self(this);
    // The handler already installed is captured before it is replaced and runs first, so this
    // manager's entry is written after the others.
    hooks.onSetDefault = [previous = hooks.onSetDefault, self](std::map<std::string, std::string>& defaults) {
        if (previous) previous(defaults);
        if (MoregameManager* m = self.Get()) m->InitDefaultMoregame(defaults);
    };
}

void MoregameManager::Start() {
    if (!loaded_) StartRoutine(LoadRoutine());
}

void MoregameManager::InitDefaultMoregame(std::map<std::string, std::string>& defaults) const {
    // The built-in list is stored as the JSON text that Parse accepts, under the key that
    // RecordText reads.
    defaults[GetKey()] = AndroidMoregameInfors.ToJson().dump();
}

bool MoregameManager::FetchSettled() const {
    // Without the services (or with them switched off) nothing is fetched; with them, the
    // fetch has ended or never will.
    if (!SDK::HasInstance()) return true;
    const SDK* sdk = SDK::Instance();
    return !sdk->isActiveAndEnabled() || sdk->IsRemoteFetchCompleted || sdk->IsStartupFinished;
}

Routine MoregameManager::LoadRoutine() {
    if (!FetchSettled()) {
        // A steady clock keeps the deadline fixed when the device's date or time is changed.
        waitUntil_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(fetchWaitSeconds));
        co_await WaitUntil([this] { return FetchSettled() || std::chrono::steady_clock::now() >= waitUntil_; });
        if (!FetchSettled())
            Log::Warning("the remote configuration has not answered in " + Seconds(fetchWaitSeconds) +
                         "; the built-in game list is shown");
    }
    // Asked again after the wait: loading a second time would refill the pool and forget which
    // games were already dealt.
    if (!loaded_) LoadMoregame();
}

// Returns "" whenever there is no finished fetch to read from, which LoadMoregame takes as the
// sign to use the built-in list.
std::string MoregameManager::RecordText() const {
    if (!SDK::HasInstance()) return "";
    const SDK* sdk = SDK::Instance();
    if (!sdk->IsRemoteFetchCompleted || !sdk->remoteConfig()) return "";
    std::string value = sdk->remoteConfig()->GetValue(GetKey());
    // Removes every carriage return, not just those at line ends; a raw one inside a JSON string
    // would make the record unreadable.
    value.erase(std::remove(value.begin(), value.end(), '\r'), value.end());
    return value;
}

// Builds the dealing state from scratch. An empty or refused record falls back to the built-in
// list as a whole; the two lists are not mixed.
void MoregameManager::LoadMoregame() {
    const std::string key = GetKey();
    const std::string value = RecordText();
    SDK::ApiDebug(key + " " + Shortened(value));
    std::string why;
    MoregameInfors read;
    if (value.empty()) {
        Log::Info("no remote record " + key + "; the built-in game list is shown");
        Infors = AndroidMoregameInfors;
    } else if (!MoregameInfors::Parse(value, read, why)) {
        Log::Warning("remote record " + key + " refused (" + why + "); the built-in game list is shown");
        Infors = AndroidMoregameInfors;
    } else {
        Infors = std::move(read);
    }

    // Left-overs of an earlier load would otherwise be dealt alongside the new list.
    moregameCanUse.clear();
    moregameUsed.clear();
    featureItem.reset();
    // Installed games are left out before the featured one is chosen, so an installed game cannot
    // be featured.
    for (const MoregameInfor& g : Infors.Moregames)
        if (!SDK::IsAppInstalled(GetPackage(g.GameLink))) moregameCanUse.push_back(g);
    // The first game marked Feature wins; failing that, the first with a full-screen picture. From
    // A (plain), B (FullLink) and C (Feature), C is taken and A and B stay in the pool.
    auto featured = std::find_if(moregameCanUse.begin(), moregameCanUse.end(), [](auto& g) { return g.Feature; });
    if (featured == moregameCanUse.end())
        featured =
            std::find_if(moregameCanUse.begin(), moregameCanUse.end(), [](auto& g) { return !g.FullLink.empty(); });
    if (featured != moregameCanUse.end()) {
        // Copied before the erase, which invalidates the iterator.
        featureItem = *featured;
        moregameCanUse.erase(featured);
    }
    // Every game moves: j is drawn from below k.
    for (int k = static_cast<int>(moregameCanUse.size()) - 1; k >= 1; --k)
        std::swap(moregameCanUse[static_cast<size_t>(k)],
                  moregameCanUse[static_cast<size_t>(engine().random().Range(0, k))]);
    // Set once the pool is complete, because waiting tiles call GetGame as soon as they see it.
    loaded_ = true;
    if (featureItem && !featureItem->FullLink.empty()) FetchFeature();
}

// Returns the sprite name in an "art:" link, or "" for anything else. "art:promo/knight" gives
// "promo/knight", while "art:knight" (no slash), "art:a/b/c" (two slashes) and "art:a/b.png" (a
// dot) give "".
std::string MoregameManager::ArtSprite(const std::string& link) {
    if (link.rfind("art:", 0) != 0) return "";
    std::string name = link.substr(4);
    size_t slash = name.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size() ||
        name.find('/', slash + 1) != std::string::npos)
        return "";
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '/') return "";
    return name;
}

bool MoregameManager::HasArt(const std::string& sprite) const {
    auto* render = engine().GetSystem<RenderSystem>();
    // A run without a renderer cannot look sprites up and takes them as present.
    return !render || render->SpriteSize(sprite).has_value();
}

std::string MoregameManager::GetPackage(const std::string& link) {
    const ServiceSettings& s = ServiceSettings::Current();
    if (auto id = UrlSafety::QueryAfter(link, s.storeWebAddress, kAppPage)) return *id;
    const std::string market = s.storeScheme + "://details?id=";
    if (!s.storeScheme.empty() && link.rfind(market, 0) == 0) {
        std::string rest = link.substr(market.size());
        // Without '&' or '#' the search gives npos and substr keeps the whole rest.
        return rest.substr(0, rest.find_first_of("&#"));
    }
    return link;
}

// Deals one game to a tile and always ends in a shown picture, a failed tile or a place in the
// waiting list.
void MoregameManager::GetGame(MoregameItemUi* item) {
    if (!item) return;
    std::optional<MoregameInfor> game;
    // The featured game is not used up, so several feature tiles can show it. When there is none,
    // a feature tile draws from the pool like the others.
    if (item->IsFeature && featureItem) {
        game = featureItem;
    } else {
        // With the pool empty, the game dealt longest ago returns. From used A, B, C, game A is
        // drawn again and the order becomes B, C, A, so repeats come as late as possible.
        if (moregameCanUse.empty() && !moregameUsed.empty()) {
            moregameCanUse.push_back(moregameUsed.front());
            moregameUsed.erase(moregameUsed.begin());
        }
        if (!moregameCanUse.empty()) {
            // The upper bound is exclusive: with three games the index is 0, 1 or 2.
            auto at = static_cast<size_t>(engine().random().Range(0, static_cast<int>(moregameCanUse.size())));
            game = moregameCanUse[at];
            moregameCanUse.erase(moregameCanUse.begin() + static_cast<std::ptrdiff_t>(at));
            moregameUsed.push_back(*game);
        }
    }
    // A game without an icon link has already been moved to the used ones, so it takes its turn
    // though the tile stays hidden.
    if (!game || game->IconLink.empty()) {
        item->Infor = game;
        item->LoadFailed();
        return;
    }
    // Must come before the picture is applied: ApplyMoregameInfor needs the tile's Infor for the
    // name and the log entry.
    item->SetGame(*game);
    if (const std::string art = ArtSprite(game->IconLink); !art.empty()) {
        if (HasArt(art))
            item->ApplyMoregameInfor(art);
        else
            item->LoadFailed();
        return;
    }
    const std::string package = GetPackage(game->GameLink);
    if (auto cached = MoregameLoaded.find(package); cached != MoregameLoaded.end()) {
        item->ApplyMoregameInfor(cached->second);
        return;
    }
    // Tiles wanting the same package share one download: the first starts it and later ones only
    // join the list. The entry is erased when the answer comes, so a failed icon can be tried
    // again.
    auto& waiting = waiting_[package];
    waiting.emplace_back(item);
    if (waiting.size() == 1) FetchIcon(*game);
}

// Returns false when the renderer's picture store does not accept the image; callers then do not
// use the name.
bool MoregameManager::PutPicture(const std::string& name, Bitmap image) {
    auto* render = engine().GetSystem<RenderSystem>();
    // Without a renderer (a headless run that draws nothing) the name alone is kept.
    return !render || render->pictures().Put(name, std::move(image));
}

void MoregameManager::FetchIcon(const MoregameInfor& game) {
    const std::string package = GetPackage(game.GameLink);
    Ref<MoregameManager> self(this);
    // The callback captures copies of the title and link, because the game passed in is only a
    // reference and may not last until the answer.
    downloads_->Fetch(package, game.IconLink, iconMaxSide,
                      [self, package, title = game.GameName, link = game.IconLink](PictureDownloads::Result r) {
                          MoregameManager* m = self.Get();
                          if (!m) return;
                          // The list is taken out and its entry erased before any tile is told, so
                          // a new request cannot change the vector being walked.
                          std::vector<Ref<MoregameItemUi>> tiles = std::move(m->waiting_[package]);
                          m->waiting_.erase(package);
                          const std::string name = IconPicture(package);
                          // The name is remembered only after the picture is stored; GetGame would
                          // otherwise hand out a name with nothing behind it.
                          if (r.ok && m->PutPicture(name, std::move(r.image))) {
                              m->MoregameLoaded.emplace(package, name);
                          } else {
                              if (!r.ok)
                                  Log::Warning("icon of \"" + title + "\" not loaded from " + link + ": " + r.error);
                              for (auto& t : tiles)
                                  if (MoregameItemUi* tile = t.Get()) tile->LoadFailed();
                              return;
                          }
                          // A tile may have been handed another game meanwhile (shown again): it keeps that one.
                          for (auto& t : tiles) {
                              MoregameItemUi* tile = t.Get();
                              if (tile && tile->Infor && GetPackage(tile->Infor->GameLink) == package)
                                  tile->ApplyMoregameInfor(name);
                          }
                      });
}

void MoregameManager::FetchFeature() {
    const MoregameInfor game = *featureItem;
    if (const std::string art = ArtSprite(game.FullLink); !art.empty()) {
        // Missing art leaves featureImage empty, and the full-screen view then stays closed.
        if (HasArt(art)) featureImage = art;
        return;
    }
    const std::string package = GetPackage(game.GameLink);
    Ref<MoregameManager> self(this);
    // The "full-" prefix keeps this download apart from the icon's, which uses the bare package.
    downloads_->Fetch(
        "full-" + package, game.FullLink, PictureDownloads::kMaxSide,
        [self, package, title = game.GameName, link = game.FullLink](PictureDownloads::Result r) {
            MoregameManager* m = self.Get();
            if (!m) return;
            if (!r.ok) {
                Log::Warning("full-screen picture of \"" + title + "\" not loaded from " + link + ": " + r.error);
                return;
            }
            if (!m->PutPicture(FullPicture(package), std::move(r.image))) return;
            // Set last, as MoregameFullPrompt stops waiting once this is not empty.
            m->featureImage = FullPicture(package);
            SDK::ApiDebug("Moregame full loaded");
        });
}

void MoregameManager::OnClick(const MoregameInfor& game) {
    const std::string package = GetPackage(game.GameLink);
    // A package (bare or in a store address) opens its app page on the store's site; any other
    // link goes to the opener as it is, which refuses all but web and store addresses.
    if (UrlSafety::IsPackageId(package))
        UrlOpener::OpenStorePage(SDK::AppPageFor(package, ServiceSettings::Current().storeWebAddress));
    else
        UrlOpener::Open(game.GameLink);
}

// The callback runs on each path: at once when nothing is shown, otherwise when the view is
// destroyed. Callers can therefore continue their flow from it without asking whether a view
// opened.
void MoregameManager::ShowMoregameFull(std::function<void()> callback) {
    auto finish = [&callback] {
        if (callback) callback();
    };
    if (FullMoregameShowed || openFirstTime || featureImage.empty() || !featureItem) return finish();
    if (!engine().scenes().HasPrefab(moregameFullTemplate)) {
        Log::Error("no prefab \"" + moregameFullTemplate + "\" for the full-screen promotion");
        return finish();
    }
    GameObject* go = engine().Instantiate(moregameFullTemplate, {});
    MoreGameFullManager* view = go ? go->GetComponentInChildren<MoreGameFullManager>(true) : nullptr;
    if (!view) {
        Log::Error("prefab \"" + moregameFullTemplate + "\" has no MoreGameFullManager");
        // The instance is removed again, since without the view component nothing could close it.
        if (go) engine().Destroy(go);
        return finish();
    }
    view->Infor = *featureItem;
    // Moved only after the last early return, because finish refers to this same callback.
    view->onClosed = std::move(callback);
    view->ShowMoregame(featureImage);
    // Set only after a view has opened, so an attempt that came too early for the picture does not
    // use up the run's one showing.
    FullMoregameShowed = true;
}

// Turns sheet rows into games. Row 0 is skipped, and the columns are name, link, icon, feature and
// full-screen picture. Rows without a name are passed over, and reading stops at 50 games.
MoregameInfors MoregameManager::GamesFromSheet(const std::vector<std::vector<std::string>>& rows) {
    MoregameInfors out;
    for (size_t i = 1; i < rows.size() && out.Moregames.size() < MoregameInfors::kMaxGames; ++i) {
        const auto& row = rows[i];
        if (row.empty() || row[0].empty()) continue;
        // Rows may be shorter than five cells; the missing ones read as empty.
        auto cell = [&](size_t c) { return c < row.size() ? row[c] : std::string(); };
        MoregameInfor g;
        g.GameName = cell(0);
        g.GameLink = cell(1);
        g.IconLink = cell(2);
        std::string feature = cell(3);
        // Any spelling such as "TRUE" or "True" counts; other words, "yes" included, give false.
        std::transform(feature.begin(), feature.end(), feature.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        g.Feature = feature == "true";
        g.FullLink = cell(4);
        // Looks anywhere in the link, so "icon" becomes "icon.png" while "icon.png?x=1" is left
        // alone.
        if (g.IconLink.find(".png") == std::string::npos) g.IconLink += ".png";
        out.Moregames.push_back(std::move(g));
    }
    return out;
}

// Fills infors when the table arrives, not before this returns. The callback shares ownership, so
// the target lives on even if the caller lets go of it.
void MoregameManager::LoadMoregameFromGoogleSheet(std::shared_ptr<MoregameInfors> infors, bool isAnroid) {
    if (!infors) return;
    if (!isAnroid) {
        Log::Error("only the Android sheet of other games is configured");
        return;
    }
    SDK::Instance()->GetTable(AndroidSheetId, AndroidGridId,
                              [infors](SDK::Rows rows) { *infors = GamesFromSheet(rows); });
}

}  // namespace pk
