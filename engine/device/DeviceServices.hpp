#pragma once
#include <functional>
#include <memory>
#include <string>

namespace pk {

// What the game asks of the device beyond the window: each is an interface so that the
// desktop, a headless run, a test and the Android port each give their own.

// Hands an address to the system (browser, store app). The caller has checked it.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool Open(const std::string& address) = 0;
};

struct ShareRequest {
    std::string subject;
    std::string text;
    // Empty: text only. Otherwise a complete file in the data folder; each platform hands it
    // on its own way (Android: a content:// address of the app's file provider, never the path).
    std::string imagePath;
};

// What became of a share: the text went to the clipboard (the player is told so), and/or a
// share sheet or mail handler of the system took it.
struct ShareOutcome {
    bool copied = false;
    bool handedOn = false;
    bool ok() const { return copied || handedOn; }
};

// The clipboard and the system's share sheet.
class Sharing {
public:
    virtual ~Sharing() = default;
    virtual bool CopyToClipboard(const std::string& text) = 0;
    virtual ShareOutcome Share(const ShareRequest& request) = 0;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string icon;  // the large icon: the application's
    int delaySeconds = 0;
    std::string id;         // scheduling an id again replaces the pending one ("": never replaced)
    std::string smallIcon;  // the status-bar icon (Android's "message")
    std::string iconColor;  // its tint, "#rrggbb"
};

// Notifications the system shows later, even when the game is closed.
class Notifications {
public:
    virtual ~Notifications() = default;
    virtual bool Schedule(const LocalNotification& n) = 0;
    // Drops the pending notification of that id, if any.
    virtual void Cancel(const std::string& id) = 0;
    virtual void CancelAll() = 0;
    // Shows those whose time has come, for systems that show them only while the game runs
    // (the desktop: it is asked at start and then every second); returns how many. The
    // others show them by themselves.
    virtual int DeliverDue() { return 0; }
};

// Whether another application is installed, by its bundle id ("io.orrinlabs.PebbleKnight").
class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    virtual bool IsInstalled(const std::string& bundleId) const = 0;
};

// The gallery picker: the callback gets the chosen picture's path, or "" when none was chosen.
class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    virtual void Pick(std::function<void(const std::string& path)> done) = 0;
};

// The device's vibration motor (a phone's). Desktops have none: gamepads rumble through the
// input system instead.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(int durationMs) = 0;
};

// The set a run uses. Every member is always present once the run context is built.
struct DeviceServices {
    std::unique_ptr<UrlLauncher> urls;
    std::unique_ptr<Sharing> sharing;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<InstalledApps> apps;
    std::unique_ptr<PhotoPicker> photos;
    std::unique_ptr<Vibrator> vibrator;
};

}  // namespace pk
