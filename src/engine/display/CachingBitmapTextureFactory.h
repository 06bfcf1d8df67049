#pragma once
// Turns PNG, JPEG and GIF files into pictures kept decoded in memory, never into textures,
// since every caller works on the pixels (copies, drawing, slicing).

#include "platform/assets/AssetFactory.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace com::quorvane::display {

class CachingBitmapTextureFactory : public platform::AssetFactory {
public:
    static constexpr std::string_view TYPE = "bitmapData";
    static constexpr std::array<std::string_view, 4> MIME_TYPES{"image/png", "image/jpg", "image/jpeg", "image/gif"};
    static constexpr std::array<std::string_view, 4> EXTENSIONS{"png", "jpg", "jpeg", "gif"};

    /// What an asset reference holds once its file has been read.
    using Data = std::variant<std::monostate, platform::Bytes, platform::Ref<platform::Bitmap>,
                              platform::Ref<platform::BitmapData>>;
    struct Reference {
        std::string name;
        std::string mimeType;
        std::string extension;
        Data data;
    };
    using OnBitmapData = std::function<void(platform::Ref<platform::BitmapData>)>;
    using OnCreated = std::function<void(const std::string& name, platform::Ref<platform::BitmapData>)>;
    using OnError = std::function<void(const std::string& error)>;
    /// Holds a finished step until the rendering context is ready, then runs it.
    using Helper = std::function<void(std::function<void()> whenReady)>;

    CachingBitmapTextureFactory();

    [[nodiscard]] const std::vector<std::string>& mimeTypes() const noexcept { return _mimeTypes; }
    [[nodiscard]] const std::vector<std::string>& extensions() const noexcept { return _extensions; }

    [[nodiscard]] bool canHandle(const Reference& reference) const;
    /// Reports the picture as onComplete (the reference's name, the picture); a null helper runs at once.
    void create(const Reference& reference, const Helper& helper, const OnCreated& onComplete,
                const OnError& onError) const;

    [[nodiscard]] std::string_view type() const override { return TYPE; }
    [[nodiscard]] bool canHandle(std::string_view extension, std::span<const uint8_t> bytes) const override;
    [[nodiscard]] Finish decode(platform::Bytes bytes, const std::string& fileName) const override;

    /// Whether the bytes begin with one of the three picture signatures.
    [[nodiscard]] static bool hasSignature(std::span<const uint8_t> bytes);

protected:
    /// Decodes a whole picture file at once.
    static void createBitmapDataFromByteArray(std::span<const uint8_t> data, const OnBitmapData& onComplete,
                                              const OnError& onError);

private:
    [[nodiscard]] bool acceptsByName(std::string_view mimeType, std::string_view extension) const;

    std::vector<std::string> _mimeTypes;
    std::vector<std::string> _extensions;
};

} // namespace com::quorvane::display
