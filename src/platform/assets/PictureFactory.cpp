/*
 * Decodes PNG, JPEG and GIF files into premultiplied 32-bit ARGB pixels. decodePicture looks at
 * the leading bytes: a JPEG goes through libjpeg row by row, and everything else, along with the
 * JPEGs that decodeJpeg declines, through SDL_image and a format conversion. Both paths throw
 * std::runtime_error for data they cannot read. decode does this work on the worker and leaves the
 * making of the BitmapData to the Finish it returns.
 */
#include "platform/assets/PictureFactory.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace platform {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::array<std::string_view, 4> EXTENSIONS{"png", "jpg", "jpeg", "gif"};
constexpr std::array<std::array<uint8_t, 8>, 3> SIGNATURES{{
    {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, // PNG
    {0xFF, 0xD8},                                     // JPEG
    {0x47, 0x49, 0x46, 0x38},                         // GIF
}};
// The table pads short signatures with zeros, so only this many bytes of each are compared.
constexpr std::array<std::size_t, 3> SIGNATURE_LENGTHS{8, 2, 4};

// The decoders' own set-up is not safe to race, so do it once before any worker decodes.
void initDecoders()
{
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// manager must stay the first member: libjpeg hands back a pointer to it, which jpegFailed casts
// to the whole struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    std::array<char, JMSG_LENGTH_MAX> message;
};

// libjpeg's own handler would end the process. This one must not return either, so it keeps the
// message and jumps back to the setjmp in decodeJpeg.
[[noreturn]] void jpegFailed(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message.data());
    std::longjmp(errors->jump, 1);
}

void jpegWarned(j_common_ptr) {}

/// A JPEG read a row at a time straight into its pixels: going through a decoded picture and a
/// converted copy of it would hold a full-screen background three times over while it decodes.
/// Nothing for the four-colour kinds, which only the general decoder reads.
std::optional<PictureFactory::Decoded> decodeJpeg(std::span<const uint8_t> bytes)
{
    jpeg_decompress_struct jpeg{};
    JpegErrors errors{};
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.output_message = jpegWarned;
    PictureFactory::Decoded d;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&jpeg);
        throw std::runtime_error(std::string("not a picture that can be decoded: ") + errors.message.data());
    }
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&jpeg, TRUE);
    if (jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&jpeg);
        return std::nullopt;
    }
    // In memory, a native ARGB word on a little-endian machine; the fourth byte comes as 0xFF.
    jpeg.out_color_space = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&jpeg);
    d.width = int(jpeg.output_width);
    d.height = int(jpeg.output_height);
    d.transparent = false;
    d.pixels.resize(std::size_t(d.width) * std::size_t(d.height));
    // Each call moves output_scanline on by the row it read. With a width of 100, row 3 is written
    // from pixel 300. Alpha is 0xFF throughout, so no premultiplying is needed.
    while (jpeg.output_scanline < jpeg.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(d.pixels.data() + std::size_t(jpeg.output_scanline) * d.width);
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    return d;
}

} // namespace

// Frees what SDL keeps per thread, which SDL does by itself only for threads it created.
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
    // Either sign is enough: a PNG named "a.dat" is taken by its bytes, and a damaged "a.png" by
    // its name, to fail later in decode.
    return std::find(EXTENSIONS.begin(), EXTENSIONS.end(), extension) != EXTENSIONS.end() || hasPictureSignature(bytes);
}

PictureFactory::Decoded PictureFactory::decodePicture(std::span<const uint8_t> bytes)
{
    if (bytes.size() >= SIGNATURE_LENGTHS[1] && std::equal(bytes.begin(), bytes.begin() + 2, SIGNATURES[1].begin()))
        if (std::optional<Decoded> read = decodeJpeg(bytes))
            return std::move(*read);
    initDecoders();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source)
        throw std::runtime_error(std::string("cannot read the picture: ") + SDL_GetError());
    // The 1 lets SDL_image close the source, also when loading fails.
    SurfacePtr loaded(IMG_Load_RW(source, 1), SDL_FreeSurface);
    if (!loaded)
        throw std::runtime_error(std::string("not a picture that can be decoded: ") + IMG_GetError());
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb)
        throw std::runtime_error(std::string("cannot convert the picture: ") + SDL_GetError());
    Decoded d;
    d.width = argb->w;
    d.height = argb->h;
    // Asked of the loaded surface, because the converted one has an alpha channel in any case. A
    // colour key counts as transparency too.
    d.transparent =
        SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->Amask != 0 || SDL_HasColorKey(loaded.get());
    d.pixels.resize(std::size_t(d.width) * std::size_t(d.height));
    const auto* rows = static_cast<const uint8_t*>(argb->pixels);
    for (int y = 0; y < d.height; ++y) {
        // pitch may be larger than width times 4, so rows are found by bytes and packed together:
        // with a pitch of 16, row 2 starts at byte 32.
        const auto* row = reinterpret_cast<const uint32_t*>(rows + std::ptrdiff_t(y) * argb->pitch);
        // An opaque picture gets full alpha first: 0x00123456 goes in as 0xFF123456.
        for (int x = 0; x < d.width; ++x)
            d.pixels[std::size_t(y) * std::size_t(d.width) + std::size_t(x)] =
                premultiply(d.transparent ? row[x] : row[x] | 0xFF000000u);
    }
    return d;
}

AssetFactory::Finish PictureFactory::decode(Bytes bytes, const std::string& fileName) const
{
    // The pixels are moved out when the Finish runs, so it is good for one call.
    auto picture = std::make_shared<Decoded>(decodePicture(bytes));
    return [picture, fileName] {
        auto b = make<BitmapData>(picture->width, picture->height, std::move(picture->pixels), picture->transparent);
        b->source = fileName;
        return Ref<Object>(b);
    };
}

} // namespace platform
