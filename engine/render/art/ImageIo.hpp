#pragma once
#include <string>

#include "engine/render/art/Bitmap.hpp"

namespace pk {

// Writes the image as a PNG (previews, screenshot tests). Returns false, with a logged
// error, when the file cannot be written.
bool SavePng(const Bitmap& image, const std::string& path);

}  // namespace pk
