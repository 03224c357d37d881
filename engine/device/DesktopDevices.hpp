#pragma once
#include <string>

#include "engine/device/DesktopNotifications.hpp"
#include "engine/device/DeviceServices.hpp"

namespace pk {

// The desktop's answers: xdg-open for addresses, SDL's clipboard and the mail handler, a
// notification schedule kept in the data folder (DesktopNotifications.hpp), desktop entries
// for installed apps, a picture dropped on the window for the photo picker.
class DesktopUrlLauncher final : public UrlLauncher {
public:
    // Runs xdg-open with the address as its only argument, never through a shell.
    bool Open(const std::string& address) override;
};

class DesktopSharing final : public Sharing {
public:
    explicit DesktopSharing(UrlLauncher& urls) : urls_(urls) {}
    bool CopyToClipboard(const std::string& text) override;
    // The text goes to the clipboard. Where the desktop has a mail handler (xdg-email) a
    // message is started with the subject, the text and the picture attached; without one a
    // picture is opened in the desktop's viewer.
    ShareOutcome Share(const ShareRequest& request) override;

private:
    UrlLauncher& urls_;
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
