/*
 * Keeps the road as two pictures: a mold with every question mark in place, and a working copy
 * that reset clones from it and that uncover and stamp then change. updateRoller turns the working
 * copy into a GPU image and, if asked, adds a displacement filter whose map is tiled from one
 * small piece of noise. The map must therefore be cut before updateRoller, and the position set
 * after it. While a filter exists it holds the current wave offset; _waveOffset carries that
 * offset over from one filter to the next.
 */
#include "game/map/MapStrip.h"

#include "game/map/MapNew.h"

#include "platform/display/Bitmap.h"
#include "platform/render/BitmapOps.h"
#include "platform/runtime/Platform.h"

#include <cmath>

namespace Runequay {

using com::quorvane::display::BigImage;
using platform::BitmapData;

namespace {

// A map value of 128 moves nothing: the road already travelled stands still.
constexpr uint32_t STILL = 0xFF808080;
// Two design units either way at most: a stronger wave bends the settings' names out of reading.
constexpr double WAVE_SCALE = 4;
// Pixels the wave map slides on each frame.
constexpr double WAVE_STEP = 2;
const platform::DisplacementMapFilter::Margins WAVE_MARGINS{2, -2, 0, -2};

// Draws the picture as a display object, so its clear pixels leave the target showing, where
// copyPixels in uncover replaces what is there.
void drawOver(BitmapData& target, const BitmapData& picture, platform::Point at)
{
    auto shown = platform::make<platform::Bitmap>(platform::RefPtr<BitmapData>(const_cast<BitmapData*>(&picture)));
    platform::Platform::current().drawToBitmap(target, *shown, platform::Matrix::translation(at.x, at.y));
}

} // namespace

// Saves the road under each question mark before drawing the mark into the mold. The working copy
// is cloned before that and has no marks yet, so reset has to run before the strip is shown.
MapStrip::MapStrip(platform::Ref<BitmapData> slide, const BitmapData& question, int hiddenCount, MapGeometry geometry,
                   unsigned textureLimit)
    : _geometry(geometry), _limit(textureLimit), _mold(std::move(slide)), _picture(_mold->clone())
{
    const platform::Rectangle size{0, 0, double(question.width()), double(question.height())};
    for (int j = 0; j < hiddenCount; ++j) {
        platform::Point at = _geometry.hiddenOnStrip(j);
        auto saved = platform::make<BitmapData>(question.width(), question.height(), false, 0xFF000000);
        // Uses the same rounded-down place as the drawing and as uncover, so the saved patch goes
        // back exactly where it came from.
        saved->copyPixels(*_mold, {std::floor(at.x), std::floor(at.y), size.width, size.height}, {0, 0});
        _hidden.push_back(saved);
        drawOver(*_mold, question, {std::floor(at.x), std::floor(at.y)});
    }
    makeWaveTile();
    // waveTop depends on the tile and the height that makeWaveTile has just set.
    _waveOffset = {0, waveTop()};
}

MapStrip::~MapStrip()
{
    // The image and its filter go first, as the filter still uses the wave map disposed of below.
    dropImage();
    for (const auto& saved : _hidden)
        saved->dispose();
    _mold->dispose();
    _picture->dispose();
    if (_waveTile)
        _waveTile->dispose();
    dropDisplacementMap();
}

int MapStrip::width() const { return _mold->width(); }
int MapStrip::height() const { return _mold->height(); }

// Four bytes a pixel, row by row, alpha first: 0xFF102030 becomes FF 10 20 30. loadPixelBytes
// reads the same order.
platform::Bytes MapStrip::pixelBytes() const
{
    platform::Bytes bytes;
    bytes.reserve(std::size_t(_picture->width()) * std::size_t(_picture->height()) * 4);
    for (uint32_t argb : _picture->getPixels(_picture->rect()))
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(argb >> shift));
    return bytes;
}

bool MapStrip::loadPixelBytes(const platform::Bytes& bytes)
{
    const int w = _picture->width(), h = _picture->height();
    // Checked before the first write, so bytes of the wrong size leave the picture untouched.
    if (bytes.size() != std::size_t(w) * std::size_t(h) * 4)
        return false;
    auto at = bytes.begin();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, at += 4)
            _picture->setPixel32(x, y, uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3]);
    return true;
}

void MapStrip::makeWaveTile()
{
    // Twice the strip's width, so the map can slide by half of itself and still cover the strip.
    const int w = 2 * width();
    const int limit = int(_limit);
    int h = std::min(height(), limit);
    // A shorter texture ends on a whole stop, so that the cut falls between the same two stops.
    if (h < height())
        h -= int(std::ceil((MapNew::SCROLL_NUM - std::fmod(height() - h, MapNew::SCROLL_NUM)) * _geometry.ratio.y));
    const int tileW = int(std::floor(w / MapNew::PERLIN_CUTS.x));
    const int tileH = int(std::floor(h / MapNew::PERLIN_CUTS.y));
    // Without a tile there is no map either, and the strip simply shows without a wave.
    if (w <= 0 || h <= 0 || tileW <= 0 || tileH <= 0)
        return;
    _waveTile = platform::make<BitmapData>(tileW, tileH, false, 0xFF000000);
    platform::PerlinOptions noise;
    noise.baseX = tileW / 5.0;
    noise.baseY = tileH / 2.0;
    noise.octaves = 3;
    noise.seed = 5;
    // The tile is laid side by side many times, so its edges have to meet.
    noise.stitch = true;
    noise.fractal = false;
    noise.grayScale = true;
    platform::perlinNoise(*_waveTile, noise);
    // The whole map is only made for a showing: held between them, it would be the map's largest picture.
    _waveWidth = w;
    _waveHeight = h;
}

// Puts the bottom of the map on the bottom of the strip: 3464 less 1939 gives 1525.
double MapStrip::waveTop() const { return _waveTile ? height() - _waveHeight : 0; }

// Resets the height alone; the sideways drift carries on from where it was.
void MapStrip::restartWave()
{
    if (_filter)
        _waveOffset = _filter->mapOffset();
    _waveOffset.y = waveTop();
    if (_filter)
        _filter->setMapOffset(_waveOffset);
}

// Uncovers from the end of the list: with 10 hidden places and 2 to uncover, those are 9 and 8.
// Markers come last, so no restored patch can overwrite one.
void MapStrip::reset(int uncovered, int markedStops, const BitmapData& marker)
{
    _picture->dispose();
    _picture = _mold->clone();
    const int count = int(_hidden.size());
    for (int n = 0; n < uncovered && n < count; ++n)
        uncover(count - 1 - n);
    for (int k = 0; k < markedStops; ++k)
        stamp(marker, k);
}

void MapStrip::stamp(const BitmapData& marker, int stopIndex)
{
    platform::Point at = _geometry.markerOnStrip(stopIndex);
    drawOver(*_picture, marker, at);
}

void MapStrip::uncover(int hidden)
{
    if (hidden < 0 || hidden >= int(_hidden.size()))
        return;
    platform::Point at = _geometry.hiddenOnStrip(hidden);
    const BitmapData& saved = *_hidden[std::size_t(hidden)];
    _picture->copyPixels(saved, saved.rect(), {std::floor(at.x), std::floor(at.y)});
}

double MapStrip::y() const { return _roller ? _roller->y() : 0; }

// Does nothing without an image, so a position set before updateRoller is lost.
void MapStrip::setY(double y)
{
    if (_roller)
        _roller->setY(y);
}

void MapStrip::dropImage()
{
    if (_filter) {
        // The offset is read back before the filter goes, so the next one carries on without a
        // jump.
        _waveOffset = _filter->mapOffset();
        if (_roller)
            _roller->setFilter(nullptr);
        _filter = nullptr;
    }
    if (_roller) {
        _roller->dispose();
        _roller = nullptr;
    }
}

// Builds a new image from the working copy and gives it the old one's position and place among its
// parent's children. If there was no parent, the caller has to add it to a layer.
void MapStrip::updateRoller(bool wave)
{
    platform::RefPtr<platform::GpuContainer> parent(_roller ? _roller->parent() : nullptr);
    const std::size_t index = parent ? parent->childIndex(*_roller).value_or(parent->numChildren()) : 0;
    const double x = _roller ? _roller->x() : _geometry.stripX();
    const double y = _roller ? _roller->y() : 0;
    dropImage();
    const double cut = double(_limit);
    _roller = platform::make<BigImage>(*_picture, platform::Point{cut, cut});
    _roller->setPosition(x, y);
    if (wave && _waveMap) {
        _filter = platform::make<platform::DisplacementMapFilter>(
            *_waveMap, platform::ColorChannel::Red, platform::ColorChannel::Red, WAVE_SCALE / _geometry.ratio.x,
            WAVE_SCALE / _geometry.ratio.y);
        // The map is wider than the strip and reaches below the road still ahead: repeating it
        // would only bring the wave back onto the road already travelled.
        _filter->setRepeat(false);
        _filter->setMargins(WAVE_MARGINS);
        _filter->setMapOffset(_waveOffset);
        _roller->setFilter(_filter);
    }
    // With the old image gone the parent may have fewer children than when the index was taken.
    if (parent)
        parent->addChildAt(*_roller, std::min(index, parent->numChildren()));
}

void MapStrip::updateDisplacementMap(int stopIndex)
{
    if (!_waveTile)
        return;
    const int w = _waveWidth, h = _waveHeight;
    auto cut = platform::make<BitmapData>(w, h, false, STILL);
    // Rows of the map that get noise; the rest keep the value that moves nothing. With a map 1939
    // high and stops of 150, stop 5 leaves 829 rows. Tiles 193 high fill four rows whole and 57
    // lines of a fifth.
    const double rows = std::floor(h - MapNew::WAVE_MARGIN - (stopIndex + 2) * _geometry.stop());
    const double tileW = _waveTile->width(), tileH = _waveTile->height();
    for (int row = 0; row < int(MapNew::PERLIN_CUTS.y) && row * tileH < rows; ++row)
        for (int column = 0; column < int(MapNew::PERLIN_CUTS.x); ++column)
            cut->copyPixels(*_waveTile, {0, 0, tileW, std::min(tileH, rows - row * tileH)},
                            {column * tileW, row * tileH});
    auto texture = platform::make<platform::GpuTexture>(platform::Ref<BitmapData>(cut));
    // The filter gets the new map before the old one is disposed of, so it never points to a
    // disposed texture.
    if (_filter)
        _filter->setMap(texture);
    dropDisplacementMap();
    _waveMap = texture;
}

void MapStrip::dropDisplacementMap()
{
    if (_waveMap)
        std::exchange(_waveMap, nullptr)->dispose();
}

void MapStrip::moveWave(platform::Point by)
{
    _waveOffset = _filter ? _filter->mapOffset() : _waveOffset;
    _waveOffset.x += by.x;
    _waveOffset.y += by.y;
    if (_filter)
        _filter->setMapOffset(_waveOffset);
}

// Slides the map left and starts again past half its width. With a map 1056 wide and tiles of 264,
// that half is two whole tiles, so the pattern there matches the start and the return hardly
// shows.
void MapStrip::waveFrame()
{
    if (!_filter || !_waveMap)
        return;
    platform::Point at = _filter->mapOffset();
    at.x -= WAVE_STEP;
    if (at.x < -std::ceil(_waveMap->width() / 2.0))
        at.x = 0;
    _waveOffset = at;
    _filter->setMapOffset(at);
}

} // namespace Runequay
