#include "engine/device/DesktopDevices.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    std::ofstream(system.path / "secret.desktop") << "[Desktop Entry]\n";
    ::setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    ::setenv("XDG_DATA_DIRS", ("/nonexistent:" + system.path.string()).c_str(), 1);
    DesktopInstalledApps apps;
    struct Case {
        const char* id;
        bool installed;
    };
    for (Case c : {Case{"com.orrinlabs.other", true}, Case{"com.orrinlabs.third", true},
                   Case{"com.orrinlabs.missing", false}, Case{"../secret", false}, Case{"applications/../../secret", false},
                   Case{"", false}, Case{".hidden", false}})
        EXPECT_EQ(apps.IsInstalled(c.id), c.installed) << c.id;
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
}

TEST(DesktopDevices, APictureDroppedOnTheWindowAnswersTheWaitingPick) {
    DesktopPhotoPicker picker;
    EXPECT_FALSE(picker.OnFileDropped("/tmp/early.png"));  // nobody asked
    std::vector<std::string> got;
    picker.Pick([&](const std::string& p) { got.push_back("first:" + p); });
    picker.Pick([&](const std::string& p) { got.push_back("second:" + p); });
    EXPECT_TRUE(picker.OnFileDropped("/tmp/me.png"));
    EXPECT_FALSE(picker.OnFileDropped("/tmp/again.png"));
    EXPECT_EQ(got, (std::vector<std::string>{"first:", "second:/tmp/me.png"}));
}
