/*
 * Exercises the desktop versions of app lookup, photo picking and sharing against a real file
 * system and environment. The tests write small files into a temporary folder, point environment
 * variables at them and then ask the device classes for their answer. Since the environment
 * belongs to the whole process, variables changed here are put back or unset at the end of each
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "engine/device/DesktopDevices.hpp"

using namespace pk;
namespace fs = std::filesystem;

namespace {
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("pk_devices_" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};
}  // namespace

TEST(DesktopDevices, AnAppIsInstalledWhenItsDesktopEntryIsInAnXdgFolder) {
    TempFolder home, system;
    fs::create_directories(home.path / "applications");
    fs::create_directories(system.path / "applications");
    std::ofstream(home.path / "applications" / "com.orrinlabs.other.desktop") << "[Desktop Entry]\n";
    std::ofstream(system.path / "applications" / "com.orrinlabs.third.desktop") << "[Desktop Entry]\n";
    // This entry lies beside the applications folder, not in it, so an id with ../ in it has
    // something real to reach.
    std::ofstream(system.path / "secret.desktop") << "[Desktop Entry]\n";
    ::setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    ::setenv("XDG_DATA_DIRS", ("/nonexistent:" + system.path.string()).c_str(), 1);
    DesktopInstalledApps apps;
    struct Case {
        const char* id;
        bool installed;
    };
    // Ids become file names, so besides the missing app, ids that climb out of the folder, are
    // empty or start with a dot must count as not installed.
    for (Case c :
         {Case{"com.orrinlabs.other", true}, Case{"com.orrinlabs.third", true}, Case{"com.orrinlabs.missing", false},
          Case{"../secret", false}, Case{"applications/../../secret", false}, Case{"", false}, Case{".hidden", false}})
        EXPECT_EQ(apps.IsInstalled(c.id), c.installed) << c.id;
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
}

TEST(DesktopDevices, APictureDroppedOnTheWindowAnswersTheWaitingPick) {
    DesktopPhotoPicker picker;
    EXPECT_FALSE(picker.OnFileDropped("/tmp/early.png"));  // nobody asked
    std::vector<std::string> got;
    // Only one pick can wait. The second call answers the first with an empty path, which is why
    // got begins with a bare "first:".
    picker.Pick([&](const std::string& p) { got.push_back("first:" + p); });
    picker.Pick([&](const std::string& p) { got.push_back("second:" + p); });
    EXPECT_TRUE(picker.OnFileDropped("/tmp/me.png"));
    // The drop above used up the waiting pick, so a further one is turned down.
    EXPECT_FALSE(picker.OnFileDropped("/tmp/again.png"));
    EXPECT_EQ(got, (std::vector<std::string>{"first:", "second:/tmp/me.png"}));
}

TEST(DesktopDevices, ASharePassesSubjectTextAndPictureToTheMailHandlerAsPlainArguments) {
    TempFolder dir;
    const fs::path bin = dir.path / "bin", out = dir.path / "args.txt", picture = dir.path / "shot.png";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-email") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
                                     << "'\n";
    fs::permissions(bin / "xdg-email", fs::perms::owner_all);
    std::ofstream(picture) << "png";
    const char* oldPath = std::getenv("PATH");
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    const std::string keptPath = oldPath ? oldPath : "";
    const char* oldDisplay = std::getenv("DISPLAY");
    // The optional keeps an unset DISPLAY apart from an empty one, so the end of the test can
    // restore either.
    const std::optional<std::string> keptDisplay = oldDisplay ? std::optional<std::string>(oldDisplay) : std::nullopt;
    ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("DISPLAY", ":77", 1);
    // Refuses every address, so handedOn cannot be true on account of an opened link.
    struct Nowhere final : UrlLauncher {
        bool Open(const std::string&) override { return false; }
    } urls;
    DesktopSharing sharing(urls);
    ShareOutcome got = sharing.Share(
        {"Come $(play)", "Play game Pebble Knight Online with me: https://x.example/?a=1&b=2", picture.string()});
    EXPECT_TRUE(got.handedOn);
    EXPECT_FALSE(got.copied);  // no window here, so no clipboard
    // The handler runs on its own, so wait up to 500 * 10 ms = 5 s for its file. The shell creates
    // that file before the loop has written to it, hence the further 50 ms.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> args;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) args.push_back(line);
    // $(play) and & arrive unchanged, which they would not if a shell had read them.
    EXPECT_EQ(args, (std::vector<std::string>{"--utf8", "--subject", "Come $(play)", "--body",
                                              "Play game Pebble Knight Online with me: https://x.example/?a=1&b=2",
                                              "--attach", picture.string()}));
    ::setenv("PATH", keptPath.c_str(), 1);
    if (keptDisplay)
        ::setenv("DISPLAY", keptDisplay->c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}
