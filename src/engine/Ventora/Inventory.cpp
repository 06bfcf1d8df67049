/*
 * Keeps the row of items a player carries and lays it out along one axis, with arrows or dragging
 * when it is too long. Items enter through insert and leave when their REMOVE event reaches
 * onRemove; both end in update, which places the visible ones. Clicks are passed on to the bar's
 * listeners, except USE, which the bar turns into a selection of its own. What is held and what
 * was ever picked up lives in a state shared through the platform, so the static queries work
 * without a bar, and a new bar clears it.
 */
#include "engine/Ventora/Inventory.h"

#include "engine/display/Tooltip.h"

#include "engine/Ventora/DraggableItem.h"
#include "engine/Ventora/InvClickItem.h"
#include "engine/Ventora/InvLookItem.h"
#include "engine/Ventora/InvNavItem.h"
#include "engine/Ventora/InvUseItem.h"
#include "engine/Ventora/InventoryItem.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/display/Effect.h"
#include "engine/display/Hover.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/Utils.h"
#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace com::quorvane::Ventora {

using display::events::EngineEvent;
using display::events::ScreenEvent;
using events::ItemEvent;
using platform::MouseEvent;
using platform::Point;
using platform::Value;

PLATFORM_DEFINE_CLASS(Inventory, "com.quorvane.Ventora::Inventory", utils::GraphicsDesignExtension::staticClass())

namespace {

// One instance per platform, shared by the static functions and the current bar. The constructor
// clears the held items, the picked classes and the animation stack, while the tooltips stay.
struct InventoryState {
    // At most one item for each class; a second one of the same class only raises the amount.
    std::map<const platform::Class*, platform::Ref<InventoryItem>> held;
    // Classes taken at some time. onRemove leaves them here, and usedItem depends on that.
    std::set<const platform::Class*> picked;
    // Weak, so this state does not keep a bar alive.
    platform::Weak<Inventory> instance;
    bool animated = false;
    // Items whose animation is running. The bar is disabled when the first one enters and enabled
    // when the last one leaves.
    std::vector<platform::Weak<InventoryItem>> animStack;
    bool vertical = false;
    /// Outlive every bar.
    std::optional<std::map<const platform::Class*, display::Tooltip::Record>> tooltips;
};

InventoryState& state() { return platform::Platform::current().state<InventoryState>(); }

// A null class still gives a text, so it can serve in traces and as a key in saved records.
std::string classText(const platform::Class* c) { return c ? c->textForm() : "null"; }

/// The event that an item's kind sends when clicked.
std::string_view clickType(const InventoryItem& item)
{
    if (dynamic_cast<const InvLookItem*>(&item))
        return ItemEvent::LOOK;
    if (dynamic_cast<const InvUseItem*>(&item))
        return ItemEvent::USE;
    if (dynamic_cast<const InvNavItem*>(&item))
        return ScreenEvent::SWITCH_SCREEN;
    if (dynamic_cast<const InvClickItem*>(&item))
        return ItemEvent::CLICK;
    return {};
}

} // namespace

// Resets the shared state before any item is inserted, then builds the arrows, the touch handling
// and the first items in that order, since insert calls update and update needs the arrows.
Inventory::Inventory(const platform::Class* graphicsClass, Loc loc, Point blockSize, std::optional<Point> blockStartLoc,
                     int direction, std::vector<platform::Ref<InventoryItem>> items, std::optional<Glow> glowFilter,
                     std::optional<ScrollSettings> scrollSettings, const platform::Class* effect)
    : GraphicsDesignExtension(graphicsClass), _loc(std::move(loc)), _direction(direction), _blockSize(blockSize),
      _blockStart(blockStartLoc.value_or(Point{0, 0})), _glow(glowFilter.value_or(Glow(DEFAULT_GLOW))),
      _scroll(std::move(scrollSettings)), _effect(effect), _touch(platform::Platform::current().device().isPhone())
{
    if (platform::Sprite* background = raw()) {
        background->setMouseEnabled(false);
        background->setMouseChildren(false);
        background->setButtonMode(false);
    }
    // Without any arrow graphics the bar can only be scrolled by dragging. With just one of the
    // two, makeArrow throws for the missing one.
    if (_scroll && !_scroll->rightGraphics && !_scroll->leftGraphics)
        _scroll->drag = true;
    InventoryState& s = state();
    s.held.clear();
    s.picked.clear();
    s.animStack.clear();
    s.vertical = isVertical();
    if (_scroll && !_scroll->drag) {
        auto makeArrow = [this](const platform::Class* c) -> platform::Ref<platform::DisplayObject> {
            if (!c)
                throw std::logic_error("Inventory arrow scrolling needs both scroll objects (InvRight and InvLeft)");
            platform::Ref<platform::Object> made = c->construct();
            auto* arrow = dynamic_cast<platform::DisplayObject*>(made.operator->());
            if (!arrow)
                throw std::logic_error("The inventory scroll object " + c->textForm() + " is not a display object");
            platform::Ref<platform::DisplayObject> held(*arrow);
            // Only the coordinate across the bar is set, to line the arrow up with the items; its
            // place along the bar stays as its graphics define it.
            if (isVertical())
                arrow->setX(_blockStart.x);
            else
                arrow->setY(_blockStart.y);
            if (auto* sprite = dynamic_cast<platform::Sprite*>(arrow))
                sprite->setButtonMode(true);
            if (const platform::Class* hover = InventoryItem::hover())
                display::Hover::bind(*arrow, hover, hover);
            addChild(*arrow);
            return held;
        };
        _left = makeArrow(_scroll->leftGraphics);
        _right = makeArrow(_scroll->rightGraphics);
        _left->addEventListener(MouseEvent::CLICK, this, &Inventory::onLeft);
        _right->addEventListener(MouseEvent::CLICK, this, &Inventory::onRight);
        // Sets the arrows' first state for an empty bar. Both must exist by now, because update
        // dereferences them.
        update();
    }
    if (_touch) {
        // Every press lands on the bar itself, which hit-tests its items and arrows.
        setMouseChildren(false);
        addEventListener(MouseEvent::MOUSE_DOWN, this, &Inventory::onPress);
    }
    // insert puts each item at the front, so a list a, b, c ends up in the bar as c, b, a.
    for (platform::Ref<InventoryItem>& item : items)
        insert(item);
    // From here on the static functions reach this bar. Animation starts switched off for each new
    // bar.
    s.instance = platform::Weak<Inventory>(this);
    s.animated = false;
}

Inventory::~Inventory() = default;

Inventory* Inventory::instance() { return state().instance.strong().get(); }

bool Inventory::vertical() { return state().vertical; }

bool Inventory::isAnimated() { return state().animated; }

void Inventory::setAnimated(bool value) { state().animated = value; }

void Inventory::removeAllItemsOfInstance()
{
    if (Inventory* bar = instance())
        bar->removeAllItems();
}

// An amount of 0 asks only whether the item is held. With 2 held, a request for 2 succeeds and one
// for 3 fails.
bool Inventory::hasItem(const platform::Class* itemClass, unsigned amount)
{
    InventoryItem* item = getItem(itemClass);
    return item && (amount == 0 || item->getAmount() >= amount);
}

bool Inventory::tookItem(const platform::Class* itemClass) { return state().picked.contains(itemClass); }

// Used means picked up at some time and no longer held, whatever the reason it left.
bool Inventory::usedItem(const platform::Class* itemClass) { return tookItem(itemClass) && !getItem(itemClass); }

InventoryItem* Inventory::getItem(const platform::Class* itemClass)
{
    InventoryState& s = state();
    auto it = s.held.find(itemClass);
    return it == s.held.end() ? nullptr : &it->second.get();
}

// Stored for the class and not for an item, so it can be set before the item exists. An item
// already in the bar gets the new record the next time bindItemTooltip runs for it, for example in
// enable.
void Inventory::bindTooltip(const platform::Class* item, std::variant<std::string, TooltipRecord> tooltip)
{
    InventoryState& s = state();
    if (!s.tooltips)
        s.tooltips.emplace();
    TooltipRecord record = std::holds_alternative<TooltipRecord>(tooltip)
                               ? std::get<TooltipRecord>(std::move(tooltip))
                               : display::Tooltip::createTooltip(std::get<std::string>(std::move(tooltip)));
    s.tooltips->insert_or_assign(item, std::move(record));
}

Inventory::ScrollSettings Inventory::createScrollSettings(unsigned itemsNum, const platform::Class* rightGraphics,
                                                          const platform::Class* leftGraphics, unsigned behaviour)
{
    return {itemsNum, rightGraphics, leftGraphics, behaviour, false};
}

void Inventory::pushToAnimStack(InventoryItem& item)
{
    InventoryState& s = state();
    // Items that no longer exist are dropped first, so that a size of 1 below really means the
    // first running animation.
    std::erase_if(s.animStack, [](const platform::Weak<InventoryItem>& w) { return !w.strong(); });
    if (std::any_of(s.animStack.begin(), s.animStack.end(), [&](auto& w) { return w.strong().get() == &item; }))
        return;
    s.animStack.emplace_back(&item);
    if (s.animStack.size() == 1)
        if (Inventory* bar = instance())
            bar->disable();
}

// An item that was never pushed is ignored. The bar is enabled only when no living item is left,
// so two overlapping animations keep it disabled until the second ends.
void Inventory::popFromAnimStack(InventoryItem& item)
{
    InventoryState& s = state();
    auto it = std::find_if(s.animStack.begin(), s.animStack.end(), [&](auto& w) { return w.strong().get() == &item; });
    if (it == s.animStack.end())
        return;
    s.animStack.erase(it);
    std::erase_if(s.animStack, [](const platform::Weak<InventoryItem>& w) { return !w.strong(); });
    if (s.animStack.empty())
        if (Inventory* bar = instance())
            bar->enable();
}

// The step between items decides: (0, 40) is vertical, (50, 0) is horizontal, and a step with both
// parts set counts as not vertical.
bool Inventory::isVertical() const noexcept { return _blockSize.y != 0 && _blockSize.x == 0; }

// Adds an item or, if its class is already held, only its amount: 3 held and 2 inserted give 5,
// and a newcomer without an amount counts as 1. If the held item shows no amount, the newcomer is
// rejected with a trace.
void Inventory::insert(platform::Ref<InventoryItem> item, std::string forceName)
{
    InventoryState& s = state();
    const platform::Class* cls = item->itemClass();
    auto held = s.held.find(cls);
    platform::trace("Inventory insert " + classText(cls) + " held: " + (held == s.held.end() ? "null" : "object"));
    if (held != s.held.end()) {
        InventoryItem& existing = held->second.get();
        if (existing.isAmounted())
            existing.alterAmount(static_cast<int>(item->isAmounted() ? item->getAmount() : 1));
        else
            platform::trace("Warning: injection of the same item ('" + classText(cls) +
                            "') into the inventory but no text field found inside it, injection rejected to prevent "
                            "an error.");
        return;
    }
    // On touch devices the bar takes the presses and finds the item by hit test, so the item
    // itself must not react to the mouse.
    if (_touch)
        item->setMouseEnabled(false);
    item->enable();
    if (!forceName.empty())
        item->setName(std::move(forceName));
    // The newest item comes first. Saving and loading rely on this order.
    _items.insert(_items.begin(), item);
    s.held.insert_or_assign(cls, item);
    s.picked.insert(cls);
    listenToItem(*item, true);
    // With an effect, the item is already in the lists but joins the display only when
    // onEffectDone runs.
    if (_effect) {
        auto effect = platform::make<display::Effect>(_effect, &item.get());
        effect->addEventListener(EngineEvent::DESTROY, this, &Inventory::onEffectDone);
        effect->setX(_blockStart.x);
        effect->setY(_blockStart.y + (static_cast<double>(s.held.size()) - 1) * _blockSize.y);
        addChild(*effect);
    } else {
        addChild(*item);
    }
    bindItemTooltip(*item);
    // Scrolls back to the start, where the new item is.
    _firstShown = 0;
    // Placed one step before the first slot, so an animated bar slides it in: with a start of 10,
    // a block of 50 and direction 1 it begins at -40 and moves to 10.
    item->setX(_blockStart.x - _blockSize.x * _direction);
    item->setY(_blockStart.y - _blockSize.y * _direction);
    update();
}

void Inventory::onEffectDone(EngineEvent& e)
{
    auto* effect = dynamic_cast<display::Effect*>(e.currentTarget());
    if (!effect)
        return;
    // Keeps the effect alive while it is taken off the display and its item is still being read.
    platform::Ref<display::Effect> held(*effect);
    effect->removeEventListener(EngineEvent::DESTROY, this, &Inventory::onEffectDone);
    if (effect->parent() == this)
        removeChild(*effect);
    auto* item = e.initiatingObject().as<InventoryItem>();
    // An item removed while its effect played stays out of the bar.
    if (item && std::any_of(_items.begin(), _items.end(), [&](auto& i) { return &i.get() == item; }))
        addChild(*item);
}

// REMOVE is bound on its own, because disable and enable switch only the clicks; an item can be
// removed while the bar is disabled.
void Inventory::listenToItem(InventoryItem& item, bool on)
{
    if (on)
        item.addEventListener(ItemEvent::REMOVE, this, &Inventory::onRemove);
    else
        item.removeEventListener(ItemEvent::REMOVE, this, &Inventory::onRemove);
    // An item that arrives while the bar is disabled waits for its enable like the others.
    if (!on || _enabled)
        listenToClicks(item, on);
}

// A USE click goes to onUse, the other known kinds go to onForward, and an item of no known kind
// gets no click listener.
void Inventory::listenToClicks(InventoryItem& item, bool on)
{
    std::string_view type = clickType(item);
    if (type.empty())
        return;
    if (type == ItemEvent::USE) {
        if (on)
            item.addEventListener(type, this, &Inventory::onUse, 10);
        else
            item.removeEventListener(type, this, &Inventory::onUse);
    } else if (on) {
        item.addEventListener(type, this, &Inventory::onForward, 10);
    } else {
        item.removeEventListener(type, this, &Inventory::onForward);
    }
}

void Inventory::bindItemTooltip(InventoryItem& item)
{
    const auto& tooltips = state().tooltips;
    if (!tooltips)
        return;
    if (auto it = tooltips->find(item.itemClass()); it != tooltips->end())
        display::Tooltip::bind(item, it->second);
}

void Inventory::unbindItemTooltip(InventoryItem& item)
{
    const auto& tooltips = state().tooltips;
    // Only a class with a record is unbound, so a tooltip bound to the item elsewhere is left
    // alone.
    if (tooltips && tooltips->contains(item.itemClass()))
        display::Tooltip::unbind(item);
}

// Works out which items are shown, moves the window by step in arrow mode, and places the shown
// ones. It runs after every change to _items made by insert or onRemove.
void Inventory::update(int step)
{
    std::size_t count = _items.size();
    std::size_t last = count;
    if (_scroll && !_scroll->drag) {
        // The start is held at 0 here; the end is kept by switching the forward arrow off. With 4
        // places and 6 items the window starts at 0 and the forward arrow works; after two steps
        // it covers items 2 to 5 and the arrow stops.
        _firstShown = static_cast<unsigned>(std::max(0, static_cast<int>(_firstShown) + step));
        last = std::min<std::size_t>(count, _firstShown + _scroll->itemsNum);
        // With direction 1 the row grows to the right, so the right arrow leads to later items.
        // With any other direction the two swap roles.
        platform::DisplayObject& forward = _direction == 1 ? *_right : *_left;
        platform::DisplayObject& back = _direction == 1 ? *_left : *_right;
        setArrow(forward, count > _firstShown + _scroll->itemsNum);
        setArrow(back, _firstShown > 0);
    } else if (_scroll) {
        // The limit is how far the bar may shift: 4 places, 6 items and a block of 50 give -2 * 50
        // = -100. With room to spare it is 0. A full or overfull horizontal bar moves to this
        // limit, a vertical one back to 0.
        double spare = static_cast<double>(_scroll->itemsNum) - static_cast<double>(count);
        _dragLimit = Point{std::min(0.0, spare * _blockSize.x), std::min(0.0, spare * _blockSize.y)};
        if (_scroll->itemsNum <= count) {
            if (isVertical())
                setY(0);
            else
                setX(_dragLimit->x * scaleX());
        }
    }
    bool animated = isAnimated();
    // Hiding all of them first means that items which left the window need no separate handling.
    for (platform::Ref<InventoryItem>& item : _items)
        item->setVisible(false);
    for (std::size_t i = _firstShown; i < last; ++i) {
        InventoryItem& item = _items[i].get();
        item.setVisible(true);
        double slot = static_cast<double>(i - _firstShown);
        // Slots count from the first shown item. With a start of 10, a block of 50 and direction
        // -1, slot 2 lies at 10 - 100 = -90.
        Point p{_blockStart.x + slot * _blockSize.x * _direction, _blockStart.y + slot * _blockSize.y * _direction};
        if (animated) {
            item.animateTo(p);
        } else {
            item.setX(p.x);
            item.setY(p.y);
        }
    }
}

// Shows or hides the arrow, or with FRAMES keeps it visible and switches it between frame 2 for
// usable and frame 1 for not. In that mode the click listener and the hover go on and off with the
// frame, since a visible arrow could still be clicked.
void Inventory::setArrow(platform::DisplayObject& arrow, bool usable)
{
    if (_scroll->behaviour != FRAMES) {
        arrow.setVisible(usable);
        return;
    }
    auto* clip = dynamic_cast<platform::MovieClip*>(&arrow);
    if (!clip || clip->totalFrames() < 2)
        throw std::logic_error("Both scroll objects (InvRight and InvLeft) must be multi-frame clips to use the "
                               "'Inventory.FRAMES' behaviour");
    auto handler = &arrow == _left.get() ? &Inventory::onLeft : &Inventory::onRight;
    const platform::Class* hover = InventoryItem::hover();
    clip->gotoAndStop(usable ? 2 : 1);
    clip->setButtonMode(usable);
    if (usable) {
        if (hover)
            display::Hover::bind(*clip, hover, hover);
        clip->addEventListener(MouseEvent::CLICK, this, handler);
    } else {
        if (hover)
            display::Hover::unbind(*clip);
        clip->removeEventListener(MouseEvent::CLICK, this, handler);
    }
}

// The sign follows the direction, to match the roles update gives the arrows: with direction -1,
// left moves on to later items.
void Inventory::onLeft(MouseEvent&) { update(-_direction); }

void Inventory::onRight(MouseEvent&) { update(_direction); }

void Inventory::onRemove(ItemEvent& e)
{
    auto* item = dynamic_cast<InventoryItem*>(e.currentTarget());
    if (!item)
        return;
    // The lists below may hold the last references, so the item is kept alive until the end of
    // this handler.
    platform::Ref<InventoryItem> held(*item);
    listenToItem(*item, false);
    item->destroy();
    // With animation on, the item is not taken off the display here.
    if (!isAnimated() && item->parent())
        item->parent()->removeChild(*item);
    std::erase_if(_items, [&](const platform::Ref<InventoryItem>& i) { return &i.get() == item; });
    InventoryState& s = state();
    // Erased only if the entry is this very item, so another one of the same class stays held.
    if (auto it = s.held.find(item->itemClass()); it != s.held.end() && &it->second.get() == item)
        s.held.erase(it);
    unbindItemTooltip(*item);
    if (_selected.get() == item)
        clearSelected();
    // Moves the window back by one to keep it filled: of 6 items with 4 shown from index 2,
    // removing one leaves 5, shown from index 1.
    if (_firstShown > 0) {
        --_firstShown;
        update();
    } else {
        update();
    }
}

void Inventory::onForward(platform::Event& e) { dispatchEvent(e); }

// Needs a selected item. It clears the glow, the drag and the mark behind the item but leaves
// _selected and the hover to the caller, because onUse still compares against the old selection.
// The tooltip comes back only if a drag had taken it away.
void Inventory::dropMarks()
{
    InventoryItem& item = *_selected;
    item.setFilters({});
    if (_drag) {
        _drag->drop(true);
        _drag = nullptr;
        item.setDrag(nullptr);
        bindItemTooltip(item);
    }
    if (_shade) {
        if (platform::DisplayObjectContainer* p = _shade->parent())
            p->removeChild(*_shade);
        _shade = nullptr;
    }
}

// A USE click has three outcomes: the selected item is put down again, a first item is selected,
// or the earlier selection is used on the clicked item, which then becomes the selection.
void Inventory::onUse(ItemEvent& e)
{
    auto* clicked = dynamic_cast<InventoryItem*>(e.postItem());
    if (!clicked)
        return;
    platform::Ref<InventoryItem> held(*clicked);
    if (_selected)
        dropMarks();
    if (_selected.get() == clicked) {
        // The hover stays suspended until the end of this branch. The made-up mouse move lets the
        // item's own listeners react to the pointer, then bubbles to the bar, where onStopMove
        // catches it and removes itself.
        addEventListener(MouseEvent::MOUSE_MOVE, this, &Inventory::onStopMove, 1);
        if (platform::Stage* stage = clicked->stage()) {
            Point p = stage->pointer();
            Point local = clicked->globalToLocal(p);
            MouseEvent move(std::string(MouseEvent::MOUSE_MOVE), true, local.x, local.y, p.x, p.y);
            clicked->dispatchEvent(move);
        }
        _selected = nullptr;
        display::Hover::unsuspend();
        return;
    }
    // USE_INV names the earlier item as the one used and the clicked one as its target. The local
    // reference keeps the earlier item alive whatever the listeners do.
    if (platform::RefPtr<InventoryItem> previous = _selected)
        dispatchEvent(ItemEvent(ItemEvent::USE_INV, previous->itemClass(), previous.get(), clicked,
                                clicked->itemClass() ? Value(*clicked->itemClass()) : Value(nullptr)));
    _selected = platform::RefPtr<InventoryItem>(clicked);
    if (!clicked->stage())
        return;
    display::Hover::suspend(false);
    // An item with an inner "obj" is shown as selected by dragging that object. The item goes to
    // the top so nothing in the bar covers it, and its tooltip is off until dropMarks.
    if (platform::DisplayObject* obj = clicked->getInner("obj", true)) {
        setChildIndex(*clicked, numChildren() - 1);
        _drag = platform::make<DraggableItem>(obj);
        clicked->setDrag(_drag.get());
        unbindItemTooltip(*clicked);
        _drag->drag();
    } else if (const auto* glow = std::get_if<platform::GlowFilter>(&_glow)) {
        clicked->setFilters({*glow});
        // On mobile a green copy, 15 percent larger, is laid behind the item. A width of 100 grows
        // to 115, and moving it left by 7.5 keeps it centred. Taking the item's own child index
        // puts it underneath.
        if (utils::Utils::isMobile()) {
            auto shade = platform::make<InvUseItem>(clicked->itemClass());
            shade->setMatrix(clicked->matrix());
            shade->setFilters(clicked->filters());
            shade->setColorTransform(platform::ColorTransform::tint(0x00FF00));
            double w = shade->width();
            double h = shade->height();
            shade->setScaleX(shade->scaleX() * 1.15);
            shade->setScaleY(shade->scaleY() * 1.15);
            shade->setX(shade->x() - (shade->width() - w) / 2);
            shade->setY(shade->y() - (shade->height() - h) / 2);
            if (platform::DisplayObjectContainer* p = clicked->parent())
                p->addChildAt(*shade, p->getChildIndex(*clicked));
            _shade = shade;
        }
    } else if (const platform::Class* mark = std::get<const platform::Class*>(_glow)) {
        platform::Ref<platform::Object> made = mark->construct();
        auto* shade = dynamic_cast<platform::DisplayObject*>(made.operator->());
        if (!shade)
            throw std::logic_error("The inventory's selection mark " + mark->textForm() + " is not a display object");
        _shade = platform::RefPtr<platform::DisplayObject>(shade);
        shade->setX(clicked->x());
        shade->setY(clicked->y());
        if (platform::DisplayObjectContainer* p = clicked->parent())
            p->addChildAt(*shade, p->getChildIndex(*clicked));
    }
}

void Inventory::onStopMove(MouseEvent& e)
{
    removeEventListener(MouseEvent::MOUSE_MOVE, this, &Inventory::onStopMove);
    e.stopImmediatePropagation();
}

// dropMarks reads _selected, so the field is cleared only afterwards. Resuming the hover answers
// the suspend made when the item was selected.
void Inventory::clearSelected()
{
    if (!_selected)
        return;
    dropMarks();
    _selected = nullptr;
    display::Hover::unsuspend();
}

// Also clears _enabled, so an item inserted meanwhile gets no click listener until enable.
void Inventory::disable()
{
    _enabled = false;
    for (platform::Ref<InventoryItem>& item : _items) {
        listenToClicks(*item, false);
        item->setButtonMode(false);
        unbindItemTooltip(*item);
    }
}

void Inventory::enable()
{
    // An animation may end after destroy and call this through popFromAnimStack; the listeners
    // must not come back then.
    if (_destroyed)
        return;
    _enabled = true;
    for (platform::Ref<InventoryItem>& item : _items) {
        listenToClicks(*item, true);
        item->setButtonMode(true);
        bindItemTooltip(*item);
    }
}

void Inventory::resize()
{
    platform::Stage& stage = platform::Platform::current().stage();
    if (_scroll) {
        // Scales the bar so that the visible places fill the stage: 4 blocks of 50 on a stage 800
        // wide give 800 / 200 = 4. Without scroll settings the scale is left alone.
        double scale = isVertical() ? stage.stageHeight() / (_blockSize.y * _scroll->itemsNum)
                                    : stage.stageWidth() / (_blockSize.x * _scroll->itemsNum);
        setScaleX(scale);
        setScaleY(scale);
    }
    platform::Rectangle bounds = getBounds(this);
    double x = 0;
    // The bounds are subtracted because the content need not start at the bar's origin. A location
    // that is neither LEFT nor RIGHT leaves x at 0.
    if (const auto* anchor = std::get_if<std::string>(&_loc)) {
        if (*anchor == LEFT)
            x = -bounds.x;
        else if (*anchor == RIGHT)
            x = stage.stageWidth() - (bounds.x + width()) + 3;
    }
    setX(x);
    setY(0);
    // Remembered as the upper end of the drag range in onDragMove.
    _home = {x, 0};
}

void Inventory::fixItemsVisibility()
{
    for (platform::Ref<InventoryItem>& item : _items) {
        // Passing through 0 makes this a change even for an item already at 1. An item with
        // partial alpha ends up opaque.
        item->setAlpha(0);
        item->setAlpha(1);
    }
}

// Tests the drawn shape and not the bounding box. Where two items overlap, the one with the lower
// index wins.
InventoryItem* Inventory::itemAt(Point p) const
{
    for (std::size_t i = _firstShown; i < _items.size(); ++i) {
        InventoryItem& item = _items[i].get();
        if (item.visible() && item.hitTestPoint(p.x, p.y, true))
            return &item;
    }
    return nullptr;
}

platform::DisplayObject* Inventory::arrowAt(Point p) const
{
    for (platform::DisplayObject* arrow : {_left.get(), _right.get()})
        if (arrow && arrow->visible() && arrow->hitTestPoint(p.x, p.y, true))
            return arrow;
    return nullptr;
}

// Starts the touch path. Its listener is off until the press ends, so a second press cannot begin
// in between. With more items than places, holding for 150 ms turns the press into a drag.
void Inventory::onPress(MouseEvent& e)
{
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &Inventory::onPress);
    _pressed = platform::Weak<InventoryItem>(itemAt({e.stageX(), e.stageY()}));
    _pressedArrow = platform::Weak<platform::DisplayObject>(arrowAt({e.stageX(), e.stageY()}));
    if (_scroll && _items.size() > _scroll->itemsNum)
        _holdTimer = platform::Loop::current().schedule(150, this, [this] { onHold(); });
    addEventListener(MouseEvent::MOUSE_UP, this, &Inventory::onRelease);
}

// Ends a short press. A click is sent only if the release hits the same item or arrow as the
// press, and it is dispatched to that object directly. An object destroyed in the meantime leaves
// an empty weak reference and gets nothing.
void Inventory::onRelease(MouseEvent& e)
{
    removeEventListener(MouseEvent::MOUSE_UP, this, &Inventory::onRelease);
    platform::Loop::current().cancel(_holdTimer);
    platform::RefPtr<InventoryItem> pressed = _pressed.strong();
    if (pressed && itemAt({e.stageX(), e.stageY()}) == pressed.get()) {
        Point local = pressed->globalToLocal({e.stageX(), e.stageY()});
        pressed->dispatchEvent(
            MouseEvent(std::string(MouseEvent::CLICK), true, local.x, local.y, e.stageX(), e.stageY()));
    } else if (platform::RefPtr<platform::DisplayObject> arrow = _pressedArrow.strong();
               arrow && arrowAt({e.stageX(), e.stageY()}) == arrow.get()) {
        arrow->dispatchEvent(MouseEvent(std::string(MouseEvent::CLICK), true, 0, 0, e.stageX(), e.stageY()));
    }
    _pressed = {};
    _pressedArrow = {};
    addEventListener(MouseEvent::MOUSE_DOWN, this, &Inventory::onPress);
}

void Inventory::onHold()
{
    // Without onRelease the end of the drag does not count as a click. The stage listens for the
    // release, because the finger may be outside the bar by then.
    removeEventListener(MouseEvent::MOUSE_UP, this, &Inventory::onRelease);
    platform::Loop::current().cancel(_holdTimer);
    addEventListener(MouseEvent::MOUSE_MOVE, this, &Inventory::onDragMove);
    if (platform::Stage* stage = this->stage()) {
        _dragStage = platform::Weak<platform::Stage>(stage);
        stage->addEventListener(MouseEvent::MOUSE_UP, this, &Inventory::onStageRelease);
    }
}

void Inventory::onDragMove(MouseEvent& e)
{
    Point now{e.stageX(), e.stageY()};
    // The first move only records the pointer, since there is nothing to measure from. After that,
    // x at -30 and a move of -50 give -80; with a limit of -100, a scale of 2 and a home of 0, x
    // stays between -200 and 0.
    if (_lastPointer && _dragLimit) {
        if (isVertical())
            setY(std::clamp(y() + now.y - _lastPointer->y, _dragLimit->y * scaleY(), _home.y * scaleY()));
        else
            setX(std::clamp(x() + now.x - _lastPointer->x, _dragLimit->x * scaleX(), _home.x * scaleX()));
    }
    _lastPointer = now;
    platform::Loop::current().requestFrame();
}

void Inventory::onStageRelease(MouseEvent&)
{
    removeEventListener(MouseEvent::MOUSE_MOVE, this, &Inventory::onDragMove);
    if (platform::RefPtr<platform::Stage> stage = _dragStage.strong())
        stage->removeEventListener(MouseEvent::MOUSE_UP, this, &Inventory::onStageRelease);
    _dragStage = {};
    // Otherwise the next drag would measure its first move from where this one ended.
    _lastPointer.reset();
    addEventListener(MouseEvent::MOUSE_DOWN, this, &Inventory::onPress);
}

void Inventory::removeAllItems()
{
    // removeSelf can lead to onRemove, which erases from _items, so the loop runs over a copy.
    std::vector<platform::Ref<InventoryItem>> all = _items;
    for (platform::Ref<InventoryItem>& item : all)
        item->removeSelf();
}

void Inventory::destroy()
{
    InventoryState& s = state();
    // Comes first, while the selected item still has its listeners and parent. After the items,
    // the shared record of picked classes is emptied too, so tookItem and usedItem answer false.
    clearSelected();
    for (platform::Ref<InventoryItem>& item : _items) {
        listenToItem(*item, false);
        item->destroy();
        if (platform::DisplayObjectContainer* p = item->parent())
            p->removeChild(*item);
        s.held.erase(item->itemClass());
        s.picked.erase(item->itemClass());
    }
    _items.clear();
    s.held.clear();
    s.picked.clear();
    if (_left && _right) {
        _left->removeEventListener(MouseEvent::CLICK, this, &Inventory::onLeft);
        _right->removeEventListener(MouseEvent::CLICK, this, &Inventory::onRight);
        if (InventoryItem::hover()) {
            display::Hover::unbind(*_left);
            display::Hover::unbind(*_right);
        }
    }
    // Checked by enable.
    _destroyed = true;
}

platform::Record Inventory::getSavedState() const
{
    platform::Record r = GraphicsDesignExtension::getSavedState();
    platform::Record items;
    platform::Array order;
    for (const platform::Ref<InventoryItem>& item : _items) {
        items[classText(item->itemClass())] = Value(item->getSavedState());
        order.emplace_back(classText(item->itemClass()));
    }
    platform::Record picked;
    // Only the keys matter here; the value true is a filler that loading ignores.
    for (const platform::Class* c : state().picked)
        picked[classText(c)] = true;
    r["_itemsReference"] = Value(std::move(items));
    r["_itemsPickedup"] = Value(std::move(picked));
    // The bar's order, newest first: the record of items is keyed by class and keeps none.
    r["_itemsOrder"] = Value(std::move(order));
    return r;
}

void Inventory::loadSavedState(const platform::Record& data)
{
    GraphicsDesignExtension::loadSavedState(data);
    InventoryState& s = state();
    bool animated = s.animated;
    // Animation is off during the removal so that onRemove takes the old items off the display at
    // once. The earlier setting is back before the saved items are inserted.
    s.animated = false;
    removeAllItems();
    s.animated = animated;
    _items.clear();
    s.held.clear();
    s.picked.clear();
    std::vector<std::string> keys;
    const Value* refs = data.find("_itemsReference");
    if (const Value* order = data.find("_itemsOrder"); order && order->isArray()) {
        // The saved order is newest first and insert puts each item at the front, so the list is
        // reversed: c, b, a is inserted as a, b, c and stands in the bar as c, b, a again. Without
        // a saved order, that of the record is used.
        for (const Value& key : order->asArray())
            keys.insert(keys.begin(), key.asString());
    } else if (refs && refs->isRecord()) {
        for (const auto& [key, value] : refs->asRecord().fields)
            keys.push_back(key);
    }
    if (refs && refs->isRecord()) {
        for (const std::string& key : keys) {
            const Value* record = refs->asRecord().find(key);
            if (!record || !record->isRecord())
                continue;
            const platform::Class& cls = utils::Utils::stringToClass(key);
            platform::RefPtr<InventoryItem> item = InventoryItem::recostructFromSave(&cls, record->asRecord());
            // An item that cannot be rebuilt is skipped, and the rest still load.
            if (!item)
                continue;
            const Value* name = record->asRecord().find("name");
            insert(platform::Ref<InventoryItem>(*item), name && name->isString() ? name->asString() : std::string());
        }
    }
    // insert has already marked the held items as picked; this adds the classes that were picked
    // up and used before the save.
    if (const Value* picked = data.find("_itemsPickedup"); picked && picked->isRecord())
        for (const auto& [key, value] : picked->asRecord().fields)
            s.picked.insert(&utils::Utils::stringToClass(key));
}

} // namespace com::quorvane::Ventora
