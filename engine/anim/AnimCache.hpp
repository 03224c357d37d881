#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator/AnimatorController.hpp"
#include "engine/anim/skeleton/RigData.hpp"
#include "engine/render/SpriteNames.hpp"

namespace pk {

// A rig as the scene components use it: the shared rig data and its sprites interned once,
// so drawing a frame never touches a sprite name.
struct RigAsset {
    std::shared_ptr<const RigData> data;
    std::vector<SpriteId> spriteIds;  // by RigData::sprites index
};

// Rig and animator files read once per process and shared by every component that shows
// them. Files are keyed by their normalised path; a file that fails to load is not kept, so
// the next request reports the problem again.
class AnimCache {
public:
    // Throws RigError naming the file.
    static std::shared_ptr<const RigAsset> Rig(const std::string& file);
    // Throws AnimatorError naming the file.
    static std::shared_ptr<const AnimatorController> Controller(const std::string& file);
    // Reads and parses a rig file ahead of its first Rig() (safe on any thread: it touches no
    // sprite names). A bad file is dropped quietly here; Rig() reports it when asked.
    static void PreloadRig(const std::string& file);

    // Scene fields name content files by their stem ("player"); this refuses anything that
    // could reach outside the content folder (separators, "..", empty names).
    static bool IsAssetName(std::string_view name);
};

}  // namespace pk
