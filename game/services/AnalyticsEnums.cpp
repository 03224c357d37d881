/*
 * Turns the values of the event vocabulary into text. Each ToString overload hands its own table
 * to the shared NameIn, which returns the matching name or, failing that, the number in digits.
 * The names are typed by hand and not derived from the enumerators, so a member added to the
 * header needs a row here too, or its number comes out in place of its name.
 */
#include "game/services/AnalyticsEnums.hpp"

#include <initializer_list>
#include <utility>

namespace pk::RUVOPlugins {

namespace {
// Searches the table from the front and returns the first match. The enumeration type is deduced
// from v alone, so the callers can write their tables as plain nested braces. ButtonID, for
// example, has no member 18, so that value gives the text "18".
template <class E>
std::string NameIn(E v, std::initializer_list<std::pair<E, const char*>> table) {
    // The returned std::string is a copy of the literal, so nothing points into the temporary
    // table once the call is over.
    for (auto& [value, name] : table)
        if (value == v) return name;
    // A scoped enumeration does not convert to a number by itself, hence the cast.
    return std::to_string(static_cast<int>(v));
}
}  // namespace

// Revive and CampainRevive are separate channels: value 4 gives "Revive" and value 5 gives
// "CampainRevive".
std::string ToString(ChannelID v) {
    using C = ChannelID;
    return NameIn(v, {{C::Campain, "Campain"},
                      {C::X2GoldEndgame, "X2GoldEndgame"},
                      {C::Shop, "Shop"},
                      {C::Equipment, "Equipment"},
                      {C::Revive, "Revive"},
                      {C::CampainRevive, "CampainRevive"},
                      {C::Home, "Home"},
                      {C::LosePopup, "LosePopup"},
                      {C::WinPopup, "WinPopup"},
                      {C::Game, "Game"},
                      {C::PausePopup, "PausePopup"},
                      {C::NewSkins, "NewSkins"}});
}

// The rows follow the numeric order of the enumeration for easy comparison, but the lookup does
// not rely on it. The numbers 18, 23 and 24 have no row because they have no member.
std::string ToString(ButtonID v) {
    using B = ButtonID;
    return NameIn(v, {{B::Play, "Play"},
                      {B::WatchRewardAs, "WatchRewardAs"},
                      {B::ToggleMusic, "ToggleMusic"},
                      {B::ToggleSound, "ToggleSound"},
                      {B::ToggleVibarate, "ToggleVibarate"},
                      {B::Replay, "Replay"},
                      {B::Next, "Next"},
                      {B::Revive, "Revive"},
                      {B::SkipInGame, "SkipInGame"},
                      {B::X2Bonus, "X2Bonus"},
                      {B::LiveInHome, "LiveInHome"},
                      {B::CoinRewardInHome, "CoinRewardInHome"},
                      {B::CoinRewardInShop, "CoinRewardInShop"},
                      {B::SpecialShow, "SpecialShow"},
                      {B::ClaimDaily, "ClaimDaily"},
                      {B::ClaimDailyX2, "ClaimDailyX2"},
                      {B::NoGetSkinInHome, "NoGetSkinInHome"},
                      {B::Skins, "Skins"},
                      {B::GetSkinInShop, "GetSkinInShop"},
                      {B::GetSkinInHome, "GetSkinInHome"},
                      {B::TrySkin, "TrySkin"},
                      {B::BuySkin, "BuySkin"},
                      {B::Shop, "Shop"},
                      {B::Pause, "Pause"},
                      {B::Rate, "Rate"},
                      {B::X5Bonus, "X5Bonus"},
                      {B::NoThankBonusCoin, "NoThankBonusCoin"},
                      {B::X2Dame, "X2Dame"},
                      {B::X2Health, "X2Health"},
                      {B::SelectSkin, "SelectSkin"},
                      {B::ShowSkins, "ShowSkins"},
                      {B::LiveInGame, "LiveInGame"},
                      {B::CoinInGame, "CoinInGame"},
                      {B::CoinUi, "CoinUi"},
                      {B::ClosePasePopup, "ClosePasePopup"},
                      {B::GoHome, "GoHome"},
                      {B::CloseShop, "CloseShop"},
                      {B::NoThank, "NoThank"}});
}

// Several texts here also come out of the ButtonID table, such as "X2Bonus", which is button 9 but
// offer 0. The text alone does not tell which enumeration it came from.
std::string ToString(OfferID v) {
    using O = OfferID;
    return NameIn(v, {{O::X2Bonus, "X2Bonus"},
                      {O::X5Bonus, "X5Bonus"},
                      {O::Revive, "Revive"},
                      {O::Equipment, "Equipment"},
                      {O::SkipInGame, "SkipInGame"},
                      {O::SkipInHome, "SkipInHome"},
                      {O::LiveInHome, "LiveInHome"},
                      {O::CoinRewardInHome, "CoinRewardInHome"},
                      {O::CoinRewardInShop, "CoinRewardInShop"},
                      {O::Try, "Try"},
                      {O::GetSkinInGame, "GetSkinInGame"},
                      {O::GetSkinInShop, "GetSkinInShop"},
                      {O::CoinInGame, "CoinInGame"},
                      {O::LiveInGame, "LiveInGame"},
                      {O::X2Dame, "X2Dame"},
                      {O::X2Health, "X2Health"},
                      {O::ClaimDailyX2, "ClaimDailyX2"}});
}

// The numbering starts at 1, so a zero-initialized value matches no row and gives "0".
std::string ToString(OfferType v) {
    return NameIn(v, {{OfferType::RewardVideo, "RewardVideo"}, {OfferType::Gems, "Gems"}, {OfferType::Free, "Free"}});
}

// "UnConditional" carries its inner capital just like the enumerator; the texts are compared by
// nobody here, so a slip in spelling would go out unnoticed.
std::string ToString(OfferResult v) {
    using R = OfferResult;
    return NameIn(v, {{R::Declined, "Declined"},
                      {R::Accepted, "Accepted"},
                      {R::Ignored, "Ignored"},
                      {R::Timeout, "Timeout"},
                      {R::UnConditional, "UnConditional"}});
}

std::string ToString(WatchAdResult v) {
    using W = WatchAdResult;
    return NameIn(v, {{W::Completed, "Completed"}, {W::Cancel, "Cancel"}, {W::Error, "Error"}});
}

// With a single row, 0 gives "Campain" and everything else gives its digits.
std::string ToString(GameType v) { return NameIn(v, {{GameType::Campain, "Campain"}}); }

std::string ToString(GameCurrency v) { return NameIn(v, {{GameCurrency::Coin, "Coin"}, {GameCurrency::Gems, "Gems"}}); }

// Win is 0, so a zero-initialized result reads as "Win" and not as something unset.
std::string ToString(GameResult v) { return NameIn(v, {{GameResult::Win, "Win"}, {GameResult::Lose, "Lose"}}); }

std::string ToString(GameEarnType v) {
    return NameIn(v, {{GameEarnType::Earn, "Earn"}, {GameEarnType::Spend, "Spend"}});
}

// These two names start with a small letter, as their enumerators do, unlike the names in the
// other tables.
std::string ToString(UserProperties v) {
    return NameIn(v, {{UserProperties::gameProgressProperty, "gameProgressProperty"},
                      {UserProperties::videoInterestedProperty, "videoInterestedProperty"}});
}

}  // namespace pk::RUVOPlugins
