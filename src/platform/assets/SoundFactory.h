#pragma once

#include "platform/assets/AssetFactory.h"

namespace platform {

/// WAV, OGG and MP3 files, decoded on a worker and made into sounds on the game thread.
class SoundFactory final : public AssetFactory {
public:
    static constexpr std::string_view TYPE = "sound";

    [[nodiscard]] std::string_view type() const override { return TYPE; }
    [[nodiscard]] bool canHandle(std::string_view extension, std::span<const uint8_t> bytes) const override;
    [[nodiscard]] Finish decode(Bytes bytes, const std::string& fileName) const override;
};

} // namespace platform
