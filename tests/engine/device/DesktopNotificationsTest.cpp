/*
 * Follows reminders from scheduling through the JSON file to delivery. Schedule turns a delay into
 * a due time on the given clock and stores it, and DeliverDue hands over what has come due and
 * drops it from the file. A second DesktopNotifications on the same file plays the part of the
 * next start of the game. Time moves only when a test changes HandClock, so no test waits for a
 * reminder. The last test leaves out the show callback and lets a fake notify-send record what it
 * was given.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/WallClock.hpp"
#include "engine/device/DesktopNotifications.hpp"

using namespace pk;
namespace fs = std::filesystem;

namespace {
struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("pk_notify_" + std::to_string(::getpid()) + "_" + std::to_string(next()++));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    // A count shared by all folders, which keeps two of them in one process apart: the names end
    // in _0, _1 and so on.
    static int& next() {
        static int n = 0;
        return n;
    }
};

LocalNotification Note(std::string id, std::string title, int delay) {
    LocalNotification n;
    n.id = std::move(id);
    n.title = std::move(title);
    n.text = "text of " + n.title;
    n.delaySeconds = delay;
    return n;
}

// A clock the test moves by hand.
struct HandClock final : WallClock {
    int64_t now = 1'800'000'000;
    // Both readings come from the one field, so they cannot drift apart when a test moves it.
    LocalDateTime Now() const override { return LocalDateTime{}.Plus(now); }
    int64_t Seconds() const override { return now; }
};

// Sets an environment variable for the test's length.
struct Env {
    std::string name;
    std::optional<std::string> before;
    Env(std::string n, const std::string& value) : name(std::move(n)) {
        // The old value has to be copied before setenv replaces it. If there was none, before
        // stays empty and the destructor unsets the variable.
        if (const char* v = std::getenv(name.c_str())) before = v;
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~Env() {
        if (before)
            ::setenv(name.c_str(), before->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};
}  // namespace

TEST(DesktopNotifications, OneReminderPerIdIsKeptWithItsDueTime) {
    Folder dir;
    HandClock clock;
    const std::string file = dir / "notifications.json";
    // A schedule from an earlier version (no ids) is kept as it is.
    std::ofstream(file) << R"([{"title": "Lives", "text": "Full again", "icon": "heart", "due": 5}])";
    // The temporary stream above is closed at the end of its statement, so the whole file is on
    // disk when it is read here.
    DesktopNotifications n(file, clock);
    ASSERT_TRUE(n.Schedule(Note("gift", "first", 3600)));
    clock.now += 100;
    ASSERT_TRUE(n.Schedule(Note("gift", "second", 3600)));  // scheduled again: replaces
    ASSERT_TRUE(n.Schedule(Note("", "no id", -5)));         // no id: never replaces, due now

    nlohmann::json all = nlohmann::json::parse(std::ifstream(file));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]["title"], "Lives");
    EXPECT_EQ(all[1]["title"], "second");
    EXPECT_EQ(all[1]["id"], "gift");
    // Due counts from the second call: 1800000000 + 100 + 3600 = 1800003700. The first "gift"
    // would have been due 100 seconds earlier.
    EXPECT_EQ(all[1]["due"], clock.now + 3600);
    // The delay of -5 is taken as 0, so the due time is now and not in the past.
    EXPECT_EQ(all[2]["due"], clock.now);
    EXPECT_FALSE(all[2].contains("id"));
    // No temporary file may stay behind once a schedule has been written.
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    DesktopNotifications reopened(file, clock);  // the next start reads the same schedule
    reopened.Cancel("gift");
    ASSERT_EQ(reopened.Pending().size(), 2u);
    // With "gift" gone, "Lives" keeps place 0 and the note without an id moves up to place 1.
    EXPECT_EQ(reopened.Pending()[1].title, "no id");
    reopened.CancelAll();
    EXPECT_FALSE(fs::exists(file));
}

TEST(DesktopNotifications, DueOnesAreShownOnceWhileRunningAndThoseDueWhileClosedAtTheNextStart) {
    Folder dir;
    HandClock clock;
    const std::string file = dir / "notifications.json";
    std::vector<std::string> shown;
    auto show = [&](const DesktopNotifications::Entry& e) {
        shown.push_back(e.title);
        return true;
    };
    {
        DesktopNotifications n(file, clock, show);
        n.Schedule(Note("soon", "soon", 10));
        n.Schedule(Note("gift", "gift", 86400));
        EXPECT_EQ(n.DeliverDue(), 0);
        clock.now += 10;
        // A reminder is due at its exact second, not one later: 10 seconds have passed for a delay
        // of 10.
        EXPECT_EQ(n.DeliverDue(), 1);
        EXPECT_EQ(n.DeliverDue(), 0);  // once
        EXPECT_EQ(shown, std::vector<std::string>{"soon"});
    }
    clock.now += 2 * 86400;  // the game was closed when the gift reminder came due
    DesktopNotifications next(file, clock, show);
    EXPECT_EQ(next.DeliverDue(), 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"soon", "gift"}));
    EXPECT_TRUE(next.Pending().empty());
    // Delivering the last reminder leaves an empty array in the file, whereas CancelAll removes
    // the file.
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(file)).size(), 0u);
}

TEST(DesktopNotifications, NotifySendGetsTitleAndTextAsPlainArgumentsNeverThroughAShell) {
    Folder bin, dir;
    const std::string out = bin / "args.txt";
    // This file would appear only if something ran the title or the text as a command.
    const std::string witness = bin / "pwned";
    {
        std::ofstream script(bin / "notify-send");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out << "'\n";
    }
    fs::permissions(bin.path / "notify-send", fs::perms::owner_all);
    // The fake's folder comes first so that it is found before an installed notify-send; the rest
    // of the path still serves the script's own shell.
    Env path("PATH", bin.path.string() + ":/usr/bin:/bin");
    Env display("DISPLAY", ":77");
    HandClock clock;
    DesktopNotifications n(dir / "notifications.json", clock);
    LocalNotification hostile = Note("gift", "$(touch " + witness + ")", 0);
    hostile.text = "-n; touch " + witness;
    ASSERT_TRUE(n.Schedule(hostile));
    ASSERT_EQ(n.DeliverDue(), 1);
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the script finishes its one write
    std::ifstream in(out);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    // The "--" ends the options, so a text that begins with "-n" is still taken as text.
    EXPECT_EQ(args, (std::vector<std::string>{"--app-name=Pebble Knight", "--icon=applications-games", "--",
                                              hostile.title, hostile.text}));
    EXPECT_FALSE(fs::exists(witness));
}
