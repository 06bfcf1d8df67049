/*
 * Turns pointer, key and text input into events on display objects, steps the timelines and tells
 * when a redraw is due. A pointer call stores the position, finds the target, sends hover events,
 * updates the button pictures and then dispatches its own event. Focus, press target, hover and
 * dragged sprite are held weakly and may die between calls, so the pointer methods take strong
 * references to the target and the stage before listeners run. Changes collect in a dirty flag and
 * in recorded bitmap versions until clearRedraw.
 */
#include "platform/display/Stage.h"

#include "platform/core/FatalError.h"
#include "platform/core/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/FrameListeners.h"
#include "platform/display/HitSearch.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

PLATFORM_DEFINE_CLASS(Stage, "Stage", DisplayObjectContainer::staticClass())

Stage::Stage(int width, int height) : _width(width), _height(height) { _stage = Weak<Stage>(this); }

Stage::~Stage()
{
    for (const auto& child : children())
        child->setStageRecursive(nullptr);
}

void Stage::setSize(int width, int height)
{
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    _dirty = true;
    dispatchEvent(Event(std::string(Event::RESIZE)));
}

InteractiveObject* Stage::focus() const noexcept
{
    InteractiveObject* f = _focus.get();
    return f && f->stage() == this ? f : nullptr;
}

void Stage::setFocus(InteractiveObject* object)
{
    InteractiveObject* old = focus();
    if (old == object)
        return;
    // Both objects stay alive while listeners run. The new focus is stored first, so a listener to
    // the focus-out event already sees it and may move it on; the focus-in event is then skipped.
    RefPtr<InteractiveObject> keepOld(old), keepNew(object);
    _focus = Weak<InteractiveObject>(object);
    _dirty = true;
    if (old)
        old->dispatchEvent(FocusEvent(std::string(FocusEvent::FOCUS_OUT), true, object));
    if (object && _focus.get() == object)
        object->dispatchEvent(FocusEvent(std::string(FocusEvent::FOCUS_IN), true, old));
}

InteractiveObject& Stage::targetAt(double x, double y)
{
    HitSearch search({x, y});
    InteractiveObject* t = search.container(*this, matrix().inverted().apply(Point{x, y}), true);
    return t ? *t : *this;
}

void Stage::dispatchPointer(std::string_view type, InteractiveObject& target, bool buttonDown)
{
    // Worked out afresh for each event, because an earlier listener may have moved the target.
    Point local = target.globalToLocal(_pointer);
    target.dispatchEvent(MouseEvent(std::string(type), true, local.x, local.y, _pointer.x, _pointer.y, buttonDown));
}

void Stage::pointerDown(double x, double y)
{
    Ref<Stage> pin(*this);
    _pointer = {x, y};
    Ref<InteractiveObject> target(targetAt(x, y));
    updateHover(target);
    _pressed = true;
    _pressTarget = Weak<InteractiveObject>(target.operator->());
    updateButtons();
    auto* field = dynamic_cast<TextField*>(target.operator->());
    // A press on an input field puts the caret at the end of its text. A press elsewhere takes the
    // focus only from a text field; other focused objects keep it.
    if (field && field->type() == TextFieldType::Input) {
        setFocus(field);
        field->setSelection(field->length(), field->length());
    } else if (dynamic_cast<TextField*>(focus())) {
        setFocus(nullptr);
    }
    dispatchPointer(MouseEvent::MOUSE_DOWN, target, true);
}

void Stage::pointerMove(double x, double y)
{
    Ref<Stage> pin(*this);
    _pointer = {x, y};
    // The dragged sprite moves first, so that the target is searched for in the new arrangement.
    moveDragged();
    Ref<InteractiveObject> target(targetAt(x, y));
    updateHover(target);
    dispatchPointer(MouseEvent::MOUSE_MOVE, target, _pressed);
}

void Stage::pointerUp(double x, double y)
{
    Ref<Stage> pin(*this);
    _pointer = {x, y};
    moveDragged();
    Ref<InteractiveObject> target(targetAt(x, y));
    updateHover(target);
    // Taken before the field is cleared and held while listeners run. A click needs the same
    // object at press and release: pressing A and releasing over B sends B a mouse-up and no
    // click.
    RefPtr<InteractiveObject> pressed = _pressTarget.strong();
    _pressed = false;
    _pressTarget = Weak<InteractiveObject>();
    updateButtons();
    dispatchPointer(MouseEvent::MOUSE_UP, target, false);
    if (pressed && pressed.get() == target.operator->())
        dispatchPointer(MouseEvent::CLICK, target, false);
}

void Stage::updateHover(InteractiveObject& target)
{
    RefPtr<InteractiveObject> old = _hover.strong();
    if (old.get() == &target)
        return;
    _hover = Weak<InteractiveObject>(&target);
    auto chainOf = [](InteractiveObject* o) {
        std::vector<Ref<InteractiveObject>> chain; // innermost first
        for (DisplayObject* d = o; d; d = d->parent())
            if (auto* io = dynamic_cast<InteractiveObject*>(d))
                chain.emplace_back(*io);
        return chain;
    };
    // Both chains are taken before any listener runs, so rearranging the tree does not change who
    // is told. Moving from A to B inside the same parent P rolls out of A and over B; P is in both
    // chains and hears neither.
    auto oldChain = chainOf(old.get());
    auto newChain = chainOf(&target);
    auto in = [](const std::vector<Ref<InteractiveObject>>& chain, const InteractiveObject& o) {
        return std::any_of(chain.begin(), chain.end(), [&](const auto& r) { return &r.get() == &o; });
    };
    auto send = [&](InteractiveObject& to, std::string_view type, bool bubbles, InteractiveObject* related) {
        Point local = to.globalToLocal(_pointer);
        to.dispatchEvent(
            MouseEvent(std::string(type), bubbles, local.x, local.y, _pointer.x, _pointer.y, _pressed, related));
    };
    if (old) {
        send(*old, MouseEvent::MOUSE_OUT, true, &target);
        for (auto& o : oldChain)
            if (!in(newChain, o))
                send(o, MouseEvent::ROLL_OUT, false, &target);
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!in(oldChain, *it))
            send(*it, MouseEvent::ROLL_OVER, false, old.get());
    send(target, MouseEvent::MOUSE_OVER, true, old.get());
    updateButtons();
}

// The button hovered last time is visited too, so that it falls back to Up. While the pointer is
// held, a button shows Down only if the press began on it: dragging off gives Up, returning gives
// Down again.
void Stage::updateButtons()
{
    auto* hovered = dynamic_cast<SimpleButton*>(_hover.get());
    for (auto* b : {dynamic_cast<SimpleButton*>(_stateButton.get()), hovered}) {
        if (!b)
            continue;
        SimpleButton::State s = SimpleButton::State::Up;
        if (b == hovered && b->enabled()) {
            if (!_pressed)
                s = SimpleButton::State::Over;
            else if (_pressTarget.get() == b)
                s = SimpleButton::State::Down;
        }
        b->setState(s);
    }
    _stateButton = Weak<InteractiveObject>(hovered);
}

Cursor Stage::cursor() const
{
    // The nearest button or button-mode sprite decides, even when its answer is the arrow: a
    // disabled button inside a button-mode sprite gives no hand.
    for (DisplayObject* d = _hover.get(); d; d = d->parent()) {
        if (auto* b = dynamic_cast<SimpleButton*>(d))
            return b->enabled() && b->useHandCursor() ? Cursor::Hand : Cursor::Arrow;
        if (auto* s = dynamic_cast<Sprite*>(d); s && s->buttonMode())
            return s->useHandCursor() ? Cursor::Hand : Cursor::Arrow;
    }
    return Cursor::Arrow;
}

void Stage::registerCursor(const std::string& name, CustomCursor cursor)
{
    if (name == AUTO_CURSOR)
        throw std::invalid_argument("the platform's own cursor cannot be replaced");
    _cursors.insert_or_assign(name, std::move(cursor));
}

void Stage::setCursorName(std::string_view name)
{
    if (name != AUTO_CURSOR && !_cursors.contains(name))
        throw std::invalid_argument("no cursor registered as '" + std::string(name) + "'");
    _cursorName = name;
}

const CustomCursor* Stage::customCursor() const
{
    auto it = _cursors.find(_cursorName);
    return it == _cursors.end() ? nullptr : &it->second;
}

void Stage::setDragged(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds)
{
    _dragged = Weak<Sprite>(sprite);
    _dragBounds = bounds;
    _dragOffset = {};
    if (!sprite)
        return;
    if (!lockCenter && sprite->parent()) {
        // The offset keeps the grabbed spot under the pointer. In parent space, a sprite at x 100
        // with the pointer at 130 gets -30, so moving the pointer to 150 puts the sprite at 120.
        Point at = sprite->parent()->globalToLocal(_pointer);
        _dragOffset = {sprite->x() - at.x, sprite->y() - at.y};
    }
    moveDragged();
}

void Stage::moveDragged()
{
    Sprite* s = _dragged.get();
    if (!s)
        return;
    // Leaving the stage ends the drag for good. Past this check the sprite has a parent to measure
    // in.
    if (!s->stage()) {
        _dragged = Weak<Sprite>();
        return;
    }
    Point at = s->parent()->globalToLocal(_pointer);
    double x = at.x + _dragOffset.x, y = at.y + _dragOffset.y;
    if (_dragBounds) {
        // std::clamp needs an upper limit no lower than its lower one; bounds whose right edge
        // lies left of x pin the sprite to x.
        x = std::clamp(x, _dragBounds->x, std::max(_dragBounds->x, _dragBounds->right()));
        y = std::clamp(y, _dragBounds->y, std::max(_dragBounds->y, _dragBounds->bottom()));
    }
    s->setX(x);
    s->setY(y);
}

void Stage::keyDown(uint32_t keyCode, uint32_t charCode, bool repeat)
{
    if (repeat)
        return;
    Ref<Stage> pin(*this);
    RefPtr<InteractiveObject> target(focus());
    if (!target)
        target = RefPtr<InteractiveObject>(this);
    KeyboardEvent e(std::string(KeyboardEvent::KEY_DOWN), true, charCode, keyCode);
    // Listeners come before the edit and can prevent it. The target was chosen beforehand, so a
    // listener that moves the focus does not redirect the key.
    bool proceed = target->dispatchEvent(e);
    if (auto* field = dynamic_cast<TextField*>(target.get()); field && proceed)
        field->editKey(keyCode);
}

void Stage::keyUp(uint32_t keyCode, uint32_t charCode)
{
    Ref<Stage> pin(*this);
    RefPtr<InteractiveObject> target(focus());
    if (!target)
        target = RefPtr<InteractiveObject>(this);
    target->dispatchEvent(KeyboardEvent(std::string(KeyboardEvent::KEY_UP), true, charCode, keyCode));
}

void Stage::textInput(std::string_view utf8)
{
    if (auto* field = dynamic_cast<TextField*>(focus()))
        Ref<TextField>(*field)->typeText(utf8);
}

namespace {
/// One clip's or listener's failure must not cost the others their frame.
template <class F> void guardedStep(F&& step)
{
    try {
        step();
    } catch (const FatalError&) {
        // A fatal error ends the tick; other exceptions are reported, or rethrown when there is no
        // loop to report to.
        throw;
    } catch (const std::exception& e) {
        Loop* loop = Loop::currentOrNull();
        if (!loop)
            throw;
        loop->reportUncaught(e.what());
    }
}
} // namespace

void Stage::tick()
{
    Ref<Stage> pin(*this);
    // The clips come as strong references, so none dies halfway through. isPlaying is asked at
    // each clip's turn, so a clip stopped by an earlier step stays put. Listeners run after the
    // clips and find the new frames in place.
    for (auto& clip : MovieClip::liveClips())
        if (clip->isPlaying())
            guardedStep([&] { clip->advanceFrame(); });
    for (auto& listener : FrameListeners::listening())
        guardedStep([&] { listener->dispatchEvent(Event(std::string(Event::ENTER_FRAME))); });
}

bool Stage::wantsFrames() const { return needsRedraw() || FrameListeners::any() || MovieClip::anyAnimating(); }

void Stage::bitmapShown(Bitmap& bitmap, bool on)
{
    // Removing the old entry first keeps one entry per bitmap.
    std::erase_if(_bitmaps, [&](const ShownBitmap& b) { return !b.bitmap.alive() || b.bitmap.get() == &bitmap; });
    if (on)
        _bitmaps.push_back({Weak<Bitmap>(&bitmap), bitmap.bitmapData() ? bitmap.bitmapData()->version() : 0});
    _dirty = true;
}

bool Stage::needsRedraw() const
{
    if (_dirty)
        return true;
    return std::any_of(_bitmaps.begin(), _bitmaps.end(), [](const ShownBitmap& b) {
        Bitmap* bm = b.bitmap.get();
        return bm && bm->bitmapData() && bm->bitmapData()->version() != b.version;
    });
}

void Stage::clearRedraw()
{
    _dirty = false;
    // Dead entries go first because the loop dereferences the rest unchecked. Recording the
    // current versions keeps needsRedraw quiet until a bitmap's version moves again.
    std::erase_if(_bitmaps, [](const ShownBitmap& b) { return !b.bitmap.alive(); });
    for (ShownBitmap& b : _bitmaps)
        if (BitmapData* d = b.bitmap->bitmapData())
            b.version = d->version();
}

} // namespace platform
