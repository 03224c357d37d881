/*
 * Checks that damaged input and failed writes leave the services with usable values. The first
 * test feeds one far too deeply nested JSON text to five readers through a table of cases, each
 * paired with a check of the captured log or of the fetch detail. The second saves small files,
 * makes larger replacements fail under a file size limit, and then reads the small ones back.
 */
#include <gtest/gtest.h>

#include <future>

#include "game/services/DesktopAnalytics.hpp"
#include "game/services/DesktopRemoteConfig.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"
#include "tests/support/FileSizeLimit.hpp"

using namespace pk;
using RC = RemoteConfigService;

namespace {

RC::TaskState FetchNow(DesktopRemoteConfig& rc) {
    // Blocks until the callback delivers the state, which turns the asynchronous fetch into a
    // plain call. The callback refers to this local promise, so returning earlier would leave it
    // dangling; a callback that never came would hang the test.
    std::promise<RC::TaskState> p;
    rc.FetchAsync([&p](RC::TaskState s) { p.set_value(s); });
    return p.get_future().get();
}

// A JSON object whose one value nests far past any stack: {"k": [[[...]]]}.
std::string Deep(size_t levels = 300000) {
    // The brackets balance, so depth alone is the reason for a refusal. The default 300000 arrays
    // plus the outer object make the 300001 levels expected in the record file case.
    return "{\"k\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}

TEST(DamagedInput, DeeplyNestedJsonIsRefusedWhereverTheGameReadsIt) {
    test::TempDir dir;
    struct Case {
        const char* what;
        std::function<void()> read;
        std::function<bool(const test::LogCapture&, const std::string& detail)> refused;
    };
    // Shared by the read and refused steps, because the DesktopRemoteConfig that holds the detail
    // is gone once read returns. The loop clears it so that text from one case cannot satisfy the
    // next.
    std::string detail;
    const Case cases[] = {
        {"remote record file",
         [&] {
             dir.Write("record.json", Deep());
             DesktopRemoteConfig rc(dir / "record.json", "", "");
             EXPECT_EQ(FetchNow(rc), RC::TaskState::Faulted);
             detail = rc.Info().detail;
         },
         [](const test::LogCapture&, const std::string& d) {
             return d.find("nested 300001 levels deep") != std::string::npos;
         }},
        {"saved copy of the record",
         [&] {
             dir.Write("cache.json", Deep());
             // With no record file or address and no fetch, the saved copy is the one source; an
             // empty value shows that nothing was taken from it.
             DesktopRemoteConfig rc("", "", dir / "cache.json");
             EXPECT_EQ(rc.GetValue("k"), "");
         },
         [](const test::LogCapture& log, const std::string&) { return log.Has("nested", LogLevel::Warning); }},
        {"answer of the configuration server",
         [&] {
             // The answer reports success with status 200, so the fault can come only from reading
             // the body.
             ServicesConfig::SetHttpGetter([](const std::string&, const std::atomic<bool>&) {
                 HttpResult r;
                 r.ok = true;
                 r.status = 200;
                 r.body = Deep();
                 return r;
             });
             DesktopRemoteConfig rc("", "https://config.example/r.json", "");
             EXPECT_EQ(FetchNow(rc), RC::TaskState::Faulted);
             detail = rc.Info().detail;
         },
         [](const test::LogCapture&, const std::string& d) { return d.find("nested") != std::string::npos; }},
        {"settings file",
         [&] {
             dir.Write("settings.json", Deep());
             ServiceSettings s = ServiceSettings::Load(PK_CONTENT_DIR, dir.path.string());
             // The refused file in the data folder changes nothing: the prefix equals the one
             // loaded without a data folder.
             EXPECT_EQ(s.Prefix, ServiceSettings::Load(PK_CONTENT_DIR, "").Prefix);
         },
         [](const test::LogCapture& log, const std::string&) { return log.Has("nested", LogLevel::Error); }},
        {"analytics user file",
         [&] {
             dir.Write("user.json", Deep());
             DesktopAnalytics a("", dir / "user.json");
         },
         [](const test::LogCapture& log, const std::string&) { return log.Has("nested", LogLevel::Warning); }},
    };
    for (const Case& c : cases) {
        TestRun run;
        detail.clear();
        test::LogCapture log;
        c.read();
        EXPECT_TRUE(c.refused(log, detail)) << c.what << ": " << detail;
    }
}

TEST(DamagedInput, ASmallFileIsNeverReplacedByAPartOfOne) {
    TestRun run;
    test::TempDir dir;
    const std::string record = dir / "record.json", cache = dir / "cache.json", user = dir / "user.json";
    {
        dir.Write("record.json", R"({"other": "first"})");
        DesktopRemoteConfig rc(record, "", cache);
        ASSERT_EQ(FetchNow(rc), RC::TaskState::Completed);
        ASSERT_TRUE(rc.Activate());
        DesktopAnalytics a("", user);
        a.SetUserId("first");
    }
    {
        dir.Write("record.json", R"({"other": ")" + std::string(300, 'x') + "\"}");
        DesktopRemoteConfig rc(record, "", cache);
        // The new record must be fetched successfully first. Otherwise the value "first" at the
        // end could come from a failed fetch instead of a kept cache file.
        ASSERT_EQ(FetchNow(rc), RC::TaskState::Completed);
        DesktopAnalytics a("", user);
        test::LogCapture log;
        // The limit starts after the large record is written and fetched, so it affects just the
        // two saves below. Both carry a 300-character value and cannot fit in 64 bytes.
        test::FileSizeLimit full(64);
        rc.Activate();
        a.SetUserProperty("name", std::string(300, 'y'));
        full.Lift();
        EXPECT_TRUE(log.Has("remote configuration cache", LogLevel::Warning));
        EXPECT_TRUE(log.Has("analytics user file", LogLevel::Warning));
    }
    DesktopRemoteConfig next("", "", cache);
    EXPECT_EQ(next.GetValue("other"), "first");
    EXPECT_EQ(test::ReadJsonLines(user).at(0).at("user_id"), "first");
}

}  // namespace
