#pragma once
#include <functional>
#include <string>

#include "engine/run/RunContext.hpp"

namespace pk::GameTool {

// What the page manager calls outside itself, one set per run: the services set the banner
// and store calls when they start, tests and tools listen for pages. Empty ones do nothing.
struct PageHooks {
    std::function<void(bool show)> banner;          // the page's banner shown or hidden
    std::function<void()> store;                    // open the game's store page
    std::function<void(const std::string&)> shown;  // a page was shown

    static PageHooks& Current() { return RunService<PageHooks>(); }
};

}  // namespace pk::GameTool
