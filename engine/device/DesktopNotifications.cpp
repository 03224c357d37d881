/*
 * Keeps a schedule of notifications in memory and in a JSON file, and shows the ones whose second
 * has come. The file is read once, on first use; after that the list in memory leads and changes
 * are written back from it. DeliverDue compares the stored due seconds with the clock, so the
 * clock must count from the same origin in the next run for old entries to come due rightly. An
 * empty file name turns scheduling and delivery off.
 */
#include "engine/device/DesktopNotifications.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ReplaceFile.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/ProcessSpawn.hpp"

namespace pk {

namespace {
// An icon notify-send may be given: an absolute path to a file, or a theme icon's plain name.
bool UsableIcon(const std::string& icon) {
    // An icon refused here is left out of the command and the notification is still shown. The
    // error code makes an unreadable path count as no file instead of throwing.
    if (icon.empty() || icon.size() > 512) return false;
    std::error_code ec;
    if (icon[0] == '/') return std::filesystem::is_regular_file(icon, ec);
    return std::all_of(icon.begin(), icon.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; }) &&
           icon[0] != '.';
}
}  // namespace

DesktopNotifications::DesktopNotifications(std::string file, const WallClock& clock, Shower show)
    : file_(std::move(file)), clock_(clock), show_(show ? std::move(show) : Shower(ShowWithNotifySend)) {}

bool DesktopNotifications::ShowWithNotifySend(const Entry& e) {
    if (!ProcessSpawn::HasDesktopSession()) {
        Log::Warning("no desktop session to show the notification \"" + e.title + "\" in");
        return false;
    }
    std::vector<std::string> argv{"notify-send", "--app-name=Pebble Knight"};
    const std::string icon = e.icon.empty() ? kAppIcon : e.icon;
    if (UsableIcon(icon)) argv.push_back("--icon=" + icon);
    // "--" ends the options: a title or text beginning with '-' is shown, not taken for one.
    argv.insert(argv.end(), {"--", e.title, e.text});
    std::string why;
    if (!ProcessSpawn::Start(argv, &why)) {
        Log::Warning("the notification \"" + e.title + "\" was not shown: " + why);
        return false;
    }
    return true;
}

void DesktopNotifications::Load() {
    if (loaded_) return;
    // Set before reading, so a missing or damaged file is tried once and the list then starts
    // empty. The next Save replaces a damaged file.
    loaded_ = true;
    entries_.clear();
    if (file_.empty()) return;
    std::ifstream in(file_);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json all;
    std::string why;
    if (!ParseJson(text.str(), all, why) || !all.is_array()) {
        Log::Warning("the notification schedule " + file_ + " is damaged; it starts empty");
        return;
    }
    for (const auto& j : all) {
        // An entry without a whole-number due time cannot be scheduled and is passed over; the
        // next Save then leaves it out of the file. Other fields that are missing or not text read
        // as "".
        if (!j.is_object() || !j.contains("due") || !j["due"].is_number_integer()) continue;
        auto text = [&](const char* key) {
            return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
        };
        entries_.push_back({text("id"), text("title"), text("text"), text("icon"), j["due"].get<int64_t>()});
    }
}

bool DesktopNotifications::Save() {
    nlohmann::json all = nlohmann::json::array();
    for (const Entry& e : entries_) {
        nlohmann::json j{{"title", e.title}, {"text", e.text}, {"icon", e.icon}, {"due", e.due}};
        // An empty id is left out, and Load reads the absent key back as "".
        if (!e.id.empty()) j["id"] = e.id;
        all.push_back(std::move(j));
    }
    // Written beside the file and renamed over it once complete, so neither a crash nor a
    // full disk ever leaves half a schedule.
    std::string error;
    // The replace handler swaps invalid UTF-8 for a substitute character; by default dump would
    // throw on a title with a broken byte.
    if (!ReplaceFile(file_, all.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &error)) {
        Log::Warning("could not write the notification schedule " + file_ + ": " + error);
        return false;
    }
    return true;
}

bool DesktopNotifications::Schedule(const LocalNotification& n) {
    if (file_.empty()) return false;
    Load();
    // Entries without an id are not matched against one another, so several can wait together. A
    // replaced entry moves to the end of the list.
    if (!n.id.empty()) std::erase_if(entries_, [&](const Entry& e) { return e.id == n.id; });
    // The delay becomes a fixed second, so it keeps running down while the game is closed: at
    // second 1000 a delay of 60 is due at 1060. A negative delay counts as 0 and is due at once.
    entries_.push_back({n.id, n.title, n.text, n.icon, clock_.Seconds() + std::max(n.delaySeconds, 0)});
    return Save();
}

void DesktopNotifications::Cancel(const std::string& id) {
    // An empty id would match the entries that were scheduled without one, so it cancels nothing.
    if (file_.empty() || id.empty()) return;
    Load();
    if (std::erase_if(entries_, [&](const Entry& e) { return e.id == id; }) > 0) Save();
}

void DesktopNotifications::CancelAll() {
    entries_.clear();
    // Marks the list as read although the file was not, so that a later Load does not bring
    // cancelled entries back.
    loaded_ = true;
    std::error_code ec;
    if (!file_.empty()) std::filesystem::remove(file_, ec);
}

int DesktopNotifications::DeliverDue() {
    if (file_.empty()) return 0;
    Load();
    const int64_t now = clock_.Seconds();
    // Copied out because the entries leave the list before they are shown. It also lets show_
    // schedule another notification without disturbing the loop.
    std::vector<Entry> due;
    for (const Entry& e : entries_)
        if (e.due <= now) due.push_back(e);
    // This is asked every second; returning here avoids rewriting the file when nothing is due.
    if (due.empty()) return 0;
    // Off the schedule first: one that cannot be shown is not tried again every second.
    std::erase_if(entries_, [&](const Entry& e) { return e.due <= now; });
    Save();
    int shown = 0;
    for (const Entry& e : due) shown += show_(e) ? 1 : 0;
    return shown;
}

// Hands out the live list, not a copy: a later Schedule, Cancel or DeliverDue changes what the
// caller sees.
const std::vector<DesktopNotifications::Entry>& DesktopNotifications::Pending() {
    Load();
    return entries_;
}

}  // namespace pk
