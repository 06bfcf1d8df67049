#pragma once
// A directory of files made on the spot, removed afterwards, for loads through the asset store.

#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageFile.h"
#include "support/WavFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace enginetest {

class TempAssetDir {
public:
    TempAssetDir()
        : _dir(std::filesystem::temp_directory_path() / ("rq-engine-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(_dir);
    }
    ~TempAssetDir() { std::filesystem::remove_all(_dir); }
    TempAssetDir(const TempAssetDir&) = delete;
    TempAssetDir& operator=(const TempAssetDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return _dir; }

    void write(const std::string& relative, const platform::Bytes& bytes) const
    {
        std::filesystem::create_directories((_dir / relative).parent_path());
        std::ofstream(_dir / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    /// A PNG of one colour.
    void writePng(const std::string& relative, int width, int height, uint32_t argb = 0xFF336699) const
    {
        std::filesystem::create_directories((_dir / relative).parent_path());
        platform::savePngFile(*platform::make<platform::BitmapData>(width, height, true, argb), _dir / relative);
    }
    /// A mono 16-bit WAV of `ms` milliseconds of a square wave at 44.1 kHz.
    void writeWav(const std::string& relative, double ms) const { write(relative, wav(ms)); }

    [[nodiscard]] static platform::Bytes wav(double ms) { return testsupport::squareWav(uint32_t(ms * 44.1)); }

private:
    std::filesystem::path _dir;
};

} // namespace enginetest
