#pragma once
#include <string>

#include "engine/device/DeviceServices.hpp"

namespace pk {

class WallClock;

// The desktop's answers: xdg-open for addresses, SDL's clipboard, a notification schedule
// kept in the data folder, desktop entries for installed apps, a picture dropped on the
// window for the photo picker.
class DesktopUrlLauncher final : public UrlLauncher {
public:
    // Runs xdg-open with the address as its only argument, never through a shell.
    bool Open(const std::string& address) override;
};

class DesktopSharing final : public Sharing {
public:
    explicit DesktopSharing(UrlLauncher& urls) : urls_(urls) {}
    bool CopyToClipboard(const std::string& text) override;
    // The text goes to the clipboard; a picture is opened in the desktop's viewer.
    bool Share(const ShareRequest& request) override;

private:
    UrlLauncher& urls_;
};

// Keeps what is scheduled in <data folder>/notifications.json (title, text, icon and the
// wall-clock second it is due), which the desktop session's notifier may read.
class DesktopNotifications final : public Notifications {
public:
    DesktopNotifications(std::string file, const WallClock& clock) : file_(std::move(file)), clock_(clock) {}
    bool Schedule(const LocalNotification& n) override;
    void CancelAll() override;

private:
    std::string file_;
    const WallClock& clock_;
};

// An application counts as installed when its desktop entry <bundle id>.desktop is in one of
// the XDG application folders ($XDG_DATA_HOME and $XDG_DATA_DIRS, each + "/applications").
class DesktopInstalledApps final : public InstalledApps {
public:
    bool IsInstalled(const std::string& bundleId) const override;
    // A bundle id that can name a file: letters, digits, '.', '_' and '-', not starting with '.'.
    static bool IsBundleId(const std::string& id);
};

// The desktop has no gallery: Pick waits for a picture file dropped on the window.
class DesktopPhotoPicker final : public PhotoPicker {
public:
    void Pick(std::function<void(const std::string& path)> done) override;
    // The window's drop event. False when no pick was waiting.
    bool OnFileDropped(const std::string& path);

private:
    std::function<void(const std::string&)> pending_;
};

}  // namespace pk
