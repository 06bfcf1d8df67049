#pragma once
// Whole-file storage. A written file is replaced in one step, so a crash or a failure at any
// point leaves either the old file or the new one, never a mixture.

#include "platform/core/Value.h"
#include "platform/io/FileContents.h"
#include "platform/io/IoStatus.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

[[nodiscard]] FileContents readFile(const std::filesystem::path& path);

/// Writes a temporary file beside `path`, flushes and syncs it, renames it over `path`, then
/// syncs the folder. On failure the temporary is removed and the old file left as it was.
/// After the rename the write has happened; the folder's sync is only a best effort. Temporaries
/// that writers killed mid-write left beside `path` are removed first.
[[nodiscard]] IoStatus writeFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);

/// Deleting a missing file is not an error.
[[nodiscard]] IoStatus deleteFile(const std::filesystem::path& path);
/// Whether a regular file, or a link to one, is there.
[[nodiscard]] bool fileExists(const std::filesystem::path& path);
/// Creates the folder and any missing parents; an existing folder is fine.
[[nodiscard]] IoStatus ensureDirectory(const std::filesystem::path& path);

/// The steps of an atomic write, in order.
enum class WriteStep { Open, Write, Flush, Sync, Rename };
/// For tests only: the next atomic write fails at this step, as if the system had refused it.
void failNextAtomicWriteAt(WriteStep step);

} // namespace platform
