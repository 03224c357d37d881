#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.hpp"
#include "engine/render/ScreenShape.hpp"

namespace pk::app {

class RunObserver;

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool listScenes = false;
    bool dumpStore = false;
    bool validate = false;
    bool record = false;  // window mode: write live input to recordPath
    bool fullscreen = false;
    bool devAds = false;  // desktop development run: rewarded adverts are granted at once
    bool touch = false;   // play as on a touch screen until a key or pad is used
    std::string dataDir;
    std::string scene;
    std::string sceneFile;
    std::string inputFile;
    std::string recordPath;
    std::string tracePath;
    std::string screenshotPath;
    std::string iconPath;  // --icon: draw the application icon into this PNG
    double screenshotAt = 0;
    std::optional<double> seconds;
    uint64_t seed = 1;
    std::optional<LocalDateTime> now;  // --now: a simulated wall clock starting there
    std::string contentDir;
    // --size WxH: the headless output (1920 x 1080 unless given) or the window's first size.
    int width = 0, height = 0;
    // --safe-area L,T,R,B: screen edges to keep clear, in output pixels (a phone's notch).
    SafeInsets safeArea;
    // --catalogue update-names | random N : the level catalogue's authoring operations
    std::string catalogueOp;
    int catalogueArg = 0;
    // --store-set KEY TYPE VALUE
    bool storeSet = false;
    std::string storeKey, storeType, storeValue;
    // Set by benchmark programs that drive RunGame themselves; no command-line option sets it.
    RunObserver* observer = nullptr;
};

// Parses argv; on a bad command line returns false with a message in error.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string HelpText();

}  // namespace pk::app
