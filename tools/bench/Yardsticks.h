#pragma once
// The measures that the game's figures are compared with, taken on this machine in this run.

#include <filesystem>

namespace bench {

/// Copying one full-window picture unscaled into a window of that size and presenting it, the
/// median of many, in ms. Opens and closes a window of its own on the current display.
[[nodiscard]] double copyAndPresentMs(int width, int height);

/// Decoding that picture file into pixels on this thread, the median of several, in ms.
[[nodiscard]] double decodeMs(const std::filesystem::path& picture);

} // namespace bench
