/*
 * Writes a picture's premultiplied pixels to disk, as PNG through cairo with alpha kept or as JPEG
 * through libjpeg with alpha dropped. Both create the target folder first, and throw BakeError
 * when the file cannot be written or opened.
 */
#include "bake/Picture.h"

#include "bake/BakeError.h"

#include <cairo.h>
#include <cstdio>
#include <jpeglib.h>
#include <memory>

namespace bake {

void Picture::writePng(const std::filesystem::path& file) const
{
    std::filesystem::create_directories(file.parent_path());
    // Cairo borrows the pixels rather than copying them, so they must outlive the surface. The
    // const_cast only satisfies its signature, as writing a PNG just reads them.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.data())),
                                            CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    // Released before the status is checked, so that the throw does not leak the surface.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw BakeError(file.string() + ": " + cairo_status_to_string(status));
}

void Picture::writeJpeg(const std::filesystem::path& file, int quality) const
{
    std::filesystem::create_directories(file.parent_path());
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out)
        throw BakeError(file.string() + ": cannot write it");
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, out.get());
    jpeg.image_width = JDIMENSION(width);
    jpeg.image_height = JDIMENSION(height);
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it must be set before this call, and the quality
    // after it.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    // Premultiplied colour over black is the colour as it stands.
    std::vector<JSAMPLE> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            // For 0x80402010 the row gets 0x40, 0x20, 0x10, and the alpha 0x80 is left out.
            row[size_t(x) * 3] = JSAMPLE(p >> 16 & 255);
            row[size_t(x) * 3 + 1] = JSAMPLE(p >> 8 & 255);
            row[size_t(x) * 3 + 2] = JSAMPLE(p & 255);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
}

} // namespace bake
