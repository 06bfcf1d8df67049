#pragma once
// A scaled copy costs several times a plain one, so pictures drawn at a steady scale are scaled
// once and kept. Copies are keyed by the picture, its version and the scale, and dropped, least
// recently used first, once the budget is spent, or once one picture has more than a few.

#include "platform/core/Ref.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Canvas.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <tuple>

namespace platform {

class PictureCache {
public:
    explicit PictureCache(std::size_t budgetBytes = std::size_t(40) << 20);
    /// Copies kept of one picture, at different scales or colours.
    static constexpr int COPIES_OF_ONE = 4;
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// The whole-pixel part `source` of `picture` scaled by (sx, sy); a negative factor mirrors.
    /// The copy's top-left pixel is the scaled part's top-left corner.
    [[nodiscard]] Ref<BitmapData> scaled(const BitmapData& picture, const Rectangle& source, double sx, double sy);
    /// `picture` seen through `color`.
    [[nodiscard]] Ref<BitmapData> recoloured(const BitmapData& picture, const ColorTransform& color);

    [[nodiscard]] std::size_t byteSize() const noexcept { return _bytes; }
    [[nodiscard]] std::size_t size() const noexcept { return _entries.size(); }
    /// Copies made so far; a drawing that found its copy made none.
    [[nodiscard]] uint64_t copiesMade() const noexcept { return _made; }
    void clear();

private:
    // picture, version, source rect, scale, colour; scales are kept in steps of 1/4096 so that
    // rounding noise in combined matrices does not make a new copy.
    using Key = std::tuple<const BitmapData*, uint64_t, int, int, int, int, int64_t, int64_t, std::array<double, 8>>;
    struct Entry {
        Weak<const BitmapData> picture;
        Ref<BitmapData> copy;
        std::list<Key>::iterator age;
    };

    static bool samePart(const Key& a, const Key& b);
    RefPtr<BitmapData> find(const Key& key);
    Ref<BitmapData> keep(const Key& key, const BitmapData& picture, Ref<BitmapData> copy);
    void drop(std::map<Key, Entry>::iterator it);

    std::size_t _budget;
    std::size_t _bytes = 0;
    uint64_t _made = 0;
    std::map<Key, Entry> _entries;
    std::list<Key> _ages; // most recent first
};

} // namespace platform
