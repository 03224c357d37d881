#pragma once
#include <functional>

#include "engine/audio/PcmBuffer.hpp"
#include "engine/audio/Recipe.hpp"

namespace pk {

// Returns true when a render in progress should give up (the game is closing).
using RenderCancel = std::function<bool()>;

// Length of the clip a recipe makes, known without rendering it (the silent backend and the
// game's timing use it); the rendered buffer has exactly this many frames.
double ClipSeconds(const ClipRecipe& recipe);
size_t EffectFrames(const EffectRecipe& recipe);
size_t MusicFrames(const MusicRecipe& recipe);

PcmBuffer RenderEffect(const EffectRecipe& recipe);
// A cancelled render returns an empty buffer.
PcmBuffer RenderMusic(const MusicRecipe& recipe, const RenderCancel& cancel = {});
PcmBuffer RenderClip(const ClipRecipe& recipe, const RenderCancel& cancel = {});

}  // namespace pk
