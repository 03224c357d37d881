#pragma once
// Bounds2D lives in the core: physics and rendering share it.
#include "engine/core/Bounds.hpp"
