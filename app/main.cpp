/*
 * Turns the command line into one action and its exit code. Requests are tested in a fixed order
 * and the first match wins, with the game itself as the last case. Steps that need more come
 * later: help and version need no directory, the content tools need the content directory, and the
 * store commands and the game need a data directory too. Bad usage gives 2, an escaped exception
 * 70.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CatalogueTool.hpp"
#include "app/IconTool.hpp"
#include "app/Options.hpp"
#include "app/Paths.hpp"
#include "app/Runner.hpp"
#include "app/StoreCommands.hpp"
#include "app/Validate.hpp"

#ifndef PK_VERSION
// Used only when the build does not define a version itself.
#define PK_VERSION "0.1.0"
#endif

namespace {

int Run(int argc, char** argv) {
    using namespace pk::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    Options o;
    std::string error;
    if (!ParseOptions(args, o, error)) {
        std::fprintf(stderr, "pebble-knight: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("pebble-knight %s\n", PK_VERSION);
        return 0;
    }
    const std::string content = FindContentDir(o.contentDir, argc > 0 ? argv[0] : nullptr);
    if (o.listScenes) return ListScenes(content);
    if (o.validate) return Validate(content, o.sceneFile);
    if (!o.iconPath.empty()) return IconTool(content, o.iconPath);
    if (!o.catalogueOp.empty()) return CatalogueTool(content, o.catalogueOp, o.catalogueArg, o.seed);

    // These runs must name their data directory; only a window game may leave it to ResolveDataDir
    // to choose.
    if ((o.dumpStore || o.storeSet || o.headless) && o.dataDir.empty()) {
        std::fprintf(stderr, "pebble-knight: --data-dir DIR is required here\n");
        return 2;
    }
    const std::string dataDir = ResolveDataDir(o.dataDir, error);
    // An empty path is how a failure shows; error then holds the reason.
    if (dataDir.empty()) {
        std::fprintf(stderr, "pebble-knight: %s\n", error.c_str());
        return 2;
    }
    if (o.dumpStore) return DumpStore(dataDir);
    if (o.storeSet) return StoreSet(dataDir, o);
    return RunGame(o, content, dataDir);
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever a tool or the game lets escape ends the process with a line saying what it was,
    // rather than an abort with none.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pebble-knight: stopped by an error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "pebble-knight: stopped by an error of no known kind\n");
    }
    // Reached from both handlers, so a caught exception cannot end as success.
    return 70;
}
