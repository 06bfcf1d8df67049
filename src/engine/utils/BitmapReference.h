#pragma once
// A picture that can be saved: the key is a digest of a fixed sample of its pixels, so the same
// picture loaded again in a later run resolves to its new copy.

#include "platform/core/Class.h"
#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/io/Externalisable.h"

#include <span>
#include <string>

namespace com::quorvane::utils {

class BitmapReference : public platform::Externalisable {
    PLATFORM_CLASS()
public:
    explicit BitmapReference(std::string key = {}) : _key(std::move(key)) {}

    /// The reference for a picture, digested once per picture object. Two pictures with the same
    /// sample are misuse.
    static platform::Ref<BitmapReference> create(const platform::Ref<platform::BitmapData>& bitmap);
    /// The picture for a reference (a picture stands for itself); null when nothing matches.
    static platform::RefPtr<platform::BitmapData> reconstruct(const platform::Value& ref);
    /// Registers each picture and traces its key.
    static void preloadBitmapHashes(std::span<const platform::Ref<platform::BitmapData>> bitmaps);

    /// Makes stored pictures decodable.
    static void registerAlias();

    void writeExternal(platform::AmfWriter& out) const override;
    void readExternal(platform::AmfReader& in) override;

    [[nodiscard]] const std::string& key() const noexcept { return _key; }

private:
    std::string _key;
};

} // namespace com::quorvane::utils
