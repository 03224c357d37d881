/*
 * Turns the command line into one Options value and supplies the help text. ParseOptions walks the
 * arguments from left to right, hands numeric text to small parsers that accept a string only when
 * it is used up completely, and checks combinations once the walk is over. The first problem stops
 * it with a message in error; o may by then hold values from earlier arguments, so it is
 * meaningful only after success.
 */
#include "app/Options.hpp"

#include <charconv>
#include <cstdlib>

namespace pk::app {

namespace {
// Accepts the text only if strtod stopped at its terminating zero, so "1.5s" fails on the "s". out
// is written even when the result is false.
bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // Empty text needs its own test: strtod converts nothing, yet end already points at the
    // terminating zero.
    return !s.empty() && end && *end == '\0';
}
// Digits only: no sign, point, exponent or spaces, and no wrapping past the largest value.
bool ParseSeed(const std::string& s, uint64_t& out) {
    const char* end = s.data() + s.size();
    // 18446744073709551616, one past the largest value, comes back with an out-of-range error
    // code, while "12a" converts to 12 but leaves at short of end.
    auto [at, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && at == end;
}
// "2340x1080": two whole numbers from 16 to 8192.
bool ParseSize(const std::string& s, int& w, int& h) {
    const char* end = s.data() + s.size();
    // For "2340x1080" the first conversion stores 2340 and stops at the "x"; the second starts
    // just after it and must reach the end.
    auto [x, ec1] = std::from_chars(s.data(), end, w);
    if (ec1 != std::errc() || x == end || *x != 'x') return false;
    auto [at, ec2] = std::from_chars(x + 1, end, h);
    // from_chars takes a minus sign for an int, so "-20x1080" parses and is refused only by w >=
    // 16. w and h may already have been overwritten when this is false.
    return x != s.data() && ec2 == std::errc() && at == end && at != x + 1 && w >= 16 && h >= 16 && w <= 8192 &&
           h <= 8192;
}
// "0,0,88,0": four numbers of pixels, none negative.
bool ParseInsets(const std::string& s, SafeInsets& out) {
    // Collected here first, so out keeps its old value unless all four numbers are good.
    float v[4];
    const char* p = s.data();
    const char* end = s.data() + s.size();
    for (int i = 0; i < 4; ++i) {
        auto [at, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc() || at == p || v[i] < 0 || v[i] > 8192) return false;
        p = at;
        // Only the first three numbers must be followed by a comma. With "0,0,88,0,5" the loop
        // ends at ",5", and the test after it refuses the leftover text.
        if (i < 3) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    if (p != end) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
}  // namespace

// A raw string literal, so spacing and line breaks come out exactly as typed. Nothing ties it to
// ParseOptions: an option added or changed there has to be edited here by hand.
std::string HelpText() {
    return R"(Pebble Knight - a physics platformer.

Usage:
  pebble-knight [--data-dir DIR] [--fullscreen] [--size WxH] [--touch] [--record FILE] [--dev-ads]
  pebble-knight --headless --data-dir DIR [--scene NAME | --scene-file PATH] [--input FILE]
                [--seconds N] [--trace FILE] [--seed N] [--now DATE-TIME]
                [--screenshot FILE --at SECONDS] [--size WxH] [--safe-area L,T,R,B] [--touch]
  pebble-knight --list-scenes
  pebble-knight --dump-store --data-dir DIR
  pebble-knight --store-set KEY int|float|string VALUE --data-dir DIR
  pebble-knight --validate [--scene-file PATH]
  pebble-knight --icon FILE
  pebble-knight --catalogue update-names | random N

Options:
  --headless           run without a window or sound device; frames advance 1/60 s each
  --data-dir DIR       where the save store (progress.db) and other per-user files live
                       (window mode defaults to the platform's per-user data folder)
  --scene NAME         start in this scene of the build list instead of build index 0
  --scene-file PATH    start in a scene file outside the build list
  --input FILE         scripted input: JSON lines such as {"t":1.5,"down":"right"},
                       {"t":2.0,"up":"right"}, {"t":3.0,"click":"PausePage/Panel/ResumeBtn"}
  --seconds N          stop after N seconds of simulated time (headless)
  --trace FILE         write what happens as JSON lines (scenes, pages, sounds, store...)
  --seed N             seed of the game's random source, a whole number (default 1)
  --now DATE-TIME      the local date and time the run starts at (2026-12-30T23:59:50); it
                       advances with the run's time. Default: the system clock
  --screenshot FILE    headless: render the frame at --at SECONDS into a PNG
  --at SECONDS         when to take the screenshot
  --size WxH           the screen's size in pixels: headless output (default 1920x1080) or
                       the window's first size; any shape from 4:3 to 21:9 fills it
  --safe-area L,T,R,B  pixels at the left, top, right and bottom edges that the device
                       covers (a notch, rounded corners): the HUD and pages keep clear of them
  --record FILE        window mode: write the live input to FILE in the --input format
  --fullscreen         start in fullscreen (F11 toggles)
  --dev-ads            development run: rewarded adverts are granted at once
  --touch              start as a touch screen does: the on-screen stick and jump button and
                       the touch hints show until a key or pad is used
  --list-scenes        print the build list, one "INDEX NAME" a line
  --dump-store         print the whole save store as one JSON object
  --store-set K T V    write one typed value into the save store
  --validate           check every scene of the build list and every level entry
  --icon FILE          draw the application icon (art recipe icon/app) into a PNG
  --catalogue update-names | random N
                       level catalogue tools: rename the first 50 entries Level_01..,
                       or append block N (1-5) of 15 random copies
  --content DIR        use another content folder
  --help               this text
  --version            print the version
)";
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the option's own element, so a still names the option in messages after
        // value has moved i on to its argument.
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that starts with dashes, and advances i
        // so the loop does not read it as an option. At the end of the list dst is left alone.
        auto value = [&](std::string& dst) -> bool {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            dst = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--list-scenes")
            o.listScenes = true;
        else if (a == "--dump-store")
            o.dumpStore = true;
        else if (a == "--validate")
            o.validate = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--dev-ads")
            o.devAds = true;
        else if (a == "--touch")
            o.touch = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--scene-file") {
            if (!value(o.sceneFile)) return false;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return false;
        } else if (a == "--trace") {
            if (!value(o.tracePath)) return false;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Without this option both sizes stay 0, which AddRender takes as no size given and
            // leaves the backend's defaults.
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, each 16 to 8192 (2340x1080), not \"" + v + "\"";
                return false;
            }
        } else if (a == "--safe-area") {
            if (!value(v)) return false;
            if (!ParseInsets(v, o.safeArea)) {
                error = "--safe-area needs four pixel counts LEFT,TOP,RIGHT,BOTTOM (0,0,88,0), not \"" + v + "\"";
                return false;
            }
        } else if (a == "--now") {
            if (!value(v)) return false;
            o.now = LocalDateTime::Parse(v);
            // An empty now means the system clock to the rest of the program, so text that Parse
            // could not read has to be refused here.
            if (!o.now) {
                error = "--now needs a local date and time such as 2026-12-30T23:59:50, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--record") {
            // The path alone does not start recording: AddSystems looks at the record flag, and
            // only in window mode.
            if (!value(o.recordPath)) return false;
            o.record = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return false;
        } else if (a == "--icon") {
            if (!value(o.iconPath)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint64_t seed = 0;
            if (!ParseSeed(v, seed)) {
                error = "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not \"" + v + "\"";
                return false;
            }
            o.seed = seed;
        } else if (a == "--at" || a == "--seconds") {
            if (!value(v)) return false;
            double d = 0;
            if (!ParseDouble(v, d) || d < 0) {
                error = a + " needs a non-negative number, not \"" + v + "\"";
                return false;
            }
            // Both options share the number check and part here. seconds is optional, so
            // "--seconds 0" is told apart from leaving it out, when a headless run uses its own
            // default limit.
            if (a == "--at")
                o.screenshotAt = d;
            else
                o.seconds = d;
        } else if (a == "--catalogue") {
            if (!value(o.catalogueOp)) return false;
            if (o.catalogueOp == "random") {
                // The length test runs before v[0] is read, and "12" fails it. Any failure here
                // gives the block message, which replaces the one set by value.
                if (!value(v) || v.size() != 1 || v[0] < '1' || v[0] > '5') {
                    error = "--catalogue random needs a block number 1 to 5";
                    return false;
                }
                o.catalogueArg = v[0] - '0';
            } else if (o.catalogueOp != "update-names") {
                error = "--catalogue takes update-names or random N";
                return false;
            }
        } else if (a == "--store-set") {
            if (i + 3 >= args.size()) {
                error = "--store-set needs KEY int|float|string VALUE";
                return false;
            }
            o.storeSet = true;
            o.storeKey = args[++i];
            o.storeType = args[++i];
            o.storeValue = args[++i];
            // StoreSet treats whatever is not int or float as a string, so an unknown type must be
            // stopped here. Whether the value fits its type is checked there.
            if (o.storeType != "int" && o.storeType != "float" && o.storeType != "string") {
                error = "--store-set type must be int, float or string, not \"" + o.storeType + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    // Checked after the loop so that the options may come in either order.
    if (!o.screenshotPath.empty() && !o.headless) {
        error = "--screenshot works with --headless";
        return false;
    }
    if (!o.scene.empty() && !o.sceneFile.empty()) {
        error = "use --scene or --scene-file, not both";
        return false;
    }
    return true;
}

}  // namespace pk::app
