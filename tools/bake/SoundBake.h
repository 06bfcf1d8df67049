#pragma once

#include <filesystem>

namespace bake {

/// Turns an ABC tune into an MP3 that starts at once and is normalised. A tune with a `%%loop`
/// line keeps exactly its own length, so that it loops without a gap.
void bakeSound(const std::filesystem::path& source, const std::filesystem::path& mp3);

} // namespace bake
