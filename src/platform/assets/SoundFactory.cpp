/*
 * Recognises a sound by its extension or its leading bytes and builds it in two steps: `decode`
 * loads the data at once, then hands back a closure that makes the `Sound` when called. A load
 * error is thrown from `decode` itself, so a closure exists only for data that loaded.
 */
#include "platform/assets/SoundFactory.h"

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/Sound.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::array<std::string_view, 3> EXTENSIONS{"wav", "ogg", "mp3"};

bool startsWith(std::span<const uint8_t> bytes, std::string_view text, std::size_t at = 0)
{
    return bytes.size() >= at + text.size() && std::equal(text.begin(), text.end(), bytes.begin() + std::ptrdiff_t(at),
                                                          [](char c, uint8_t b) { return uint8_t(c) == b; });
}

bool soundSignature(std::span<const uint8_t> b)
{
    bool wave = startsWith(b, "RIFF") && startsWith(b, "WAVE", 8);
    // An MPEG frame opens with eleven set bits, 0xFF and the top three of the next byte: FF FB
    // passes, FF 1B does not.
    bool mpegFrame = b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
    return wave || startsWith(b, "OggS") || startsWith(b, "ID3") || mpegFrame;
}

} // namespace

bool SoundFactory::canHandle(std::string_view extension, std::span<const uint8_t> bytes) const
{
    return std::find(EXTENSIONS.begin(), EXTENSIONS.end(), extension) != EXTENSIONS.end() || soundSignature(bytes);
}

AssetFactory::Finish SoundFactory::decode(Bytes bytes, const std::string&) const
{
    LoadedSound loaded = loadSound(std::move(bytes));
    if (auto* error = std::get_if<AudioDecodeError>(&loaded))
        throw std::runtime_error(error->message);
    // Calling the closure moves the data out, so it is good for one sound.
    auto data = std::make_shared<SoundData>(std::move(std::get<SoundData>(loaded)));
    return [data] { return Ref<Object>(make<Sound>(std::move(*data))); };
}

} // namespace platform
