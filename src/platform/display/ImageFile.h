#pragma once
// Pictures from and to files.

#include "platform/display/BitmapData.h"

#include <filesystem>

namespace platform {

/// Decodes a PNG or JPEG; throws std::runtime_error naming the file when it cannot.
[[nodiscard]] Ref<BitmapData> loadImageFile(const std::filesystem::path& path);
/// Writes a PNG; throws std::runtime_error naming the file when it cannot.
void savePngFile(const BitmapData& picture, const std::filesystem::path& path);

} // namespace platform
