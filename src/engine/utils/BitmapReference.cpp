/*
 * Turns pictures into small references that can be saved, and finds the picture again from a
 * reference. create digests a picture and enters it in a registry under that key; writeExternal
 * and readExternal carry just the key; reconstruct looks the key up. A saved reference therefore
 * resolves only after its picture has been passed to create, directly or through
 * preloadBitmapHashes, in the current run.
 */
#include "engine/utils/BitmapReference.h"

#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/io/AmfReader.h"
#include "platform/io/AmfWriter.h"
#include "platform/io/Md5.h"
#include "platform/runtime/Platform.h"

#include <map>
#include <stdexcept>

namespace com::quorvane::utils {

PLATFORM_DEFINE_CLASS(BitmapReference, "com.quorvane.utils::BitmapReference", ::platform::objectClassInfo())

namespace {

struct Cached {
    // Holding the picture keeps its address from being reused by a new one, which would otherwise
    // be given this reference by the cache.
    platform::Ref<platform::BitmapData> bitmap;
    platform::Ref<BitmapReference> reference;
};

struct BitmapRegistry {
    bool exists = false;
    std::map<std::string, platform::Ref<platform::BitmapData>, std::less<>> bitmaps;
    // Strong keys: a cached picture lives as long as the run, as its reference may be resolved.
    std::map<const platform::BitmapData*, Cached> cache;
};

BitmapRegistry& registry() { return platform::Platform::current().state<BitmapRegistry>(); }

// A fixed rectangle bounds the work whatever the size; pixels past a small picture's edge read as 0.
std::string digest(const platform::BitmapData& bitmap)
{
    // The sample is 50 x 30 pixels of 4 bytes, 6000 bytes in all. Changing the rectangle or the
    // byte order changes the keys, and references saved earlier would no longer match.
    constexpr int left = 20, top = 20, width = 50, height = 30;
    platform::Bytes sample;
    sample.reserve(std::size_t{width} * height * 4);
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            // Shifts put the highest byte first on any machine: 0xFF336699 gives FF, 33, 66, 99.
            uint32_t argb = bitmap.getPixel32(x, y);
            for (int shift = 24; shift >= 0; shift -= 8)
                sample.push_back(static_cast<uint8_t>(argb >> shift));
        }
    return platform::md5Hex(sample);
}

} // namespace

platform::Ref<BitmapReference> BitmapReference::create(const platform::Ref<platform::BitmapData>& bitmap)
{
    BitmapRegistry& r = registry();
    if (auto it = r.cache.find(&bitmap.get()); it != r.cache.end())
        return it->second.reference;
    if (!r.exists) {
        r.exists = true;
        registerAlias();
    }
    std::string key = digest(*bitmap);
    // Thrown before either map changes, so the picture registered first keeps its key.
    if (auto it = r.bitmaps.find(key); it != r.bitmaps.end() && !(it->second == bitmap))
        throw std::logic_error("Bitmap hash collision: " + bitmap->toString() + "/" + it->second->toString() + " " +
                               key);
    r.bitmaps.insert_or_assign(key, bitmap);
    auto reference = platform::make<BitmapReference>(key);
    r.cache.emplace(&bitmap.get(), Cached{bitmap, reference});
    return reference;
}

platform::RefPtr<platform::BitmapData> BitmapReference::reconstruct(const platform::Value& ref)
{
    if (ref.isMissing() || (ref.isString() && ref.asString().empty()))
        return nullptr;
    if (auto* bitmap = ref.as<platform::BitmapData>())
        return bitmap;
    // A decoded reference is a different object from the cached one, so the lookup goes by key and
    // not by identity.
    const auto* stored = ref.as<BitmapReference>();
    const BitmapRegistry& r = registry();
    if (!stored || !r.exists)
        return nullptr;
    auto it = r.bitmaps.find(stored->key());
    return it == r.bitmaps.end() ? nullptr : platform::RefPtr<platform::BitmapData>(it->second);
}

void BitmapReference::preloadBitmapHashes(std::span<const platform::Ref<platform::BitmapData>> bitmaps)
{
    platform::trace("BitmapKeys");
    // create does the registering here, so this loop has an effect beyond the trace, and a
    // collision ends it with an exception.
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
        platform::trace(std::to_string(i) + " " + bitmaps[i]->toString() + " " + create(bitmaps[i])->key());
}

void BitmapReference::registerAlias() { Utils::registerObject(platform::Value(staticClass())); }

void BitmapReference::writeExternal(platform::AmfWriter& out) const { out.bytes().writeUtf(_key); }

void BitmapReference::readExternal(platform::AmfReader& in) { _key = in.bytes().readUtf(); }

} // namespace com::quorvane::utils
