/*
 * Moves pictures between files and BitmapData by way of SDL surfaces in one 32-bit format. Owning
 * pointers hold the surfaces, so they are freed when an error is thrown.
 */
#include "platform/display/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>

namespace platform {

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
}

Ref<BitmapData> loadImageFile(const std::filesystem::path& path)
{
    SurfacePtr loaded(IMG_Load(path.string().c_str()), SDL_FreeSurface);
    if (!loaded)
        throw std::runtime_error(path.string() + ": cannot read the picture: " + IMG_GetError());
    // One fixed format lets the loop below read each pixel as a single 32-bit value, whatever the
    // file held.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb)
        throw std::runtime_error(path.string() + ": cannot convert the picture: " + SDL_GetError());
    int w = argb->w, h = argb->h;
    std::vector<uint32_t> pixels(std::size_t(w) * std::size_t(h));
    const auto* rows = static_cast<const uint8_t*>(argb->pixels);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad them beyond four bytes a pixel;
        // the target has no padding.
        const auto* row = reinterpret_cast<const uint32_t*>(rows + std::ptrdiff_t(y) * argb->pitch);
        for (int x = 0; x < w; ++x)
            pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = premultiply(row[x]);
    }
    // Asked of the loaded surface, since the converted one has an alpha channel in any case.
    bool alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->Amask != 0;
    auto picture = make<BitmapData>(w, h, std::move(pixels), alpha);
    // Only the file name is kept, without its directories.
    picture->source = path.filename().string();
    return picture;
}

void savePngFile(const BitmapData& picture, const std::filesystem::path& path)
{
    // Checked before a surface is made or the file is touched.
    if (picture.disposed())
        throw std::runtime_error(path.string() + ": the picture has been disposed");
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error(path.string() + ": cannot make the picture: " + SDL_GetError());
    auto* rows = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(rows + std::ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < picture.width(); ++x)
            row[x] = picture.getPixel32(x, y);
    }
    // IMG_SavePNG returns 0 on success.
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0)
        throw std::runtime_error(path.string() + ": cannot write the picture: " + IMG_GetError());
}

} // namespace platform
