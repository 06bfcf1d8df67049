#pragma once
// A display object that shows a picture from a web address once it has arrived. The picture is
// fetched and decoded off the game thread, and refused when its file or its pixels are too big.
// It sends "complete" when the picture shows and "ioError" when it will not.

#include "platform/display/Sprite.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Bitmap;

class HttpImage : public Sprite {
    PLATFORM_CLASS()
public:
    static constexpr std::string_view IO_ERROR = "ioError";
    static constexpr std::size_t MAX_BYTES = std::size_t(4) << 20;
    /// The longest side, and the most pixels, that a picture may have.
    static constexpr int MAX_SIDE = 4096;
    static constexpr long MAX_PIXELS = 4096L * 2048L;

    HttpImage();
    ~HttpImage() override;

    /// Starts loading; a load already on its way is forgotten.
    void load(std::string url);
    [[nodiscard]] const std::string& url() const noexcept { return _url; }
    /// The picture once it has arrived, else null.
    [[nodiscard]] Bitmap* content() const noexcept { return _content.get(); }
    [[nodiscard]] const std::string& error() const noexcept { return _error; }

private:
    uint64_t _generation = 0;
    std::string _url;
    std::string _error;
    RefPtr<Bitmap> _content;
};

} // namespace platform
