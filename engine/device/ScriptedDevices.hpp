#pragma once
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/device/DeviceServices.hpp"

namespace pk {

// Devices that touch nothing outside the process: each request is kept (and written to the
// trace as a "device" line) and answered as set. Headless runs use them, and tests script them.
struct ScriptedDeviceLog {
    std::vector<std::string> opened;
    std::vector<std::string> clipboard;
    std::vector<ShareRequest> shared;
    std::vector<LocalNotification> scheduled;
    std::vector<std::string> cancelled;  // ids, in order
    int cancels = 0;                     // CancelAll calls
    int picks = 0;
    std::vector<int> vibrations;  // milliseconds of each (the input system traces them)
};

struct ScriptedDeviceAnswers {
    bool open = false;   // what UrlLauncher::Open answers
    bool share = false;  // what Sharing answers (a share: copied and handed on)
    bool schedule = true;
    std::set<std::string> installed;
    std::deque<std::string> pickedPhotos;  // each Pick takes the next; none left: ""
};

// Builds the services over one log and one set of answers, both owned by the caller
// and outliving the services.
DeviceServices MakeScriptedDevices(ScriptedDeviceLog& log, ScriptedDeviceAnswers& answers);

}  // namespace pk
