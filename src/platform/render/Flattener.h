#pragma once
// Turns a display tree into a draw list. Visibility, alpha and colour transforms combine down the
// tree; text, vector content and glows are drawn at the size they show at and kept, so that an
// object that has not changed costs only a copy.

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/render/DrawList.h"
#include "platform/render/Raster.h"
#include "platform/render/TextEngine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Flattener {
public:
    /// Without a text engine, text fields are not drawn.
    explicit Flattener(std::shared_ptr<const TextEngine> text);

    /// The tree under `root` as it shows through `transform` and `color`. The root's own
    /// transform, visibility, alpha, colour, filters and blend are left out; its descendants'
    /// count. `viewport` (target pixels) bounds what large vector content is drawn.
    [[nodiscard]] DrawList flatten(const DisplayObject& root, const Matrix& transform, const ColorTransform& color,
                                   const Rectangle& viewport);

    /// Forgets what belongs to dead objects and what the last `maxAge` flattenings did not use.
    void age(uint64_t maxAge = 120);

    /// Pictures of text, vector content and glows made so far; an unchanged tree makes none.
    [[nodiscard]] uint64_t rastersMade() const noexcept { return _made; }

private:
    struct Walk;
    struct Cached {
        Weak<const DisplayObject> owner;
        std::vector<double> key;
        Raster raster;
        uint64_t used = 0;
    };

    void walk(Walk& w, const DisplayObject& o, const Matrix& m, const ColorTransform& c, bool isRoot);
    void content(Walk& w, const DisplayObject& o, const Matrix& m, const ColorTransform& c, BlendMode blend);
    void vector(Walk& w, const DisplayObject& o, const Graphics& g, const Matrix& m, const ColorTransform& c,
                BlendMode blend);
    void text(Walk& w, const DisplayObject& o, const Matrix& m, const ColorTransform& c, BlendMode blend);
    void layered(Walk& w, const DisplayObject& o, const Matrix& m, const ColorTransform& c);
    void addRaster(Walk& w, const Raster& r, const Matrix& m, const ColorTransform& c, BlendMode blend);
    /// The kept raster of `o` for `key`, made by `makeRaster` when there is none or the key changed.
    template <class Make>
    const Raster& cached(const DisplayObject& o, int slot, std::vector<double> key, Make&& makeRaster);

    std::shared_ptr<const TextEngine> _text;
    std::map<std::pair<const DisplayObject*, int>, Cached> _rasters; // by object and slot
    uint64_t _generation = 0;
    uint64_t _made = 0;
};

} // namespace platform
