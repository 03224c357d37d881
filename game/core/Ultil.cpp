/*
 * Turns build indexes and scene paths into bare scene names, and separately checks the device's
 * network interfaces. The index lookups end in GetSceneNameFromScenePath, so the scene list may
 * hold full paths or plain names.
 */
#include "game/core/Ultil.hpp"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/Engine.hpp"

namespace pk {

std::string Ultil::GetSceneName(int levelID) { return GetSceneNameByBuildIndex(levelID + 2); }

std::string Ultil::GetSceneNameByBuildIndex(int buildIndex) {
    return GetSceneNameFromScenePath(Engine::Current().scenes().NameOf(buildIndex));
}

std::string Ultil::GetNextSceneName() {
    auto& scenes = Engine::Current().scenes();
    int idx = scenes.activeScene().buildIndex;
    // A negative index means the active scene has no place in the build list, so no next one can
    // be worked out.
    if (idx < 0) return "";
    return GetSceneNameByBuildIndex(idx + 1);
}

std::string Ultil::GetSceneNameFromScenePath(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "v1.2/Level_3" gives "Level_3", just as
    // "Scenes/Level_3.scene" does.
    if (dot == std::string::npos || dot < start) dot = path.size();
    return path.substr(start, dot - start);
}

bool Utilities::IsInternetAvailable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs may list an interface without an address; such entries are passed over along
        // with loopback.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING)) {
            up = true;
            break;
        }
    }
    // The list belongs to the caller, so the loop leaves by break rather than return to reach this
    // line.
    freeifaddrs(list);
    return up;
}

}  // namespace pk
