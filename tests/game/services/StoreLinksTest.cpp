/*
 * Checks which addresses the game will open and how advert ids are read from a downloaded sheet.
 * The link tests set a field on the SDK, or pass an address directly, and compare the list of
 * addresses opened with the expected one; an empty list means the input was refused. The sheet
 * tests check the splitting of text into rows first, then the whole path from a replaced HTTP
 * getter to the filled record.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/services/SheetTable.hpp"
#include "game/services/UrlOpener.hpp"
#include "game/services/UrlSafety.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

using namespace pk;

namespace {
struct StoreFixture : test::ServicesFixture {};
const std::string kWeb = "https://play.google.com";
}  // namespace

TEST_F(StoreFixture, StoreLinkRules) {
    struct Row {
        const char* what;
        std::string storeLink;
        std::vector<std::string> opened;
    };
    // A bare number leads to the dev page and other text to the developer page. Full addresses are
    // taken apart and built anew: the plus in "Orrin+Labs" is read as a blank and written as %20.
    // "%0a" is plain text in a bare name, so its percent sign becomes %25, but in an address it
    // decodes to a line break and the link is refused.
    const Row rows[] = {
        {"numeric id", "5700313618786177705", {kWeb + "/store/apps/dev?id=5700313618786177705"}},
        {"numeric page address", kWeb + "/store/apps/dev?id=42", {kWeb + "/store/apps/dev?id=42"}},
        {"developer name", "Orrin Labs", {kWeb + "/store/apps/developer?id=Orrin%20Labs"}},
        {"named page address",
         kWeb + "/store/apps/developer?id=Orrin+Labs",
         {kWeb + "/store/apps/developer?id=Orrin%20Labs"}},
        {"empty", "", {}},
        {"the store's path on another site", "https://evil.example/store/apps/developer?id=x", {}},
        {"the store's page inside another address", "https://evil.example/?to=" + kWeb + "/store/apps/dev?id=42", {}},
        {"another page of the store", kWeb + "/store/apps/details?id=com.x.y", {}},
        {"control characters in a name", "Orrin%0aLabs", {kWeb + "/store/apps/developer?id=Orrin%250aLabs"}},
        {"a decoded control character", kWeb + "/store/apps/developer?id=Orrin%0aLabs", {}},
        {"script address", "javascript:alert(1)//store/apps/developer?id=x", {}},
        {"file address", "file:///etc/passwd?/store/apps/developer?id=x", {}},
    };
    SDK* sdk = MakeSdk();
    for (const Row& r : rows) {
        // One SDK serves all the rows, so the list is emptied each time and holds only what the
        // current row opened.
        opened.clear();
        sdk->ApiInfor.StoreLink = r.storeLink;
        sdk->GotoStore();
        EXPECT_EQ(opened, r.opened) << r.what;
    }
}

TEST_F(StoreFixture, AppPageRules) {
    struct Row {
        const char* what;
        std::string bundleId;
        std::vector<std::string> opened;
    };
    const Row rows[] = {
        {"bundle id", "com.orrinlabs.pebbleknight", {kWeb + "/store/apps/details?id=com.orrinlabs.pebbleknight"}},
        {"full address", kWeb + "/store/apps/details?id=com.x.y", {kWeb + "/store/apps/details?id=com.x.y"}},
        {"not a package id", "com.x;rm -rf", {}},
        {"one name only", "pebbleknight", {}},
        {"empty", "", {}},
        {"shell text in a full address", "https://x.example/store/apps/details?id=a`reboot`", {}},
        {"the store's path on another site", "https://evil.example/store/apps/details?id=com.x.y", {}},
        {"another site behind the store's path", kWeb + "/store/apps/details?id=com.x.y@evil.example", {}},
        {"the id followed by more of the query",
         kWeb + "/store/apps/details?id=com.x.y&hl=en",
         {kWeb + "/store/apps/details?id=com.x.y"}},
    };
    SDK* sdk = MakeSdk();
    for (const Row& r : rows) {
        opened.clear();
        sdk->ApiInfor.BundleId = r.bundleId;
        sdk->GotoGame();
        EXPECT_EQ(opened, r.opened) << r.what;
    }
    EXPECT_FALSE(sdk->IsAppInstalled("com.orrinlabs.pebbleknight"));
}

TEST_F(StoreFixture, OnlyWebAndStoreAddressesAreOpened) {
    struct Row {
        std::string url;
        bool opens;
    };
    const Row rows[] = {
        {"https://play.google.com/store/apps/details?id=a", true},
        {"HTTP://example.org/", true},
        {"market://details?id=com.x", true},
        {"market://search?q=pub:Orrin Labs", true},  // the blank is encoded first
        {"market://", false},
        {"ftp://example.org/x", false},
        {"file:///etc/passwd", false},
        {"intent://x#Intent;end", false},
        {"https://store.example@evil.example/", false},
        {"https:///nohost", false},
        {"https://example.org/\"quoted\"", false},
        {std::string("https://example.org/\nline"), false},
        {"-https://example.org", false},
        {"", false},
    };
    for (const Row& r : rows) {
        opened.clear();
        EXPECT_EQ(UrlOpener::Open(r.url), r.opens) << r.url;
        // The return value alone is not enough: a refused address must also leave the list empty.
        EXPECT_EQ(opened.size(), r.opens ? 1u : 0u) << r.url;
    }
    // Store addresses are turned into their web pages for the desktop, with details going under
    // /store/apps and search under /store; an ordinary web address passes through unchanged.
    EXPECT_EQ(UrlOpener::DesktopAddress("market://details?id=com.x"), kWeb + "/store/apps/details?id=com.x");
    EXPECT_EQ(UrlOpener::DesktopAddress("market://search?q=pub:Orrin%20Labs"),
              kWeb + "/store/search?q=pub:Orrin%20Labs");
    EXPECT_EQ(UrlOpener::DesktopAddress("https://example.org/"), "https://example.org/");
}

TEST(SheetTableTest, SplitStopsAtTheFirstEmptyFirstCell) {
    struct Row {
        const char* what;
        std::string text;
        SheetTable::Rows rows;
    };
    // A line whose first cell is empty ends the table, so in the first row ",skip,me" also drops
    // the "Later" line after it. By the same rule an empty first line yields no rows at all, and
    // the line break at the end of a text adds none. Quotes are ordinary characters: "a,b" in
    // quotes becomes two cells.
    const Row rows[] = {
        {"third line starts with a comma",
         "name,x,b,i,r\nGame,1,B,I,R\n,skip,me\nLater,1,2,3,4",
         {{"name", "x", "b", "i", "r"}, {"Game", "1", "B", "I", "R"}}},
        {"carriage returns dropped", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"no quoting rules", "\"a,b\",c", {{"\"a", "b\"", "c"}}},
        {"empty first line", "\nA,B", {}},
        {"empty text", "", {}},
        {"trailing empty cells kept", "a,,\n", {{"a", "", ""}}},
    };
    for (const Row& r : rows) EXPECT_EQ(SheetTable::Split(r.text), r.rows) << r.what;
}

TEST_F(StoreFixture, SheetRowsFillTheAdvertIdsOrAreRefused) {
    ServiceSettings s = test::TestSettings();
    // 40 letters and 4 more characters make the 44 that the error message at the end of this test
    // speaks of; the tail brings in a dash, an underscore and a digit.
    s.AndroidSheetId = std::string(40, 'a') + "-_Z9";
    ServiceSettings::SetOverride(s);
    std::string body;
    std::vector<std::string> asked;  // written on the download thread, read once it is done
    // Stands in for the network: it notes the address and answers 200 with whatever body holds.
    // The text is set before each download starts, and load waits for the download to end before
    // returning.
    ServicesConfig::SetHttpGetter([&](const std::string& url, const std::atomic<bool>&) {
        asked.push_back(url);
        HttpResult r;
        r.ok = true;
        r.status = 200;
        r.body = body;
        return r;
    });
    SDK* sdk = MakeSdk();
    auto load = [&](const std::string& text) {
        body = text;
        auto info = std::make_shared<ApiInfor>();
        // A marker: if it is still there afterwards, the sheet was refused and the record left
        // alone.
        info->BannerId = "before";
        sdk->LoadAdsIDFromGoogleSheet(info, true);
        // The engine has to be stepped for a download to be finished off. The loop is bounded and
        // the count checked after it, so a stuck download fails the test instead of hanging it.
        for (int i = 0; i < 1000000 && sdk->pendingDownloads() > 0; ++i) {
            std::this_thread::yield();
            Step();
        }
        EXPECT_EQ(sdk->pendingDownloads(), 0);
        return info;
    };
    auto good = load("AppName,Store,Banner,Inter,Reward\nPebble Knight,x,ban-1,int-1,rew-1\n");
    EXPECT_EQ(asked.back(), "https://docs.google.com/spreadsheet/ccc?key=" + s.AndroidSheetId +
                                "&usp=sharing&output=csv&id=KEY&gid=2018872717");
    EXPECT_EQ(good->AppName, "Pebble Knight");
    // Row 1 is the line after the header. Its cells 0, 2, 3 and 4 give the name, banner,
    // interstitial and reward ids; the bundle id is in no cell and comes from elsewhere.
    EXPECT_EQ(good->BannerId, "ban-1");
    EXPECT_EQ(good->InterstitialId, "int-1");
    EXPECT_EQ(good->RewardId, "rew-1");
    EXPECT_EQ(good->BundleId, "com.orrinlabs.pebbleknight");

    test::LogCapture log;
    // The reward cell is missing, which leaves four cells. The row is refused as a whole, so even
    // the banner id that is present is not taken.
    auto shortRow = load("AppName,Store,Banner,Inter,Reward\nPebble Knight,x,ban-1,int-1\n");
    EXPECT_EQ(shortRow->BannerId, "before");
    EXPECT_TRUE(log.Has("row 1 has 4 cells", LogLevel::Error));
    auto noRow = load("AppName,Store,Banner,Inter,Reward\n");
    EXPECT_EQ(noRow->BannerId, "before");
    EXPECT_TRUE(log.Has("row 1 of the advert ids is missing", LogLevel::Error));

    // A malformed id is never put into an address.
    s.AndroidSheetId = "../../etc";
    ServiceSettings::SetOverride(s);
    // The SDK was made before this override and has a sheet id member of its own, so that is set
    // too.
    sdk->AndroidSheetId = s.AndroidSheetId;
    size_t before = asked.size();
    sdk->LoadAdsIDFromGoogleSheet(std::make_shared<ApiInfor>(), true);
    // The getter was not called again, so the refusal came before any request.
    EXPECT_EQ(asked.size(), before);
    EXPECT_TRUE(log.Has("is not 44 letters", LogLevel::Error));
}
