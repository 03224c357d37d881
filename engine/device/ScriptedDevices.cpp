/*
 * Stands in for the device in scripted runs: requests are recorded in a log, and results come from
 * a set of answers prepared by the caller. The small classes share that one log and one set of
 * answers through Shared, so a test can change an answer between two calls and read everything
 * back in one place. Most requests also leave a "device" event in the current trace. Nothing here
 * reaches the real system.
 */
#include "engine/device/ScriptedDevices.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.hpp"

namespace pk {

namespace {
// Holds references, so copies of it lead to the same two objects. Both must outlive the services
// built on them.
struct Shared {
    ScriptedDeviceLog& log;
    ScriptedDeviceAnswers& answers;
};

class Urls final : public UrlLauncher {
public:
    explicit Urls(Shared s) : s_(s) {}
    bool Open(const std::string& address) override {
        s_.log.opened.push_back(address);
        Trace::Current().Emit("device", {{"open", address}, {"done", s_.answers.open}});
        return s_.answers.open;
    }

private:
    Shared s_;
};

class ShareSheet final : public Sharing {
public:
    explicit ShareSheet(Shared s) : s_(s) {}
    bool CopyToClipboard(const std::string& text) override {
        s_.log.clipboard.push_back(text);
        Trace::Current().Emit("device", {{"clipboard", text}, {"done", s_.answers.share}});
        return s_.answers.share;
    }
    ShareOutcome Share(const ShareRequest& r) override {
        s_.log.shared.push_back(r);
        Trace::Current().Emit(
            "device", {{"share", r.text}, {"subject", r.subject}, {"image", r.imagePath}, {"done", s_.answers.share}});
        // One answer sets both fields: a share is either copied and handed on, or neither, and
        // ok() then equals that answer.
        return {s_.answers.share, s_.answers.share};
    }

private:
    Shared s_;
};

// DeliverDue is left at its default, which returns 0, so scheduled notifications are recorded but
// do not come due.
class Notes final : public Notifications {
public:
    explicit Notes(Shared s) : s_(s) {}
    bool Schedule(const LocalNotification& n) override {
        s_.log.scheduled.push_back(n);
        // The event carries the title, text and delay; the id and the icons are found in the log's
        // copy of the request.
        Trace::Current().Emit(
            "device",
            {{"notify", n.title}, {"text", n.text}, {"delay", n.delaySeconds}, {"done", s_.answers.schedule}});
        return s_.answers.schedule;
    }
    void Cancel(const std::string& id) override {
        s_.log.cancelled.push_back(id);
        Trace::Current().Emit("device", {{"cancel_notification", id}});
    }
    void CancelAll() override {
        // Counts the call and leaves the scheduled list as it was, so the log remains a record of
        // requests, not of what is still pending.
        ++s_.log.cancels;
        Trace::Current().Emit("device", {{"cancel_notifications", true}});
    }

private:
    Shared s_;
};

class Apps final : public InstalledApps {
public:
    explicit Apps(Shared s) : s_(s) {}
    // Looked up afresh on each call and not recorded in the log or the trace.
    bool IsInstalled(const std::string& id) const override { return s_.answers.installed.count(id) > 0; }

private:
    Shared s_;
};

class Photos final : public PhotoPicker {
public:
    explicit Photos(Shared s) : s_(s) {}
    void Pick(std::function<void(const std::string&)> done) override {
        ++s_.log.picks;
        std::string path;
        // Prepared pictures are used up in order. With one path queued, the first pick gets it and
        // the second gets "", which means that none was chosen.
        if (!s_.answers.pickedPhotos.empty()) {
            path = s_.answers.pickedPhotos.front();
            s_.answers.pickedPhotos.pop_front();
        }
        Trace::Current().Emit("device", {{"pick_photo", path}});
        // The callback runs inside Pick, before it returns. The answer is already off the queue,
        // so a Pick made from the callback gets the next one.
        if (done) done(path);
    }

private:
    Shared s_;
};
class Motor final : public Vibrator {
public:
    explicit Motor(Shared s) : s_(s) {}
    // Goes to the log alone, without a trace event.
    void Vibrate(int durationMs) override { s_.log.vibrations.push_back(durationMs); }

private:
    Shared s_;
};
}  // namespace

DeviceServices MakeScriptedDevices(ScriptedDeviceLog& log, ScriptedDeviceAnswers& answers) {
    // Each service receives its own copy of these references, so the local may go away when the
    // function returns.
    Shared s{log, answers};
    DeviceServices d;
    d.urls = std::make_unique<Urls>(s);
    d.sharing = std::make_unique<ShareSheet>(s);
    d.notifications = std::make_unique<Notes>(s);
    d.apps = std::make_unique<Apps>(s);
    d.photos = std::make_unique<Photos>(s);
    d.vibrator = std::make_unique<Motor>(s);
    return d;
}

}  // namespace pk
