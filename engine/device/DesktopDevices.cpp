#include "engine/device/DesktopDevices.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ReplaceFile.hpp"
#include "engine/core/WallClock.hpp"

extern char** environ;

namespace pk {

bool DesktopUrlLauncher::Open(const std::string& address) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        Log::Warning("no desktop session to open \"" + address + "\" in");
        return false;
    }
    std::string arg = address;
    std::vector<char*> argv{const_cast<char*>("xdg-open"), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warning("xdg-open could not be started for \"" + address + "\"");
        return false;
    }
    // Reap the child so that it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool DesktopSharing::CopyToClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Warning("no window: nothing copied to the clipboard");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("the clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool DesktopSharing::Share(const ShareRequest& request) {
    std::string text = request.subject.empty() ? request.text : request.subject + "\n" + request.text;
    bool copied = text.empty() || CopyToClipboard(text);
    bool shown = true;
    if (!request.imagePath.empty()) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::absolute(request.imagePath, ec);
        shown = !ec && std::filesystem::is_regular_file(p, ec) && urls_.Open("file://" + p.string());
        if (!shown) Log::Warning("could not show the picture \"" + request.imagePath + "\"");
    }
    return copied && shown;
}

bool DesktopNotifications::Schedule(const LocalNotification& n) {
    if (file_.empty()) return false;
    nlohmann::json all = nlohmann::json::array();
    {
        std::ifstream in(file_);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::json read;
            std::string why;
            if (ParseJson(text.str(), read, why) && read.is_array()) all = std::move(read);
        }
    }
    all.push_back({{"title", n.title},
                   {"text", n.text},
                   {"icon", n.icon},
                   {"due", clock_.Seconds() + std::max(n.delaySeconds, 0)}});
    // Written beside the file and renamed over it once complete, so neither a crash nor a
    // full disk ever leaves half a schedule.
    std::string error;
    if (!ReplaceFile(file_, all.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &error)) {
        Log::Warning("could not write the notification schedule " + file_ + ": " + error);
        return false;
    }
    return true;
}

void DesktopNotifications::CancelAll() {
    std::error_code ec;
    if (!file_.empty()) std::filesystem::remove(file_, ec);
}

bool DesktopInstalledApps::IsBundleId(const std::string& id) {
    if (id.empty() || id.size() > 255 || id[0] == '.') return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

bool DesktopInstalledApps::IsInstalled(const std::string& bundleId) const {
    if (!IsBundleId(bundleId)) return false;
    std::vector<std::string> roots;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) roots.emplace_back(home);
    else if (const char* h = std::getenv("HOME"); h && *h) roots.push_back(std::string(h) + "/.local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    for (std::string d; std::getline(list, d, ':');)
        if (!d.empty()) roots.push_back(d);
    std::error_code ec;
    for (const std::string& root : roots)
        if (std::filesystem::is_regular_file(root + "/applications/" + bundleId + ".desktop", ec)) return true;
    return false;
}

void DesktopPhotoPicker::Pick(std::function<void(const std::string& path)> done) {
    // A second pick replaces the first, which hears that nothing was chosen.
    if (auto before = std::exchange(pending_, {})) before("");
    pending_ = std::move(done);
    Log::Info("photo picker: drop a picture on the game's window");
}

bool DesktopPhotoPicker::OnFileDropped(const std::string& path) {
    if (!pending_) return false;
    auto done = std::exchange(pending_, {});
    done(path);
    return true;
}

}  // namespace pk
