/*
 * Checks the lifetime of a run context and what hangs on it: its services, store, trace and
 * scripted devices. Creating a context makes it the current one and destroying it brings back the
 * one before, and the global accessors for preferences, trace and services follow along. The tests
 * therefore use plain scopes to decide when a run ends, then look at what its services wrote on
 * the way out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/run/RunContext.hpp"
#include "engine/store/MemoryStore.hpp"

using namespace pk;

namespace {

// A service that writes to the store and the trace when it goes, as a shutting-down
// component would.
struct Farewell {
    // While this is null the destructor does nothing, so a service that only has its name set goes
    // silently.
    std::vector<std::string>* order = nullptr;
    std::string name;
    ~Farewell() {
        if (!order) return;
        order->push_back(name);
        // This goes through the current run's store, so it works only while that store still
        // exists and the run is still current.
        Prefs::Get().SetString("last", name);
    }
};
struct FirstService : Farewell {};
struct SecondService : Farewell {};

struct CapturedErrors {
    // The callback holds this object's address, so the sink has to be removed before the object
    // goes, and the object must not be copied while it listens.
    CapturedErrors()
        : sink(Log::AddSink([this](LogLevel l, std::string_view t) {
              if (l == LogLevel::Error) lines.emplace_back(t);
          })) {}
    ~CapturedErrors() { Log::RemoveSink(sink); }
    // Must stay declared before sink: members are initialised in declaration order, and the
    // callback that appends here is registered while sink is being initialised.
    std::vector<std::string> lines;
    int sink;
};

}  // namespace

TEST(RunContext, ServicesGoNewestFirstWhileTheStoreIsStillThere) {
    std::vector<std::string> order;
    auto* store = new MemoryStore();
    std::string saved;
    // The observer expects strings and std::get would throw on another type. It also refers to
    // saved, which is why saved lives outside the block that ends the run.
    store->SetWriteObserver([&](const std::string&, const StoreValue& v) { saved = std::get<std::string>(v); });
    {
        RunContext::Parts parts;
        parts.store.reset(store);
        RunContext run(std::move(parts));
        // A braced list is evaluated left to right, so FirstService is created before
        // SecondService. Later Get calls return the same objects.
        for (Farewell* f :
             {static_cast<Farewell*>(&run.Get<FirstService>()), static_cast<Farewell*>(&run.Get<SecondService>())})
            f->order = &order;
        run.Get<FirstService>().name = "first";
        run.Get<SecondService>().name = "second";
        EXPECT_EQ(&run.Get<FirstService>(), run.Find<FirstService>());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    // Both destructors write the same key, so the value left is that of the service destroyed
    // last, the oldest one.
    EXPECT_EQ(saved, "first");
}

TEST(RunContext, NestedContextsAreCurrentInTurnAndBindTheirTrace) {
    EXPECT_EQ(RunContext::Current(), nullptr);
    RunContext outer;
    outer.store().SetInt("k", 1);
    EXPECT_EQ(&Trace::Current(), &outer.trace());
    {
        RunContext inner;
        EXPECT_EQ(RunContext::Current(), &inner);
        EXPECT_EQ(&Trace::Current(), &inner.trace());
        EXPECT_EQ(Prefs::Get().GetInt("k", 0), 0);  // a fresh store of its own
        RunService<FirstService>().name = "inner";
    }
    EXPECT_EQ(RunContext::Current(), &outer);
    EXPECT_EQ(&Trace::Current(), &outer.trace());
    EXPECT_EQ(Prefs::Get().GetInt("k", 0), 1);
    EXPECT_EQ(RunService<FirstService>().name, "");  // the inner run's settings ended with it
}

TEST(RunContext, AWriteOutsideAnyRunIsAnErrorThatNamesTheKey) {
    // With a run still current the write would go to its store and no error would be logged.
    ASSERT_EQ(RunContext::Current(), nullptr);
    CapturedErrors errors;
    Prefs::Get().SetInt("CoinGame", 5);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("'CoinGame' is not saved"), std::string::npos) << errors.lines[0];
    EXPECT_EQ(Prefs::Get().GetInt("CoinGame", 0), 5);  // reads stay consistent for the process
}

TEST(RunContext, LeftOutDevicesAreScriptedAndRecordWhatWasAsked) {
    RunContext run;
    run.deviceAnswers().installed = {"com.other.game"};
    run.deviceAnswers().pickedPhotos = {"/pics/me.png"};
    // Opening reports failure, yet the address is still recorded, as the check of the device log
    // below shows.
    EXPECT_FALSE(run.devices().urls->Open("https://example.org"));
    EXPECT_TRUE(run.devices().apps->IsInstalled("com.other.game"));
    EXPECT_FALSE(run.devices().apps->IsInstalled("com.missing"));
    std::vector<std::string> picked;
    run.devices().photos->Pick([&](const std::string& p) { picked.push_back(p); });
    run.devices().photos->Pick([&](const std::string& p) { picked.push_back(p); });
    // One photo was scripted, so the second pick gets an empty path instead of the same photo
    // again.
    EXPECT_EQ(picked, (std::vector<std::string>{"/pics/me.png", ""}));
    EXPECT_EQ(run.deviceLog().opened, std::vector<std::string>{"https://example.org"});
}
