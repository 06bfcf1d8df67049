/*
 * Recognises picture files by type, extension or leading bytes and decodes them to pixels. There
 * are two ways in: create takes a reference, which may already hold a picture, and reports through
 * callbacks, while decode works on a worker and returns a step that wraps the pixels later. Both
 * build the result through toBitmapData.
 */
#include "engine/display/CachingBitmapTextureFactory.h"

#include "platform/assets/PictureFactory.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace com::quorvane::display {

namespace {

// Only the first length bytes count; the rest of the array is filler and is not compared.
struct Signature {
    std::array<uint8_t, 8> bytes;
    std::size_t length;
};

// Tested in this order.
constexpr std::array<Signature, 3> SIGNATURES{{
    {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, 8}, // PNG
    {{0xFF, 0xD8}, 2},                                     // JPEG
    {{0x47, 0x49, 0x46, 0x38}, 4},                         // GIF
}};

// Moves the pixels out of d, which should not be used for a second picture.
platform::Ref<platform::BitmapData> toBitmapData(platform::PictureFactory::Decoded& d, const std::string& source)
{
    auto b = platform::make<platform::BitmapData>(d.width, d.height, std::move(d.pixels), d.transparent);
    b->source = source;
    return b;
}

} // namespace

CachingBitmapTextureFactory::CachingBitmapTextureFactory()
    : _mimeTypes(MIME_TYPES.begin(), MIME_TYPES.end()), _extensions(EXTENSIONS.begin(), EXTENSIONS.end())
{}

bool CachingBitmapTextureFactory::hasSignature(std::span<const uint8_t> bytes)
{
    return std::any_of(SIGNATURES.begin(), SIGNATURES.end(), [&](const Signature& s) {
        // The size test comes first, so a file shorter than the signature is not read past its
        // end.
        return bytes.size() >= s.length &&
               std::equal(s.bytes.begin(), s.bytes.begin() + std::ptrdiff_t(s.length), bytes.begin());
    });
}

// One match is enough. The comparison is exact, so "PNG" or ".png" does not match and the leading
// bytes must decide.
bool CachingBitmapTextureFactory::acceptsByName(std::string_view mimeType, std::string_view extension) const
{
    return std::find(_mimeTypes.begin(), _mimeTypes.end(), mimeType) != _mimeTypes.end() ||
           std::find(_extensions.begin(), _extensions.end(), extension) != _extensions.end();
}

// A fitting name is accepted without looking at the data, so create can still report an error for
// it. Otherwise a ready picture passes, raw bytes need a known signature and an empty reference is
// refused.
bool CachingBitmapTextureFactory::canHandle(const Reference& reference) const
{
    if (acceptsByName(reference.mimeType, reference.extension))
        return true;
    if (!std::holds_alternative<platform::Bytes>(reference.data))
        return !std::holds_alternative<std::monostate>(reference.data);
    return hasSignature(std::get<platform::Bytes>(reference.data));
}

bool CachingBitmapTextureFactory::canHandle(std::string_view extension, std::span<const uint8_t> bytes) const
{
    return acceptsByName({}, extension) || hasSignature(bytes);
}

void CachingBitmapTextureFactory::createBitmapDataFromByteArray(std::span<const uint8_t> data,
                                                                const OnBitmapData& onComplete, const OnError& onError)
{
    platform::PictureFactory::Decoded decoded;
    try {
        decoded = platform::PictureFactory::decodePicture(data);
    } catch (const std::runtime_error& e) {
        // Only decoding sits inside the try, so an exception thrown by onComplete reaches the
        // caller and is not reported as a bad file.
        if (onError)
            onError(e.what());
        return;
    }
    if (onComplete)
        onComplete(toBitmapData(decoded, {}));
}

void CachingBitmapTextureFactory::create(const Reference& reference, const Helper& helper, const OnCreated& onComplete,
                                         const OnError& onError) const
{
    // Holds helper and onComplete by reference, which works because report is called before create
    // returns, even for bytes.
    auto report = [&helper, &onComplete, name = reference.name](platform::Ref<platform::BitmapData> picture) {
        // Holds its own onComplete, name and picture, because a helper may run it long after
        // create has returned.
        auto finish = [onComplete, name, picture] {
            if (onComplete)
                onComplete(name, picture);
        };
        if (helper)
            helper(finish);
        else
            finish();
    };
    if (const auto* bitmap = std::get_if<platform::Ref<platform::Bitmap>>(&reference.data)) {
        // A bitmap may exist without pixels; that counts as an error, not as an empty picture.
        platform::BitmapData* inside = (*bitmap)->bitmapData();
        if (inside)
            report(*inside);
        else if (onError)
            onError("the bitmap of '" + reference.name + "' holds no picture");
    } else if (const auto* picture = std::get_if<platform::Ref<platform::BitmapData>>(&reference.data)) {
        report(*picture);
    } else if (const auto* bytes = std::get_if<platform::Bytes>(&reference.data)) {
        createBitmapDataFromByteArray(*bytes, report, onError);
    } else if (onError) {
        onError("'" + reference.name + "' holds no picture data");
    }
}

// Unlike create, this catches nothing: a file that cannot be decoded throws to the caller.
platform::AssetFactory::Finish CachingBitmapTextureFactory::decode(platform::Bytes bytes,
                                                                   const std::string& fileName) const
{
    // Decoded here, on the worker, so that the game thread only wraps the pixels.
    auto decoded = std::make_shared<platform::PictureFactory::Decoded>(platform::PictureFactory::decodePicture(bytes));
    // Sharing the decoded picture keeps it alive until this step runs. The step gives the pixels
    // away, so it is meant to run once.
    return [decoded, fileName] { return platform::Ref<platform::Object>(toBitmapData(*decoded, fileName)); };
}

} // namespace com::quorvane::display
