#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <string_view>

namespace platform {

/// A file kept as it was read: bytes, or text.
class FileData : public Object {
public:
    explicit FileData(Bytes bytes) : _bytes(std::move(bytes)) {}

    [[nodiscard]] const Bytes& bytes() const noexcept { return _bytes; }
    [[nodiscard]] std::string_view text() const noexcept
    {
        return {reinterpret_cast<const char*>(_bytes.data()), _bytes.size()};
    }

private:
    Bytes _bytes;
};

} // namespace platform
