#pragma once

#include "platform/assets/AssetFactory.h"
#include "platform/display/BitmapData.h"

#include <vector>

namespace platform {

/// PNG, JPEG and GIF files, decoded once into pictures in memory.
class PictureFactory final : public AssetFactory {
public:
    static constexpr std::string_view TYPE = "bitmapData";

    /// A decoded picture, in premultiplied pixels, before it becomes a `BitmapData`.
    struct Decoded {
        int width = 0;
        int height = 0;
        bool transparent = true;
        std::vector<uint32_t> pixels;
    };

    [[nodiscard]] std::string_view type() const override { return TYPE; }
    [[nodiscard]] bool canHandle(std::string_view extension, std::span<const uint8_t> bytes) const override;
    [[nodiscard]] Finish decode(Bytes bytes, const std::string& fileName) const override;

    /// Safe on any thread; throws std::runtime_error for bytes that are no picture it knows.
    [[nodiscard]] static Decoded decodePicture(std::span<const uint8_t> bytes);
    /// Frees what the decoders kept for the calling thread; for workers as they end.
    static void endThread();
    /// Whether the bytes begin like a PNG, a JPEG or a GIF.
    [[nodiscard]] static bool hasPictureSignature(std::span<const uint8_t> bytes);
};

} // namespace platform
