#pragma once

#include "platform/assets/AssetFactory.h"

namespace platform {

/// Takes any file and keeps its bytes; asked last, after the factories that understand more.
class DataFactory final : public AssetFactory {
public:
    static constexpr std::string_view TYPE = "data";

    [[nodiscard]] std::string_view type() const override { return TYPE; }
    [[nodiscard]] bool canHandle(std::string_view, std::span<const uint8_t>) const override { return true; }
    [[nodiscard]] Finish decode(Bytes bytes, const std::string& fileName) const override;
};

} // namespace platform
