/*
 * Keeps a room's background and closed door on the GPU layer in step with the room's screen
 * events. The constructor loads the picture, each SCREEN_LOAD hands it to the layer, and the
 * resize listener lives from that load to the matching unload. createActor() spots the door by its
 * class name and has it drawn into a bitmap, cropped and uploaded as a texture. _door is the image
 * now on the layer and may be null, while _doorActor outlives it so that a resize or a new showing
 * can build the image again.
 */
#include "game/rooms/InteractiveScreenGpu.h"

#include "game/registry/ENUM.h"

#include "engine/Ventora/LookItem.h"
#include "engine/display/Actor.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "platform/core/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/geom/Matrix.h"
#include "platform/gpu/GpuImage.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/runtime/Platform.h"

#include <cmath>
#include <string>

namespace Runequay {

using com::quorvane::display::Actor;
using com::quorvane::display::GpuLayer;
using com::quorvane::display::View;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::utils::AssetManagerWrapper;

namespace {

constexpr std::string_view DOUBLE_DOOR_OWN_CROP = "Winlevel56_60_GD";

// Used by createLookItem(): LevelRoom leaves usePopupClass at its default of true, and this test
// is what turns it off for these two graphics. A null class counts as no match.
bool isKeypadHotspot(const platform::Class* c)
{
    if (!c)
        return false;
    const std::string name = c->simpleName();
    return name == "Keypadhit_GD" || name == "Keypadleft_GD";
}

platform::DisplayObjectContainer& container(platform::DisplayObject& o)
{
    // The cast to a reference throws std::bad_cast when the object is not a container, so door art
    // of another shape fails here.
    return dynamic_cast<platform::DisplayObjectContainer&>(o);
}

} // namespace

InteractiveScreenGpu::InteractiveScreenGpu(const platform::Class* graphicsClass, unsigned defaultState,
                                           std::string_view roomName)
    : InteractiveScreen(graphicsClass, defaultState)
{
    loadBackground(roomName);
    addEventListener(EngineEvent::DESTROY, this, &InteractiveScreenGpu::onDestroy);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &InteractiveScreenGpu::onLoaded);
}

void InteractiveScreenGpu::loadBackground(std::string_view roomName)
{
    const std::string room = roomName.empty() ? objectClass().simpleName() : std::string(roomName);
    // The store's key starts with the level counted from the tutorial as 0: a current level of 13
    // and the room "Candle" give "12_Candle". The cast to int comes before the subtraction, so a
    // current level of 0 would give -1 and not wrap round.
    const std::string key = std::to_string(int(ENUM::currentLevel()) - 1) + "_" + room;
    platform::RefPtr<platform::BitmapData> picture = AssetManagerWrapper::getBitmapData(key);
    // A missing picture leaves _bg null, which onLoaded() and the placing of the door both allow
    // for.
    if (!picture)
        return;
    // Shown through the GPU layer's own scaled copy, never drawn itself: the store's picture serves.
    _bg = platform::make<platform::Bitmap>(picture, true);
    addChildAt(*_bg, 0);
}

void InteractiveScreenGpu::onLoaded(platform::Event&)
{
    if (_bg) {
        // Visible just while the GPU layer takes its copy, then hidden again.
        _bg->setVisible(true);
        GpuLayer::updateBgAndResize(*_bg);
        _bg->setVisible(false);
    } else {
        GpuLayer::updateBg(nullptr);
        GpuLayer::resize();
    }
    GpuLayer::addEventListener(platform::Event::RESIZE, this, &InteractiveScreenGpu::onGpuResize);
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &InteractiveScreenGpu::onUnloaded);
}

void InteractiveScreenGpu::onUnloaded(platform::Event&)
{
    GpuLayer::removeEventListener(platform::Event::RESIZE, this, &InteractiveScreenGpu::onGpuResize);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &InteractiveScreenGpu::onUnloaded);
}

Actor& InteractiveScreenGpu::createActor(const platform::Class* actorClass, platform::Value anim)
{
    Actor& actor = InteractiveScreen::createActor(actorClass, std::move(anim));
    // The name prefix is the sole mark of a door here: an actor class named otherwise gets no
    // still image and stays visible.
    if (actorClass && actorClass->simpleName().starts_with("Win"))
        createStaticDoorImage(actor);
    return actor;
}

platform::Rectangle InteractiveScreenGpu::doorCrop(const platform::Class& doorClass, std::size_t leafParts)
{
    // leafParts is the child count of the door's leaf container. Up to two means one leaf, cropped
    // in design units from x 44.1 to 44.1 + 191.85 = 235.95; more than two means a second,
    // mirrored leaf.
    if (leafParts <= 2)
        return {44.1, 0, 191.85, 368.7};
    if (doorClass.simpleName() == DOUBLE_DOOR_OWN_CROP)
        return {4, 18.1, 192.15, 345.1};
    return {3.95, 18.05, 192.5, 368.7};
}

// Any earlier image must have been dropped first, because assigning _door does not take the old
// one off the layer. Dividing by the view ratio turns design units into layer pixels.
void InteractiveScreenGpu::createStaticDoorImage(Actor& actor)
{
    const platform::Point r = View::resizeViewRatio();
    actor.setVisible(false);
    actor.stopAtFrame(1);
    auto& leaves = container(actor.raw()->getChildAt(0));
    platform::DisplayObject& l1 = leaves.getChildAt(1);
    platform::DisplayObject* l2 = leaves.numChildren() > 2 ? &leaves.getChildAt(2) : nullptr;

    // Both widths are read before the first leaf is scaled, since the mirroring matrix below needs
    // them in design units.
    const double w1 = l1.width(), w2 = l2 ? l2->width() : 0;
    // The scale is set just to measure the leaf at its final size and is put back to 1 before
    // drawing, where the matrix does the scaling.
    l1.setScaleX(1 / r.x);
    l1.setScaleY(1 / r.y);
    double w = l1.width();
    const double h = l1.height();
    l1.setScaleX(1);
    l1.setScaleY(1);
    if (l2)
        w += w2 / r.x;

    platform::Rectangle crop = doorCrop(*actor.graphicsDesignClass(), leaves.numChildren());
    crop = {crop.x / r.x, crop.y / r.y, crop.width / r.x, crop.height / r.y};

    // Rounding up keeps a partly covered last pixel, and the minimum of 1 avoids an empty bitmap.
    const int cw = std::max(1, int(std::ceil(w))), ch = std::max(1, int(std::ceil(h)));
    auto drawn = platform::make<platform::BitmapData>(cw, ch, true, 0);
    platform::Platform& p = platform::Platform::current();
    p.drawToBitmap(*drawn, l1, platform::Matrix::scaling(1 / r.x, 1 / r.y));
    // Flips the second leaf and moves it to the right of the first. With widths of 200 and 190 and
    // a ratio of 0.5, its x of 0 lands at 390 / 0.5 = 780 and its x of 190 at 780 - 380 = 400,
    // where the first leaf ends.
    if (l2)
        p.drawToBitmap(*drawn, *l2, platform::Matrix{-1 / r.x, 0, 0, 1 / r.y, (w1 + w2) / r.x, 0});

    auto cropped = platform::make<platform::BitmapData>(cw, ch, true, 0);
    // The pixels go back to the same spot they came from, so the image keeps the leaf's origin and
    // its position below needs no crop offset.
    cropped->copyPixels(*drawn, crop, {crop.x, crop.y});
    drawn->dispose();

    _door = platform::make<platform::GpuImage>(platform::make<platform::GpuTexture>(*cropped));
    cropped->dispose();
    _door->setX(l1.x() / r.x);
    _door->setY(l1.y() / r.y - View::resizeViewOffset());
    GpuLayer::addToLayer(*_door, -1);
    // By the time the timer fires the image may have been dropped or replaced by a rebuild; the
    // weak reference and the comparison with _door make it skip a stale one.
    platform::Weak<platform::GpuImage> placed(*_door);
    platform::Loop::current().schedule(0, this, [this, placed] {
        if (platform::GpuImage* image = placed.get(); image && image == _door.get()) {
            // Just above the background; at the bottom when the room's picture is missing.
            GpuLayer::removeFromLayer(*image);
            GpuLayer::addToLayer(*image, _bg ? 1 : 0);
        }
    });
    _doorActor = platform::RefPtr<Actor>(&actor);
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &InteractiveScreenGpu::onDoorUnloaded);
}

void InteractiveScreenGpu::dropDoor()
{
    // Lets callers drop the door without knowing whether it is still shown.
    if (!_door)
        return;
    GpuLayer::removeFromLayer(*_door);
    _door->texture().dispose();
    _door = nullptr;
}

void InteractiveScreenGpu::onDoorUnloaded(ScreenEvent& e) { removeStaticDoorImage(&e); }

// Serves both the unload of the screen and the win sequence. It also arms onReentered(), so the
// closed door is built again the next time the room is shown.
void InteractiveScreenGpu::removeStaticDoorImage(ScreenEvent*)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &InteractiveScreenGpu::onDoorUnloaded);
    dropDoor();
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &InteractiveScreenGpu::onReentered);
}

void InteractiveScreenGpu::onReentered(platform::Event&)
{
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &InteractiveScreenGpu::onReentered);
    if (_doorActor)
        createStaticDoorImage(*_doorActor);
}

void InteractiveScreenGpu::onGpuResize(platform::Event&)
{
    // Once the win sequence has removed the image, _door is null and a resize does not bring the
    // closed door back over the opening one.
    if (!_door || !_doorActor)
        return;
    dropDoor();
    createStaticDoorImage(*_doorActor);
}

void InteractiveScreenGpu::onDestroy(platform::Event&)
{
    removeEventListener(EngineEvent::DESTROY, this, &InteractiveScreenGpu::onDestroy);
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &InteractiveScreenGpu::onLoaded);
}

com::quorvane::Ventora::LookItem& InteractiveScreenGpu::createLookItem(const platform::Class* itemGraphics,
                                                                       const platform::Class* lookClass,
                                                                       bool usePopupClass, const platform::Class*,
                                                                       std::optional<platform::Point>, bool)
{
    if (isKeypadHotspot(itemGraphics))
        usePopupClass = false;
    return InteractiveScreen::createLookItem(itemGraphics, lookClass, usePopupClass);
}

void InteractiveScreenGpu::createPopup(const platform::Class* lookClass, bool usePopupClass,
                                       const platform::Class* overrideGraphicsClass, bool center)
{
    // Tests the direct base class by name: a class derived from "Safe" matches, while "Safe"
    // itself does not.
    if (lookClass && lookClass->base() && lookClass->base()->simpleName() == "Safe")
        usePopupClass = false;
    InteractiveScreen::createPopup(lookClass, usePopupClass, overrideGraphicsClass, center);
}

PLATFORM_DEFINE_CLASS(InteractiveScreenGpu, "Runequay::InteractiveScreenGpu", InteractiveScreen::staticClass())

} // namespace Runequay
