#include "platform/assets/PictureFactory.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace platform {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::array<std::string_view, 4> EXTENSIONS{"png", "jpg", "jpeg", "gif"};
constexpr std::array<std::array<uint8_t, 8>, 3> SIGNATURES{{
    {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, // PNG
    {0xFF, 0xD8},                                     // JPEG
    {0x47, 0x49, 0x46, 0x38},                         // GIF
}};
constexpr std::array<std::size_t, 3> SIGNATURE_LENGTHS{8, 2, 4};

// The decoders' own set-up is not safe to race, so do it once before any worker decodes.
void initDecoders()
{
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

} // namespace

void PictureFactory::endThread() { SDL_TLSCleanup(); }

bool PictureFactory::hasPictureSignature(std::span<const uint8_t> bytes)
{
    for (std::size_t i = 0; i < SIGNATURES.size(); ++i) {
        std::size_t n = SIGNATURE_LENGTHS[i];
        if (bytes.size() >= n && std::equal(bytes.begin(), bytes.begin() + std::ptrdiff_t(n), SIGNATURES[i].begin()))
            return true;
    }
    return false;
}

bool PictureFactory::canHandle(std::string_view extension, std::span<const uint8_t> bytes) const
{
    return std::find(EXTENSIONS.begin(), EXTENSIONS.end(), extension) != EXTENSIONS.end() || hasPictureSignature(bytes);
}

PictureFactory::Decoded PictureFactory::decodePicture(std::span<const uint8_t> bytes)
{
    initDecoders();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source)
        throw std::runtime_error(std::string("cannot read the picture: ") + SDL_GetError());
    SurfacePtr loaded(IMG_Load_RW(source, 1), SDL_FreeSurface);
    if (!loaded)
        throw std::runtime_error(std::string("not a picture that can be decoded: ") + IMG_GetError());
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb)
        throw std::runtime_error(std::string("cannot convert the picture: ") + SDL_GetError());
    Decoded d;
    d.width = argb->w;
    d.height = argb->h;
    d.transparent =
        SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->Amask != 0 || SDL_HasColorKey(loaded.get());
    d.pixels.resize(std::size_t(d.width) * std::size_t(d.height));
    const auto* rows = static_cast<const uint8_t*>(argb->pixels);
    for (int y = 0; y < d.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(rows + std::ptrdiff_t(y) * argb->pitch);
        for (int x = 0; x < d.width; ++x)
            d.pixels[std::size_t(y) * std::size_t(d.width) + std::size_t(x)] =
                premultiply(d.transparent ? row[x] : row[x] | 0xFF000000u);
    }
    return d;
}

AssetFactory::Finish PictureFactory::decode(Bytes bytes, const std::string& fileName) const
{
    auto picture = std::make_shared<Decoded>(decodePicture(bytes));
    return [picture, fileName] {
        auto b = make<BitmapData>(picture->width, picture->height, std::move(picture->pixels), picture->transparent);
        b->source = fileName;
        return Ref<Object>(b);
    };
}

} // namespace platform
