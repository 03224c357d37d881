#pragma once
#include <string>
#include <vector>

namespace pk {

// Starting the desktop's helper programs (xdg-open, xdg-email, notify-send): the program is
// looked up on PATH and started with posix_spawn, every argument handed over as it is, never
// through a shell. The child is reaped in the background; nobody waits for it.
namespace ProcessSpawn {

// The program's full path when PATH holds an executable of that name ("" when none).
std::string Find(const std::string& program);
// Starts argv[0] (looked up on PATH) with the other entries as its arguments. False, with why
// set, when it could not be started.
bool Start(const std::vector<std::string>& argv, std::string* why = nullptr);
// Whether a desktop session is there to show windows and notifications in.
bool HasDesktopSession();

}  // namespace ProcessSpawn
}  // namespace pk
