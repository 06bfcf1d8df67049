/*
 * Plays one showing of the map as a chain of timed phases: onLoad sets the strip up as the
 * previous stop left it, then come the green fade, the scroll, the yellow fade, on some stops a
 * reveal, and Ready. One repeating timer drives the fades and the scroll, while one-shot tasks
 * listed in _pending drive the dissolve, the lingering markers and the end of the reveal.
 * stopAnimation cancels both kinds, and relayout and leave build on that. Changes to the strip's
 * picture are followed by updateRoller, which makes its GPU image anew. create must have run
 * before onLoad, because onLoad uses the controls without checking them.
 */
#include "game/map/MapNew.h"

#include "game/registry/ENUM.h"

#include "engine/Ventora/UseItem.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/View.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/particles/Pixelator.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/QVMath.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/BitmapOps.h"
#include "platform/runtime/Platform.h"

#include <cmath>
#include <stdexcept>

namespace Runequay {

using com::quorvane::display::GpuLayer;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::particles::Pixelator;
using com::quorvane::utils::AssetManagerWrapper;
using com::quorvane::utils::QVSoundController;
using com::quorvane::utils::Utils;
using com::quorvane::Ventora::UseItem;
using platform::MouseEvent;

PLATFORM_DEFINE_CLASS(MapNew, "Runequay::MapNew", com::quorvane::Ventora::InteractiveScreen::staticClass())

namespace {

platform::Stage& theStage() { return platform::Platform::current().stage(); }

// Drawn on clear pixels: a marker stamped into the strip must leave the stop's medallion showing.
constexpr uint32_t CLEAR = 0;
constexpr std::string_view STRIP_STATE = "_rollerBmd";

platform::Ref<platform::BitmapData> scaledPiece(std::string_view graphic)
{
    return GpuLayer::displayObjectToScaledBitmapdata(Utils::stringToClass(graphic), true, CLEAR);
}

/// A picture from the asset store, drawn at the view's scale; null when it is not there.
platform::RefPtr<platform::BitmapData> scaledPicture(std::string_view name)
{
    platform::RefPtr<platform::BitmapData> picture = AssetManagerWrapper::getBitmapData(name);
    if (!picture) {
        platform::trace("Warning: the map has no picture '" + std::string(name) + "'");
        return nullptr;
    }
    auto shown = platform::make<platform::Bitmap>(picture, true);
    return platform::RefPtr<platform::BitmapData>(GpuLayer::displayObjectToScaledBitmapdata(*shown, true, CLEAR));
}

// True once a marker is fully opaque. Repeated sums of 0.05 need not land exactly on 1, so the
// slack lets the twentieth step count as the last.
bool faded(const platform::Bitmap& b) { return b.alpha() >= 1 - 1e-9; }

/// A sound missing from the build must not stop a showing half-way and keep the player on the map.
void playSound(std::string_view sound)
{
    // std::logic_error and what derives from it are traced and swallowed; any other exception
    // still reaches the caller.
    try {
        QVSoundController::playSound(std::string(sound));
    } catch (const std::logic_error& e) {
        platform::trace(std::string("Warning: ") + e.what());
    }
}

} // namespace

MapNew::MapNew() : InteractiveScreen(static_cast<const platform::Class*>(nullptr))
{
    // The map is laid out on the rooms' design; any other size would rescale the view for it and
    // for the room after it.
    forceOriginalSize(DESIGN_SIZE);
    _bitmapSizeLimit = GpuLayer::bitmapSizeLimit();
    // With a limit of 0 the wave tile would come out with no height and the strip would never
    // wave, so the platform's largest texture size takes its place.
    if (_bitmapSizeLimit == 0)
        _bitmapSizeLimit = platform::GpuTexture::MAX_SIZE;
    // The question mark has to exist before create runs, because drawStrip dereferences
    // _hiddenBitmapData.
    drawMarkers();
    addEventListener(ScreenEvent::CREATE, this, &MapNew::create);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &MapNew::onLoad);
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &MapNew::onUnload);
}

void MapNew::create(platform::Event&)
{
    removeEventListener(ScreenEvent::CREATE, this, &MapNew::create);
    // The view scales a screen by its bounds: a clear backdrop gives the map the rooms' design size.
    auto backdrop = platform::make<platform::Shape>();
    backdrop->graphics().beginFill(0, 0);
    backdrop->graphics().drawRect(0, 0, DESIGN_SIZE.x, DESIGN_SIZE.y);
    addChildAt(*backdrop, 0);
    // Stays empty until the first showing gives it a picture.
    _bgBitmap = platform::make<platform::Bitmap>(nullptr, true);
    _bgBitmap->setX(SIDE_X);
    addChild(*_bgBitmap);
    drawStrip();

    // The map holds the controls and the controls hold this action. A strong reference here would
    // close a cycle and keep the map alive.
    platform::Weak<MapNew> self(this);
    auto leaving = [self](std::span<const platform::Value>) {
        if (MapNew* map = self.get())
            map->dismissMap();
        return platform::Value();
    };
    _goButton = &createUseItem(&Utils::stringToClass("Gobtn_GD")).addAction(leaving);
    _continueMarker = &createUseItem(&Utils::stringToClass("Contslide_GD")).addAction(leaving);
    _continueMarker->setX(MARKER_X);
    _continueMarker->setY(SLIDES_Y);
    // Both controls stay hidden until finishedAnim, so a showing cannot be left through them
    // half-way.
    _goButton->setVisible(false);
    _continueMarker->setVisible(false);
}

void MapNew::drawMarkers()
{
    // Redrawing replaces the old pieces, so their pixels are released here first. Callers run
    // stopAnimation before this, so no fading marker still shows one of them.
    for (auto* piece : {&_greenslideBitmapData, &_yellowslideBitmapData, &_hiddenBitmapData})
        if (*piece)
            std::exchange(*piece, nullptr)->dispose();
    _greenslideBitmapData = scaledPiece("Greenslide_GD");
    _yellowslideBitmapData = scaledPiece("Yellowslide_GD");
    _hiddenBitmapData = scaledPiece("Qmark_GD");
}

void MapNew::drawStrip()
{
    _strip.reset(); // before its successor is drawn, not beside it
    // Only the ratio is used from this one; the strip's height is not known until its picture has
    // been drawn.
    const MapGeometry scale = MapGeometry::current(0);
    platform::RefPtr<platform::BitmapData> slide = scaledPicture("Map-slide");
    // A clear strip of the expected size lets the showing run without the picture. At a ratio of 2
    // it is 264 by 1732 pixels.
    if (!slide)
        slide = platform::make<platform::BitmapData>(int(std::ceil(528 / scale.ratio.x)),
                                                     int(std::ceil(3464 / scale.ratio.y)), true, 0);
    // One question mark for every 20 levels, less one: 400 levels give 19. Below 20 levels the
    // result is -1, which the strip's loop treats as none.
    const int hidden = int(std::floor(ENUM::numLevels() / 20.0 - 1));
    const MapGeometry geometry = MapGeometry::current(slide->height());
    _strip = std::make_unique<MapStrip>(platform::Ref<platform::BitmapData>(*slide), *_hiddenBitmapData, hidden,
                                        geometry, _bitmapSizeLimit);
}

// The last two stops have no stop after next for the wave to begin behind. With 22 level indices,
// stops 0 to 19 wave and stops 20 and 21 do not.
bool MapNew::waves() const { return _stop < int(ENUM::numLevelIndices()) - 2; }

void MapNew::onLoad(platform::Event&)
{
    // Checked before anything changes, so a throw leaves the map as it was.
    const int stop = ENUM::getCurrentLevelIndex();
    if (stop < 0)
        throw std::logic_error("The map shows only on the way into a map stop");
    // Clears away whatever an earlier showing still has running before _stop and _phase are
    // overwritten.
    stopAnimation();
    _stop = stop;
    _phase = Phase::Idle;
    _shown = true;
    _goButton->setVisible(false);
    _continueMarker->setVisible(false);
    showStopPicture();

    // leave drops the strip, so a later showing draws it again, and the markers with it, as the
    // view may have been rescaled in between.
    if (!_strip) {
        drawMarkers();
        drawStrip();
    }
    const MapGeometry now = MapGeometry::current(_strip->height());
    // Pictures drawn for another ratio no longer fit. When just the offset or the stage height
    // changed, the pictures stay good and the new geometry is enough.
    if (!(now.ratio == geometry().ratio)) {
        drawMarkers();
        drawStrip();
    } else
        _strip->setGeometry(now);
    const MapGeometry& g = geometry();
    _strip->restartWave();
    // The wave map must be there before updateRoller, which hangs the filter on the image only if
    // it finds one.
    _strip->updateDisplacementMap(_stop);
    // The strip starts one stop behind. For stop 5 this uncovers 2 places and marks stops 0 to 3;
    // the animation then adds green on stop 4, yellow on stop 5 and the third uncovered place.
    _strip->reset(_stop / 2, _stop - 1, *_greenslideBitmapData);
    _strip->updateRoller(waves());
    // The position belongs to the image, so it can be set only after updateRoller has made one.
    _strip->setY(g.pos(_stop));
    // The store holds the map's pictures only while it shows, so each showing takes them afresh.
    _backbg = nullptr;
    if (platform::RefPtr<platform::BitmapData> bg = AssetManagerWrapper::getBitmapData("Map-bg"))
        _backbg = platform::make<platform::Bitmap>(bg, true);
    else
        platform::trace("Warning: the map has no picture 'Map-bg'");
    if (GpuLayer::initialized()) {
        GpuLayer::updateBg(_backbg.get());
        if (_backbg)
            GpuLayer::resize();
        GpuLayer::addToLayer(*_strip->image());
    }
    GpuLayer::addEventListener(platform::Event::RESIZE, this, &MapNew::onGpuResize);
    if (waves())
        addEventListener(platform::Event::ENTER_FRAME, this, &MapNew::onFrame);

    // Stop 0 has no previous stop to mark or travel from. The strip already stands at its target,
    // so this one call of scroll goes straight on to the yellow marker.
    if (_stop == 0) {
        _scrollTarget = g.pos(0);
        _phase = Phase::Scroll;
        scroll();
        return;
    }
    // Back to where the previous showing ended, which is where the green marker is placed and the
    // scroll begins.
    _strip->setY(g.pos(_stop - 1));
    playSound("map_music");
    startGreen();
}

void MapNew::showStopPicture()
{
    endDissolve();
    const std::string name = ENUM::mapPictureName(ENUM::currentLevel() - 1);
    platform::RefPtr<platform::BitmapData> picture = AssetManagerWrapper::getBitmapData(name);
    platform::RefPtr<platform::BitmapData> shown(_bgBitmap->bitmapData());
    if (!picture) {
        platform::trace("Warning: the map has no picture '" + name + "'");
        _bgBitmap->setBitmapData(nullptr);
        if (shown)
            shown->dispose();
        return;
    }
    // The store lets go of the picture when the map leaves; the map keeps its own to dissolve from.
    platform::Ref<platform::BitmapData> copy = picture->clone();
    // With no picture yet, or one of another size, there is nothing to dissolve from pixel for
    // pixel, so the copy is put in at once.
    if (!shown || shown->width() != copy->width() || shown->height() != copy->height()) {
        _bgBitmap->setBitmapData(copy);
        if (shown)
            shown->dispose();
        return;
    }
    _nextPicture = copy;
    // A fraction from 0 to 1 becomes a whole seed; even a draw of 1 gives 2147483647, which still
    // fits an int.
    const int seed = int(std::floor(com::quorvane::utils::QVMath::randomRangeFloat(0, 1) * 2147483647.0));
    after(DISSOLVE_DELAY, [this, seed] { dissolve(0, seed); });
}

// Copies one more share of the next picture's pixels into the shown one, then schedules itself
// again. The seed that pixelDissolve returns goes into the next step, so that the steps carry on
// one sequence and do not repeat pixels.
void MapNew::dissolve(int step, int seed)
{
    platform::BitmapData* shown = _bgBitmap->bitmapData();
    if (!_nextPicture || !shown)
        return;
    // One fifteenth of the area, rounded down. Steps run from 0 to 15, which makes sixteen, and
    // the last picks up what the rounding left: 1000 pixels go as fifteen steps of 66 and then the
    // remaining 10.
    const int pixels = int(std::floor(double(_nextPicture->width()) * _nextPicture->height() / DISSOLVE_CYCLES));
    const int next = platform::pixelDissolve(*shown, *_nextPicture, _nextPicture->rect(), ZERO_POINT, seed, pixels);
    if (step < DISSOLVE_CYCLES)
        after(DISSOLVE_DELAY, [this, step, next] { dissolve(step + 1, next); });
    else
        endDissolve();
}

// Also finishes a dissolve that was cut short. The new picture is set before the old one is
// disposed of, so the bitmap never shows a disposed picture; with no next picture it does nothing.
void MapNew::endDissolve()
{
    platform::RefPtr<platform::BitmapData> next = std::exchange(_nextPicture, nullptr);
    if (!next)
        return;
    platform::RefPtr<platform::BitmapData> old(_bgBitmap->bitmapData());
    _bgBitmap->setBitmapData(next);
    if (old)
        old->dispose();
}

platform::Ref<platform::Bitmap> MapNew::fadingMarker(const platform::BitmapData& marker, double designY)
{
    // The marker's pixels are in stage pixels and the display list is in design units, so scaling
    // by the ratio gives it the same size on screen as its stamp on the strip.
    const platform::Point r = geometry().ratio;
    auto shown = platform::make<platform::Bitmap>(
        platform::RefPtr<platform::BitmapData>(const_cast<platform::BitmapData*>(&marker)), true);
    shown->setScaleX(r.x);
    shown->setScaleY(r.y);
    shown->setX(MARKER_X);
    shown->setY(designY);
    shown->setAlpha(0);
    addChild(*shown);
    return shown;
}

// Empties the member at once, so the caller can start another marker while the old one still
// lingers. With `later` it stays for MARKER_LINGER to cover the change to the stamped one.
void MapNew::dropMarker(platform::RefPtr<platform::Bitmap>& marker, bool later)
{
    platform::RefPtr<platform::Bitmap> gone = std::exchange(marker, nullptr);
    if (!gone)
        return;
    if (!later) {
        if (gone->parent() == this)
            removeChild(*gone);
        return;
    }
    after(MARKER_LINGER, [this, gone] {
        // It may already have been taken off the display list by then.
        if (gone->parent() == this)
            removeChild(*gone);
    });
}

void MapNew::startGreen()
{
    _phase = Phase::GreenFade;
    _greenMarker = fadingMarker(*_greenslideBitmapData, geometry().markerDesignY(_stop - 1));
    every(FADE_INTERVAL, &MapNew::fadeGreen);
}

// Twenty steps of 0.05 at 25 ms bring the marker in over about half a second.
void MapNew::fadeGreen()
{
    _greenMarker->setAlpha(_greenMarker->alpha() + FADE_STEP);
    if (!faded(*_greenMarker))
        return;
    // Another tick would find _greenMarker empty, so the interval ends before the marker is let
    // go.
    stopTimer();
    _strip->stamp(*_greenslideBitmapData, _stop - 1);
    _strip->updateRoller(waves());
    platform::RefPtr<platform::Bitmap> gone = std::exchange(_greenMarker, nullptr);
    // The strip starts moving only once the stamped marker has taken the fading one's place.
    after(MARKER_LINGER, [this, gone] {
        if (gone->parent() == this)
            removeChild(*gone);
        startScroll();
    });
}

void MapNew::startScroll()
{
    _phase = Phase::Scroll;
    _scrollTarget = geometry().pos(_stop);
    every(SCROLL_INTERVAL, &MapNew::scroll);
}

// Moves the strip down 10 pixels a tick until it reaches the target. From -500 to a target of -475
// it passes -490 and -480, overshoots to -470, and cap puts it back; the next tick then ends the
// scroll.
void MapNew::scroll()
{
    if (_strip->y() >= _scrollTarget) {
        stopTimer();
        cap();
        startYellow();
        return;
    }
    _strip->setY(_strip->y() + SCROLL_STEP);
    // The wave offset takes the opposite of the strip's step, so the two must change together.
    _strip->moveWave({0, -SCROLL_STEP});
    if (_strip->y() >= _scrollTarget)
        cap();
}

// Puts the strip exactly on the target and corrects the wave by the same distance plus half the
// gap. When a step reaches the target this runs twice, then and on the next tick. The second time
// the distance is 0, so together they add the whole gap, as relayout does in one go.
void MapNew::cap()
{
    const MapGeometry& g = geometry();
    _strip->moveWave({0, -(_scrollTarget - _strip->y() + g.gap(_stop) / g.ratio.y / 2)});
    _strip->setY(_scrollTarget);
}

void MapNew::startYellow()
{
    _phase = Phase::YellowFade;
    _yellowMarker = fadingMarker(*_yellowslideBitmapData, geometry().markerDesignY(_stop));
    every(FADE_INTERVAL, &MapNew::fadeYellow);
}

void MapNew::fadeYellow()
{
    _yellowMarker->setAlpha(_yellowMarker->alpha() + FADE_STEP);
    if (!faded(*_yellowMarker))
        return;
    stopTimer();
    _strip->stamp(*_yellowslideBitmapData, _stop);
    _strip->updateRoller(waves());
    // The fading marker lingers over its stamp, but nothing waits for it here, since the strip no
    // longer moves.
    dropMarker(_yellowMarker, true);
    _continueMarker->setY(geometry().markerDesignY(_stop));
    // Question marks are uncovered from the end of the list, one at each odd stop. With 10 of
    // them, stop 5 takes index 7. A negative index means none are left, and the showing ends
    // without a reveal.
    const int hidden = int(_strip->hidden().size()) - (_stop + 1) / 2;
    if (_stop % 2 == 1 && hidden >= 0)
        reveal(hidden);
    else
        finishedAnim();
}

void MapNew::reveal(int hidden)
{
    _phase = Phase::Reveal;
    const MapGeometry& g = geometry();
    // This copy covers the same mark on the strip, so the strip beneath can be uncovered at once
    // while the effect plays on the copy.
    _question = platform::make<platform::Bitmap>(_hiddenBitmapData, true);
    _question->setScaleX(g.ratio.x);
    _question->setScaleY(g.ratio.y);
    _question->setX(HIDDEN_X);
    _question->setY(g.questionDesignY(_stop));
    addChild(*_question);
    Pixelator::ruin(*_question);
    Pixelator::show();
    // Tells stopAnimation that the effect is still up and has to be hidden if the reveal is cut
    // short.
    _revealing = true;
    _strip->uncover(hidden);
    _strip->updateRoller(waves());
    playSound("qmark_reveal");
    after(REVEAL_MS, [this] {
        Pixelator::hide();
        _revealing = false;
        dropMarker(_question, false);
        finishedAnim();
    });
}

// Reaching Ready is what lets dismissMap act. The controls are raised above markers that were
// added to the display list after them.
void MapNew::finishedAnim()
{
    _phase = Phase::Ready;
    for (UseItem* control : {_goButton.get(), _continueMarker.get()}) {
        control->setVisible(true);
        bumpDepth(*control);
    }
    theStage().addEventListener(MouseEvent::MOUSE_DOWN, this, &MapNew::onPress);
}

void MapNew::onPress(MouseEvent& e)
{
    // A second press during a drag must not move the drag's starting point.
    if (_dragging)
        return;
    _dragging = true;
    _drag = e.stageY();
    theStage().addEventListener(MouseEvent::MOUSE_MOVE, this, &MapNew::onMove);
    theStage().addEventListener(MouseEvent::MOUSE_UP, this, &MapNew::onRelease);
}

// Moves the strip by how far the pointer went since the last event. The strip is in stage pixels
// and the marker control in design units, so the control's share is multiplied by the ratio: 20
// pixels at a ratio of 1.5 move it by 30.
void MapNew::onMove(MouseEvent& e)
{
    if (_drag) {
        const double before = _strip->y();
        const double moved = geometry().clamp(before + e.stageY() - *_drag);
        _strip->setY(moved);
        // Uses the distance left after clamping, so the control stops together with the strip at
        // either limit.
        _continueMarker->setY(_continueMarker->y() + (moved - before) * geometry().ratio.y);
    }
    // Updated even when the strip is held at a limit, so turning back moves it at once.
    _drag = e.stageY();
}

void MapNew::onRelease(MouseEvent&)
{
    theStage().removeEventListener(MouseEvent::MOUSE_MOVE, this, &MapNew::onMove);
    theStage().removeEventListener(MouseEvent::MOUSE_UP, this, &MapNew::onRelease);
    _dragging = false;
    _drag.reset();
}

void MapNew::onFrame(platform::Event&) { _strip->waveFrame(); }

void MapNew::onGpuResize(platform::Event&)
{
    const MapGeometry now = MapGeometry::current(_strip->height());
    const MapGeometry& was = geometry();
    // Drawing everything again is costly and jumps to the end of the animation, so a resize that
    // changes none of these values is ignored.
    if (now.ratio == was.ratio && now.offset == was.offset && now.stageHeight == was.stageHeight)
        return;
    relayout();
}

void MapNew::relayout()
{
    const bool ready = _phase == Phase::Ready;
    stopAnimation();
    drawMarkers();
    drawStrip();
    const MapGeometry& g = geometry();
    const int count = int(_strip->hidden().size());
    // Unlike onLoad, this draws the finished state: for stop 5, 3 places uncovered and stops 0 to
    // 4 green, with yellow on stop 5 next.
    _strip->reset(std::min(count, (_stop + 1) / 2), _stop, *_greenslideBitmapData);
    _strip->stamp(*_yellowslideBitmapData, _stop);
    _strip->restartWave();
    // Moves the wave at once by what the scroll and its two caps add up to.
    if (_stop > 0)
        _strip->moveWave({0, -(g.pos(_stop) - g.pos(_stop - 1)) - g.gap(_stop) / g.ratio.y});
    _strip->updateDisplacementMap(_stop);
    _strip->updateRoller(waves());
    _strip->setY(g.pos(_stop));
    if (GpuLayer::initialized())
        GpuLayer::addToLayer(*_strip->image());
    // The strip went back to its resting place, so the control has to undo any drag as well.
    _continueMarker->setY(g.markerDesignY(_stop));
    // In Ready the controls are already visible and the press listener is already set, so
    // finishedAnim is needed only when the animation was cut short.
    if (!ready)
        finishedAnim();
    else
        _phase = Phase::Ready;
}

// One interval runs at a time; starting another replaces the one before.
void MapNew::every(double ms, Step step)
{
    stopTimer();
    _intervalMs = ms;
    _intervalStep = step;
    scheduleTick();
}

// The next tick is due before this one's step runs, so that the step can stop the interval.
void MapNew::scheduleTick()
{
    _timer = platform::Loop::current().schedule(_intervalMs, this, [this] {
        const Step step = _intervalStep;
        scheduleTick();
        (this->*step)();
    });
}

void MapNew::stopTimer()
{
    if (_timer)
        platform::Loop::current().cancel(std::exchange(_timer, 0));
}

void MapNew::after(double ms, std::function<void()> task)
{
    platform::Loop& loop = platform::Loop::current();
    // Tasks that have already run are dropped from the list here, so it does not grow with every
    // step of the dissolve.
    std::erase_if(_pending, [&loop](platform::Loop::TimerId id) { return !loop.pending(id); });
    _pending.push_back(loop.schedule(ms, this, std::move(task)));
}

void MapNew::stopAnimation()
{
    stopTimer();
    if (platform::Loop* loop = platform::Loop::currentOrNull())
        for (platform::Loop::TimerId id : std::exchange(_pending, {}))
            loop->cancel(id);
    // The steps were cancelled above, so the next picture is put in whole.
    endDissolve();
    for (platform::RefPtr<platform::Bitmap>* piece : {&_greenMarker, &_yellowMarker, &_question})
        dropMarker(*piece, false);
    // Markers left to linger by a step that was cut short.
    for (std::size_t i = numChildren(); i-- > 0;) {
        auto* b = dynamic_cast<platform::Bitmap*>(&getChildAt(i));
        if (b && b != _bgBitmap.get())
            removeChild(*b);
    }
    if (std::exchange(_revealing, false))
        Pixelator::hide();
    if (_strip)
        _strip->dropImage();
}

// May be called more than once: dismissMap calls it and then sends the unload event, whose
// listener calls it again. The _shown flag makes the later call stop after stopAnimation.
void MapNew::leave()
{
    stopAnimation();
    if (!std::exchange(_shown, false))
        return;
    _phase = Phase::Left;
    theStage().removeEventListener(MouseEvent::MOUSE_DOWN, this, &MapNew::onPress);
    theStage().removeEventListener(MouseEvent::MOUSE_MOVE, this, &MapNew::onMove);
    theStage().removeEventListener(MouseEvent::MOUSE_UP, this, &MapNew::onRelease);
    _dragging = false;
    _drag.reset();
    // The frame and resize listeners use the strip without checking it, so they must be gone
    // before it is reset below.
    removeEventListener(platform::Event::ENTER_FRAME, this, &MapNew::onFrame);
    GpuLayer::removeEventListener(platform::Event::RESIZE, this, &MapNew::onGpuResize);
    if (GpuLayer::initialized())
        GpuLayer::updateBg(nullptr);
    // The strip is the map's largest piece and each showing draws its own picture afresh: it is
    // made again when the map next shows.
    _strip.reset();
    _backbg = nullptr;
}

void MapNew::dismissMap()
{
    if (_phase != Phase::Ready)
        return;
    // A listener may release the map while the event is being sent, so it is held until this
    // method ends.
    platform::Ref<MapNew> pin(*this);
    // Comes before the event, so that listeners find the map already taken down.
    leave();
    dispatchEvent(ScreenEvent(ScreenEvent::SCREEN_UNLOAD));
    playSound("hudhit");
}

void MapNew::onUnload(platform::Event&) { leave(); }

platform::Record MapNew::getSavedState() const
{
    // The strip's picture alone: the map makes its controls itself, and the base's taking back
    // would tear the map down.
    platform::Record r;
    // Between showings there is no strip, and the record stays empty.
    if (_strip)
        r[STRIP_STATE] = platform::Value(_strip->pixelBytes());
    return r;
}

void MapNew::loadSavedState(const platform::Record& data)
{
    const platform::Value* pixels = data.find(STRIP_STATE);
    if (!pixels || !pixels->isBytes() || !_strip)
        return;
    // Kept at another scale, the pixels no longer fit the strip drawn for this one.
    if (!_strip->loadPixelBytes(pixels->asBytes())) {
        platform::trace("Warning: the kept strip picture does not fit the map's strip; left as it was");
        return;
    }
    // Without an image nothing is on screen to refresh, and updateRoller would make one too early.
    if (_strip->image())
        _strip->updateRoller(waves());
}

// Takes the showing down before the pieces it uses, and calls the base last. The checks matter
// when the map is destroyed before create has made the side picture.
void MapNew::destroy(bool dontDispatch)
{
    platform::Ref<MapNew> pin(*this);
    leave();
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &MapNew::onLoad);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &MapNew::onUnload);
    _strip.reset();
    if (_bgBitmap) {
        if (platform::RefPtr<platform::BitmapData> shown{_bgBitmap->bitmapData()})
            shown->dispose();
        _bgBitmap->setBitmapData(nullptr);
    }
    for (auto* piece : {&_greenslideBitmapData, &_yellowslideBitmapData, &_hiddenBitmapData})
        if (*piece)
            std::exchange(*piece, nullptr)->dispose();
    _goButton = nullptr;
    _continueMarker = nullptr;
    InteractiveScreen::destroy(dontDispatch);
}

} // namespace Runequay
