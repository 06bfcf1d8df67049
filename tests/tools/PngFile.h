/*
 * Loads an image through cairo and undoes its premultiplied alpha, so that tests can compare
 * colours as they were drawn.
 */
#pragma once

#include <cairo.h>
#include <cstdint>
#include <filesystem>
#include <vector>

/// A baked PNG, read back as unpremultiplied 0xAARRGGBB pixels.
struct PngFile {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    // No range check: `x` and `y` must lie inside the image, and after a failed read, which leaves
    // the size 0 and `pixels` empty, no position does.
    [[nodiscard]] uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }

    static PngFile read(const std::filesystem::path& file)
    {
        PngFile png;
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            png.width = cairo_image_surface_get_width(s);
            png.height = cairo_image_surface_get_height(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            int stride = cairo_image_surface_get_stride(s);
            for (int y = 0; y < png.height; ++y)
                for (int x = 0; x < png.width; ++x) {
                    // The stride is in bytes and may exceed four times the width, so the row is
                    // found before the cast.
                    uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
                    uint32_t a = p >> 24;
                    // Divides by alpha, rounding to nearest: a stored 64 at alpha 128 gives (64 *
                    // 255 + 64) / 128 = 128. Alpha 0 would divide by zero, so it gives 0.
                    auto channel = [&](int shift) { return a ? ((p >> shift & 255) * 255 + a / 2) / a : 0; };
                    png.pixels.push_back(a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0));
                }
        }
        cairo_surface_destroy(s);
        return png;
    }
};
