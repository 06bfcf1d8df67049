#pragma once
// What reading a whole file gave: its bytes, nothing for a missing file, or why it could not be read.

#include "platform/core/Value.h"

#include <optional>
#include <string>

namespace platform {

struct FileContents {
    std::optional<Bytes> bytes;
    std::string error;

    [[nodiscard]] bool ok() const noexcept { return error.empty(); }
    [[nodiscard]] bool missing() const noexcept { return ok() && !bytes; }
};

} // namespace platform
