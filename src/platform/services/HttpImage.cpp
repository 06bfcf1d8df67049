/*
 * Loads a web picture through HttpClient and shows it as a child Bitmap. decode is the request's
 * prepare step: on the client's worker thread it checks the size in the picture's header and only
 * then unpacks the pixels. The answer runs on the game thread, where it builds the BitmapData,
 * swaps the child and sends the event.
 */
#include "platform/services/HttpImage.h"

#include "platform/assets/PictureFactory.h"
#include "platform/display/Bitmap.h"
#include "platform/services/HttpClient.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace platform {

PLATFORM_DEFINE_CLASS(HttpImage, "HttpImage", Sprite::staticClass())

namespace {

uint32_t bigEndian(const std::vector<uint8_t>& b, std::size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

// The size that a picture's header claims, read before decoding so that a small file cannot
// unpack into a huge picture.
std::optional<std::pair<long, long>> claimedSize(const std::vector<uint8_t>& b)
{
    if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P')
        return std::pair{long(bigEndian(b, 16, 4)), long(bigEndian(b, 20, 4))};
    // GIF stores its sides low byte first: the bytes 0x40 0x01 give 320.
    if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I')
        return std::pair{long(b[6] | (b[7] << 8)), long(b[8] | (b[9] << 8))};
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        std::size_t at = 2;
        // Walks the JPEG segments to the frame header, which holds the height before the width. A
        // segment at 2 with length 16 puts the next at 2 + 2 + 16 = 20. Each step is at least 2,
        // so the walk ends.
        while (at + 9 <= b.size() && b[at] == 0xFF) {
            uint8_t marker = b[at + 1];
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame)
                return std::pair{long(bigEndian(b, at + 7, 2)), long(bigEndian(b, at + 5, 2))};
            at += 2 + bigEndian(b, at + 2, 2);
        }
    }
    return std::nullopt;
}

std::any decode(const std::vector<uint8_t>& body)
{
    auto size = claimedSize(body);
    if (!size)
        throw std::runtime_error("not a PNG, JPEG or GIF picture");
    auto [w, h] = *size;
    // The sides are tested before the product, which keeps w times h small enough for a long.
    // 4096x2048 just passes and 4096x2049 does not.
    if (w <= 0 || h <= 0 || w > HttpImage::MAX_SIDE || h > HttpImage::MAX_SIDE || w * h > HttpImage::MAX_PIXELS)
        throw std::runtime_error("the picture is too big: " + std::to_string(w) + "x" + std::to_string(h));
    return std::make_shared<PictureFactory::Decoded>(PictureFactory::decodePicture(body));
}

} // namespace

HttpImage::HttpImage() = default;
HttpImage::~HttpImage() = default;

void HttpImage::load(std::string url)
{
    uint64_t generation = ++_generation;
    _url = url;
    HttpRequest request;
    request.url = std::move(url);
    request.maxBytes = MAX_BYTES;
    request.prepare = &decode;
    HttpClient::current().fetch(std::move(request), this, [this, generation](HttpResponse& r) {
        // An answer to an earlier load is dropped without an event: after two quick calls only the
        // second one counts.
        if (generation != _generation)
            return;
        if (!r.ok) {
            _error = r.error;
            dispatchEvent(Event(std::string(IO_ERROR)));
            return;
        }
        auto picture = std::any_cast<std::shared_ptr<PictureFactory::Decoded>>(r.prepared);
        auto data = make<BitmapData>(picture->width, picture->height, std::move(picture->pixels), picture->transparent);
        data->source = _url;
        if (_content)
            removeChild(*_content);
        _content = make<Bitmap>(data, true);
        addChild(*_content);
        dispatchEvent(Event(std::string(Event::COMPLETE)));
    });
}

} // namespace platform
