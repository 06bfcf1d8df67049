#pragma once
// The map's strip: the road picture with the question marks drawn over the hidden pictures (the
// mold, made once per scale), the picture of the current showing with its markers stamped in,
// its GPU image cut into tiles, and the wave that runs over the road still ahead.

#include "game/map/MapGeometry.h"

#include "engine/display/BigImage.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/DisplacementMapFilter.h"
#include "platform/gpu/GpuTexture.h"

#include <vector>

namespace Runequay {

class MapStrip {
public:
    /// `slide` and `question` are drawn at the view's scale already; the strip takes `slide` over
    /// as its mould and draws into it.
    MapStrip(platform::Ref<platform::BitmapData> slide, const platform::BitmapData& question, int hiddenCount,
             MapGeometry geometry, unsigned textureLimit);
    ~MapStrip();
    MapStrip(const MapStrip&) = delete;
    MapStrip& operator=(const MapStrip&) = delete;

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] const MapGeometry& geometry() const noexcept { return _geometry; }
    /// The view may have moved (not rescaled) since the strip was made.
    void setGeometry(const MapGeometry& g) { _geometry = g; }

    /// The picture of a showing, made from the mold: the `uncovered` lowest hidden pictures shown
    /// and `marker` stamped on the stops below `markedStops`.
    void reset(int uncovered, int markedStops, const platform::BitmapData& marker);
    void stamp(const platform::BitmapData& marker, int stopIndex);
    void uncover(int hidden);
    /// The GPU image made anew from the picture at the old one's place; with `wave`, a new wave
    /// filter that carries on the old one's offsets.
    void updateRoller(bool wave);
    /// Takes the image off its parent and frees it and its filter.
    void dropImage();
    [[nodiscard]] com::quorvane::display::BigImage* image() const noexcept { return _roller.get(); }
    [[nodiscard]] double y() const;
    void setY(double y);

    /// The wave map for stop i: the texture down to a little above the stop after next; below it
    /// the road stands still.
    void updateDisplacementMap(int stopIndex);
    /// Frees the wave map while the strip is not shown; `updateDisplacementMap` makes it again.
    void dropDisplacementMap();
    [[nodiscard]] platform::DisplacementMapFilter* wave() const noexcept { return _filter.get(); }
    /// Where the wave map's top starts at each showing: with a wave texture shorter than the strip,
    /// its bottom meets the strip's bottom, where the road begins.
    [[nodiscard]] double waveTop() const;
    /// The wave map back at its top, at the start of a showing.
    void restartWave();
    void moveWave(platform::Point by);
    /// One frame of the wave: its map slides left and starts over after half its width.
    void waveFrame();

    /// The saved pixels of each hidden picture, the lowest last.
    [[nodiscard]] const std::vector<platform::Ref<platform::BitmapData>>& hidden() const noexcept { return _hidden; }
    [[nodiscard]] const platform::BitmapData& picture() const noexcept { return *_picture; }
    /// The picture's pixels, four bytes each (alpha, red, green, blue), row by row.
    [[nodiscard]] platform::Bytes pixelBytes() const;
    /// Takes back what `pixelBytes` gave; false, changing nothing, when they do not fit the picture.
    bool loadPixelBytes(const platform::Bytes& bytes);

private:
    void makeWaveTile();

    MapGeometry _geometry;
    unsigned _limit;
    platform::Ref<platform::BitmapData> _mold;
    platform::Ref<platform::BitmapData> _picture;
    std::vector<platform::Ref<platform::BitmapData>> _hidden;
    platform::RefPtr<com::quorvane::display::BigImage> _roller;
    /// The noise that the wave map repeats, PERLIN_CUTS times across and down its width and height.
    platform::RefPtr<platform::BitmapData> _waveTile;
    int _waveWidth = 0, _waveHeight = 0;
    platform::RefPtr<platform::GpuTexture> _waveMap;
    platform::RefPtr<platform::DisplacementMapFilter> _filter;
    platform::Point _waveOffset;
};

} // namespace Runequay
