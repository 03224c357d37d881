#pragma once
#include <string>
#include <string_view>

#include "engine/render/art/Bitmap.hpp"

namespace pk {

// Writes the image as a PNG (previews, screenshot tests). Returns false, with a logged
// error, when the file cannot be written.
bool SavePng(const Bitmap& image, const std::string& path);

// Reads a PNG held in memory (a download, a cached file) into straight-alpha RGBA8. Its
// header is checked before anything is decoded, so a small file claiming a huge picture is
// refused at once; a picture larger than maxSide a side is scaled down by a whole factor to
// fit. Safe on any thread and logs nothing: false with why set when the bytes are no PNG,
// are damaged or claim more than kMaxPngPixels.
constexpr long long kMaxPngPixels = 64ll << 20;
bool DecodePng(std::string_view bytes, int maxSide, Bitmap& out, std::string& why);
// Whether the bytes are a whole PNG: the signature, a header and the closing chunk at the
// very end (a file still being written lacks it).
bool IsCompletePng(std::string_view bytes);

}  // namespace pk
