#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

#include "engine/anim/skeleton/RigData.hpp"

namespace pk {

// A rig file that cannot be used. The message names the file and the key, e.g.
// "content/rigs/player.json: bones[3].parent: unknown bone 'hed'".
class RigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a rig document (docs/rig-format.md); `file` is used in messages.
std::shared_ptr<const RigData> ParseRig(const nlohmann::json& doc, const std::string& name, const std::string& file);

// Reads one rig file; the rig is named after the file (player.json -> "player").
std::shared_ptr<const RigData> LoadRigFile(const std::filesystem::path& file);

}  // namespace pk
