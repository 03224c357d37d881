/*
 * Checks term lookup, language switching and labels against small tables written to a temporary
 * folder, then the shipped tables against the English one. The current language and directory are
 * static state of Localization, shared by everything in the process, so the fixture resets them
 * before and after each of its tests. The shipped tables are read straight as JSON, without going
 * through Localization.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "BuildPaths.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Localization.hpp"

using namespace pk;
namespace fs = std::filesystem;

namespace {

struct LocalizationFixture : ::testing::Test {
    // One folder per process: ctest runs the tests of this file side by side.
    std::string dir = ::testing::TempDir() + "/i18n_test_" + std::to_string(::getpid());
    void SetUp() override {
        fs::create_directories(dir);
        Write(
            "en",
            R"({"language": "en", "terms": {"Play": "Play", "Shop": "Shop", "You Got {0} Gold": "You Got {0} Gold"}})");
        Write("fr",
              R"({"language": "fr", "terms": {"Play": "Jouer", "You Got {0} Gold": "Vous avez {0} pièces d'or"}})");
        // A number where a text belongs, which makes this the broken table that SetLanguage has to
        // refuse.
        Write("de", R"({"language": "de", "terms": {"Play": 3}})");
        Localization::Reset();
        Localization::SetDirectory(dir);
    }
    void TearDown() override { Localization::Reset(); }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything loads it.
    void Write(const std::string& lang, const std::string& text) { std::ofstream(dir + "/" + lang + ".json") << text; }
};

TEST_F(LocalizationFixture, MissingTermsFallBackToEnglishThenToTheKey) {
    ASSERT_TRUE(Localization::SetLanguage("fr_FR.UTF-8"));
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");
    EXPECT_EQ(Localization::Get("Play"), "Jouer");
    EXPECT_EQ(Localization::Get("Shop"), "Shop");    // not translated yet
    EXPECT_EQ(Localization::Get("Skins"), "Skins");  // nowhere: the key itself
    EXPECT_EQ(Localization::Format("You Got {0} Gold", {"50"}), "Vous avez 50 pièces d'or");

    EXPECT_FALSE(Localization::SetLanguage("xx"));  // no table
    EXPECT_FALSE(Localization::SetLanguage("de"));  // a broken table is refused
    // Neither failed switch may disturb the language already loaded.
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");
    EXPECT_TRUE(Localization::SetLanguage("en"));
    EXPECT_EQ(Localization::Get("Play"), "Play");
}

TEST_F(LocalizationFixture, LabelsBoundToATermFollowTheLanguage) {
    Label label;
    label.SetTerm("You Got {0} Gold", {"7"});
    EXPECT_EQ(label.displayedText(), "You Got 7 Gold");
    // The label is not touched here: it must look its term up again and keep its argument "7".
    Localization::SetLanguage("fr");
    EXPECT_EQ(label.displayedText(), "Vous avez 7 pièces d'or");
    // Plain text drops the binding to the term, so the next switch of language leaves it alone.
    label.SetText("plain");
    Localization::SetLanguage("en");
    EXPECT_EQ(label.displayedText(), "plain");
}

TEST(LocalizationCodes, NormalisedFromLocaleNames) {
    EXPECT_EQ(Localization::NormalizeCode("fr_FR.UTF-8"), "fr");
    EXPECT_EQ(Localization::NormalizeCode("de-AT"), "de");
    EXPECT_EQ(Localization::NormalizeCode("VI"), "vi");
    // These locale names stand for no language, so the code comes out empty.
    EXPECT_EQ(Localization::NormalizeCode("C.UTF-8"), "");
    EXPECT_EQ(Localization::NormalizeCode("POSIX"), "");
}

// Every shipped table reads, holds every English term, and keeps its placeholders.
TEST(ShippedTables, EveryLanguageTranslatesEveryEnglishTerm) {
    std::string dir = std::string(PK_CONTENT_DIR) + "/i18n";
    auto load = [&](const std::string& lang) {
        // A missing or malformed file makes parse throw, which fails the test.
        std::ifstream f(dir + "/" + lang + ".json");
        return nlohmann::json::parse(f);
    };
    nlohmann::json en = load("en");
    // Without enough English terms the loops below would pass while checking next to nothing.
    ASSERT_GT(en["terms"].size(), 20u);
    // A multiset ignores order but counts repeats: a translation may turn "{0} of {1}" into "{1}:
    // {0}", but may not drop or double a placeholder. A brace that is never closed adds nothing.
    auto marks = [](const std::string& s) {  // the "{0}", "{1}"... in a text
        std::multiset<std::string> out;
        for (size_t at = s.find('{'); at != std::string::npos; at = s.find('{', at + 1))
            if (size_t end = s.find('}', at); end != std::string::npos) out.insert(s.substr(at, end - at + 1));
        return out;
    };
    for (const char* lang : {"fr", "de", "es", "vi"}) {
        nlohmann::json t = load(lang);
        EXPECT_EQ(t["language"], lang);
        for (auto& [term, text] : en["terms"].items()) {
            ASSERT_TRUE(t["terms"].contains(term)) << lang << " lacks \"" << term << "\"";
            EXPECT_EQ(marks(t["terms"][term].get<std::string>()), marks(text.get<std::string>()))
                << lang << ": " << term;
        }
        // Every English term was found above, so equal counts mean there are no extra ones.
        EXPECT_EQ(t["terms"].size(), en["terms"].size()) << lang << " has terms English does not";
    }
}

}  // namespace
