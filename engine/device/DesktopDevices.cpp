/*
 * Answers the game's device requests with SDL's clipboard, helper programs and the desktop's own
 * folders. Addresses and mail go through ProcessSpawn, so a true result means that the helper was
 * started, not that the player finished anything. Sharing tries the clipboard first and then a
 * mail or, without a mail handler, the picture viewer by way of the UrlLauncher it was given. The
 * photo picker keeps one waiting callback between Pick and the drop event that answers it.
 */
#include "engine/device/DesktopDevices.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/device/ProcessSpawn.hpp"

namespace pk {

bool DesktopUrlLauncher::Open(const std::string& address) {
    if (!ProcessSpawn::HasDesktopSession()) {
        Log::Warning("no desktop session to open \"" + address + "\" in");
        return false;
    }
    std::string why;
    if (!ProcessSpawn::Start({"xdg-open", address}, &why)) {
        Log::Warning("\"" + address + "\" not opened: " + why);
        return false;
    }
    return true;
}

bool DesktopSharing::CopyToClipboard(const std::string& text) {
    // SDL's clipboard belongs to its video subsystem, which a run without a window has not
    // started.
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

ShareOutcome DesktopSharing::Share(const ShareRequest& request) {
    ShareOutcome out;
    std::string text = request.subject.empty() ? request.text : request.subject + "\n" + request.text;
    // With neither subject nor text the clipboard keeps what the player had there, and copied
    // stays false.
    out.copied = !text.empty() && CopyToClipboard(text);
    std::string picture;
    if (!request.imagePath.empty()) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::absolute(request.imagePath, ec);
        if (!ec && std::filesystem::is_regular_file(p, ec))
            picture = p.string();
        else
            Log::Warning("the picture to share \"" + request.imagePath + "\" is not there");
    }
    // The handler is looked up before the message is built, so that a desktop without one falls
    // through to the viewer. If it is found but fails to start, the viewer is not tried.
    if (ProcessSpawn::HasDesktopSession() && !ProcessSpawn::Find("xdg-email").empty()) {
        std::vector<std::string> argv{"xdg-email", "--utf8"};
        if (!request.subject.empty()) argv.insert(argv.end(), {"--subject", request.subject});
        if (!request.text.empty()) argv.insert(argv.end(), {"--body", request.text});
        if (!picture.empty()) argv.insert(argv.end(), {"--attach", picture});
        std::string why;
        out.handedOn = ProcessSpawn::Start(argv, &why);
        if (!out.handedOn) Log::Warning("no mail started: " + why);
    } else if (!picture.empty()) {
        out.handedOn = urls_.Open("file://" + picture);
    }
    return out;
}

bool DesktopInstalledApps::IsBundleId(const std::string& id) {
    // The id becomes part of a file name in IsInstalled. With '/' refused it cannot lead out of
    // the applications folder, and 255 characters is the longest id accepted.
    if (id.empty() || id.size() > 255 || id[0] == '.') return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

bool DesktopInstalledApps::IsInstalled(const std::string& bundleId) const {
    if (!IsBundleId(bundleId)) return false;
    std::vector<std::string> roots;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home)
        roots.emplace_back(home);
    else if (const char* h = std::getenv("HOME"); h && *h)
        roots.push_back(std::string(h) + "/.local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // An unset or empty variable falls back to the two usual system folders. Empty pieces, as in
    // "/a::/b", are skipped, since they would turn into "/applications" at the root of the disk.
    std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    for (std::string d; std::getline(list, d, ':');)
        if (!d.empty()) roots.push_back(d);
    // Passing an error code makes a folder that cannot be read count as not holding the entry
    // instead of throwing.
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
    // The callback is taken out before it runs, so it may start a new Pick whose own callback
    // stays waiting, and a second drop cannot call it again.
    auto done = std::exchange(pending_, {});
    done(path);
    return true;
}

}  // namespace pk
