#pragma once
// Turns the bytes of one kind of file into an asset. Decoding runs on a worker; the asset
// itself is made on the game thread, from what the worker handed back.

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class AssetFactory {
public:
    /// Runs on the game thread and makes the asset; may throw like `decode`.
    using Finish = std::function<Ref<Object>()>;

    virtual ~AssetFactory() = default;

    /// The kind of asset made, under which it is kept: "bitmapData", "sound", "data".
    [[nodiscard]] virtual std::string_view type() const = 0;
    /// Whether the file is one for this factory, by its extension (lower case, no dot) or its bytes.
    [[nodiscard]] virtual bool canHandle(std::string_view extension, std::span<const uint8_t> bytes) const = 0;
    /// Runs on a worker, so it touches nothing shared. Throws std::runtime_error for damaged data.
    [[nodiscard]] virtual Finish decode(Bytes bytes, const std::string& fileName) const = 0;
};

} // namespace platform
