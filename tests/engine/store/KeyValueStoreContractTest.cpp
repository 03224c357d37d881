/*
 * Runs one set of behaviour tests against each kind of key-value store. A StoreKind parameter
 * supplies a factory, SetUp uses it to make a new store in a temporary folder, and the test bodies
 * talk only to the KeyValueStore interface. They cover typed reads with defaults, key identity and
 * order, change notifications, and the refusal of NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/store/MemoryStore.hpp"
#include "engine/store/SqliteStore.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

namespace pk {
namespace {

// The same rules hold for the in-memory store and the file store.
struct StoreKind {
    const char* name;
    // Gets the test's folder, which a store without a file can ignore.
    std::function<std::unique_ptr<KeyValueStore>(const test::TempDir&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// StoreKind. Without it a parameter would be printed as raw bytes.
void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().make(dir);
        // A fatal failure in SetUp skips the test body, so the tests can use store without
        // checking it.
        ASSERT_NE(store, nullptr);
    }
    // Declared before store, so it is destroyed after it: a file store closes its file while the
    // folder object still exists.
    test::TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(KeyValueStoreContract, ReadsGiveTheDefaultUnlessTheKeyHoldsThatType) {
    struct Case {
        const char* what;
        StoreValue stored;
    };
    const Case cases[] = {{"int", 7}, {"float", 2.5f}, {"string", std::string("seven")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One key for all cases: each write also replaces the type the key held before.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The branch is chosen at compile time, so each type in the variant calls its own
                // setter and no value is converted on the way.
                if constexpr (std::is_same_v<T, int>)
                    store->SetInt("k", v);
                else if constexpr (std::is_same_v<T, float>)
                    store->SetFloat("k", v);
                else
                    store->SetString("k", v);
            },
            c.stored);
        // Reads do not convert between types. While the key holds 2.5f, GetInt gives -1 and not 2,
        // and GetString gives "def", yet HasKey is still true.
        EXPECT_EQ(store->GetInt("k", -1), std::holds_alternative<int>(c.stored) ? 7 : -1);
        EXPECT_EQ(store->GetFloat("k", -1.5f), std::holds_alternative<float>(c.stored) ? 2.5f : -1.5f);
        EXPECT_EQ(store->GetString("k", "def"), std::holds_alternative<std::string>(c.stored) ? "seven" : "def");
        EXPECT_TRUE(store->HasKey("k"));
    }
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing", 10000), 10000);
    EXPECT_EQ(store->GetFloat("missing", 1.0f), 1.0f);
    EXPECT_EQ(store->GetString("missing", "empty"), "empty");
}

TEST_P(KeyValueStoreContract, KeysAreExactTextsListedInByteOrder) {
    // The leading space is part of the key, so the same text without it is a different key and is
    // absent below.
    store->SetInt(" maxReachedLevel", 4);
    store->SetInt("Skin12", 1);
    store->SetInt("", 5);
    store->SetString("\xc3\xa9t\xc3\xa9", "summer");
    store->SetInt("Skin3", 1);
    store->SetFloat("Music Volume", 0.25f);
    EXPECT_FALSE(store->HasKey("maxReachedLevel"));
    EXPECT_EQ(store->GetInt(" maxReachedLevel", 0), 4);
    // Order is by unsigned byte value: the empty key, then space, then capitals. Skin12 precedes
    // Skin3 because '1' is below '3', and the key starting with byte 0xC3 comes last, where a
    // signed comparison would put it first.
    std::vector<StoreEntry> expected = {{"", 5},
                                        {" maxReachedLevel", 4},
                                        {"Music Volume", 0.25f},
                                        {"Skin12", 1},
                                        {"Skin3", 1},
                                        {"\xc3\xa9t\xc3\xa9", std::string("summer")}};
    EXPECT_EQ(store->All(), expected);
}

TEST_P(KeyValueStoreContract, WritesAndDeletesAreReportedAfterTheyHappen) {
    std::vector<std::string> events;
    // The observers read from the store while it is reporting, so a store must be in a state to
    // answer reads before it calls them.
    store->SetWriteObserver([&](const std::string& key, const StoreValue& v) {
        // The store already holds the value when it reports it.
        EXPECT_TRUE(store->HasKey(key));
        std::string text = std::visit(
            [](const auto& x) {
                // Both branches must return std::string, or the visitor would not compile.
                // to_string prints a float with six decimals, hence 0.500000 below.
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                    return "'" + x + "'";
                else
                    return std::to_string(x);
            },
            v);
        events.push_back("set " + key + "=" + text);
    });
    store->SetDeleteObserver([&](const std::string& key) {
        EXPECT_FALSE(store->HasKey(key));
        events.push_back("del " + key);
    });
    store->SetInt("b", 1);
    store->SetFloat("a", 0.5f);
    store->SetString("c", "x");
    store->SetFloat("a", NAN);  // refused: no event, old value kept
    store->DeleteKey("b");
    store->DeleteKey("b");  // already gone: no event
    store->DeleteAll();
    store->DeleteAll();  // nothing left: no event
    // DeleteAll reports each key it removes, so a and c get an event of their own. Key b was
    // already deleted and is not reported again.
    std::vector<std::string> expected = {"set b=1", "set a=0.500000", "set c='x'", "del b", "del a", "del c"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(store->All().empty());
    EXPECT_FALSE(store->HasKey("a"));
}

TEST_P(KeyValueStoreContract, NanIsRefusedAndTheOldValueKept) {
    test::LogCapture errors(LogLevel::Error);
    store->SetFloat("SFX Volume", 0.75f);
    store->SetFloat("SFX Volume", NAN);
    EXPECT_EQ(store->GetFloat("SFX Volume", 1.0f), 0.75f);
    // Asserted, not expected, because the next line indexes the first entry.
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find("SFX Volume"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const test::TempDir&) { return std::make_unique<MemoryStore>(); }},
                      StoreKind{"Sqlite",
                                [](const test::TempDir& dir) -> std::unique_ptr<KeyValueStore> {
                                    std::string error;
                                    auto s = SqliteStore::Open(dir.File("progress.db"), &error);
                                    // ASSERT macros work only in functions returning void, so this
                                    // one merely records the error. A null store is then stopped
                                    // by SetUp.
                                    EXPECT_EQ(error, "");
                                    return s;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pk
