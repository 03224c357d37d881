#pragma once
#include <string>
#include <string_view>

namespace pk {

// Replaces the file at path with bytes, all or nothing: they go to "<path>.tmp" first, and only
// once every byte was written, flushed to the disk and the file closed without an error is it
// renamed over path. On any failure (a full disk, a read-only folder) path keeps what it held,
// the temporary file is removed and error says why.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace pk
