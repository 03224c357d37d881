/*
 * Holds the event vocabulary as scoped enumerations with written-out numbers, and a ToString
 * overload for each. Members live in the scope of their enumeration, so one name can stand in
 * several of them under different numbers: Revive is 4 as a channel, 7 as a button and 2 as an
 * offer. A new member also needs a row in the matching ToString table.
 */
#pragma once
#include <string>

// The publisher's event vocabulary. Member names are what reaches the analytics service, so
// they are spelled as the publisher spells them ("Campain", "ToggleVibarate", "X2Dame"...).
namespace pk::RUVOPlugins {

// The explicit numbers keep existing values in place when a member is inserted.
enum class ChannelID {
    Campain = 0,
    X2GoldEndgame = 1,
    Shop = 2,
    Equipment = 3,
    Revive = 4,
    CampainRevive = 5,
    Home = 6,
    LosePopup = 7,
    WinPopup = 8,
    Game = 9,
    PausePopup = 10,
    NewSkins = 11
};

enum class ButtonID {
    Play = 0,
    WatchRewardAs = 1,
    ToggleMusic = 2,
    ToggleSound = 3,
    ToggleVibarate = 4,
    Replay = 5,
    Next = 6,
    Revive = 7,
    SkipInGame = 8,
    X2Bonus = 9,
    LiveInHome = 10,
    CoinRewardInHome = 11,
    CoinRewardInShop = 12,
    SpecialShow = 13,
    ClaimDaily = 14,
    ClaimDailyX2 = 15,
    NoGetSkinInHome = 16,
    Skins = 17,
    // The numbering jumps from 17 to 19, so 18 names no button. Dropping the explicit numbers
    // would shift this member and those after it.
    GetSkinInShop = 19,
    GetSkinInHome = 20,
    TrySkin = 21,
    BuySkin = 22,
    // Another jump: 23 and 24 are not in use.
    Shop = 25,
    Pause = 26,
    Rate = 27,
    X5Bonus = 28,
    NoThankBonusCoin = 29,
    X2Dame = 30,
    X2Health = 31,
    SelectSkin = 32,
    ShowSkins = 33,
    LiveInGame = 34,
    CoinInGame = 35,
    CoinUi = 36,
    ClosePasePopup = 37,
    GoHome = 38,
    CloseShop = 39,
    NoThank = 40
};

// Do not cast between this and ButtonID: SkipInGame is 4 here and 8 there.
enum class OfferID {
    X2Bonus = 0,
    X5Bonus = 1,
    Revive = 2,
    Equipment = 3,
    SkipInGame = 4,
    SkipInHome = 5,
    LiveInHome = 6,
    CoinRewardInHome = 7,
    CoinRewardInShop = 8,
    Try = 9,
    GetSkinInGame = 10,
    GetSkinInShop = 11,
    CoinInGame = 12,
    LiveInGame = 13,
    X2Dame = 14,
    X2Health = 15,
    ClaimDailyX2 = 16
};

// Unlike the other enumerations this one starts at 1, so 0 is not a valid offer type.
enum class OfferType { RewardVideo = 1, Gems = 2, Free = 3 };
enum class OfferResult { Declined = 0, Accepted = 1, Ignored = 2, Timeout = 3, UnConditional = 4 };
enum class WatchAdResult { Completed = 0, Cancel = 1, Error = 2 };
enum class GameType { Campain = 0 };
enum class GameCurrency { Coin = 0, Gems = 1 };
enum class GameResult { Win = 0, Lose = 1 };
enum class GameEarnType { Earn = 0, Spend = 1 };
enum class UserProperties { gameProgressProperty = 0, videoInterestedProperty = 1 };

// The member name of a value; a value outside the enumeration gives its number in digits.
std::string ToString(ChannelID v);
std::string ToString(ButtonID v);
std::string ToString(OfferID v);
std::string ToString(OfferType v);
std::string ToString(OfferResult v);
std::string ToString(WatchAdResult v);
std::string ToString(GameType v);
std::string ToString(GameCurrency v);
std::string ToString(GameResult v);
std::string ToString(GameEarnType v);
std::string ToString(UserProperties v);

}  // namespace pk::RUVOPlugins
