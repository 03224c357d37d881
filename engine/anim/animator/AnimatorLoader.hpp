#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/animator/AnimatorController.hpp"

namespace pk {

// Reads a controller document (docs/rig-format.md, "Frame animators"); errors throw
// AnimatorError naming `file` and the key.
std::shared_ptr<const AnimatorController> ParseAnimator(const nlohmann::json& doc, const std::string& file);
std::shared_ptr<const AnimatorController> LoadAnimatorFile(const std::filesystem::path& file);

}  // namespace pk
