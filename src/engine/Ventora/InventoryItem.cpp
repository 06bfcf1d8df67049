/*
 * Builds inventory items of four kinds, keeps their amounts, moves them with tweens, and rebuilds
 * them from saved records. The amount has no member of its own: it lives in the text of the item's
 * field as prefix, number and suffix, so each read parses that text and each change rewrites it.
 * getSavedState adds the texts, name and amount to the base record, and recostructFromSave passes
 * such a record back through the factories. Both tweens push the item on the bar's animation stack
 * when they start and pop it when they finish.
 */
#include "engine/Ventora/InventoryItem.h"

#include "engine/Ventora/DraggableItem.h"
#include "engine/Ventora/InvClickItem.h"
#include "engine/Ventora/InvLookItem.h"
#include "engine/Ventora/InvNavItem.h"
#include "engine/Ventora/InvUseItem.h"
#include "engine/Ventora/Inventory.h"
#include "engine/display/Hover.h"
#include "engine/display/TextExtend.h"
#include "engine/utils/Utils.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace com::quorvane::Ventora {

using platform::Tween;
using platform::Value;

PLATFORM_DEFINE_CLASS(InventoryItem, "com.quorvane.Ventora::InventoryItem", Item::staticClass())

namespace {

// Held per platform instance, not per item, so one setHover call affects all items constructed
// later on that platform.
struct InventoryItemState {
    const platform::Class* hover = nullptr;
};

InventoryItemState& state() { return platform::Platform::current().state<InventoryItemState>(); }

// An absent text is saved as null, which textField reads back as absent because it accepts strings
// only. An empty string therefore stays distinct from no text.
Value textValue(const InventoryItem::Text& t) { return t ? Value(*t) : Value(nullptr); }

InventoryItem::Text textField(const platform::Record& r, std::string_view key)
{
    const Value* v = r.find(key);
    return v && v->isString() ? InventoryItem::Text(v->asString()) : std::nullopt;
}

unsigned amountField(const platform::Record& r)
{
    const Value* v = r.find("amount");
    return v && v->isNumber() ? static_cast<unsigned>(std::max(0.0, v->asNumber())) : 0;
}

bool boolField(const platform::Record& r, std::string_view key, bool fallback)
{
    const Value* v = r.find(key);
    return v && v->isBool() ? v->asBool() : fallback;
}

// Accepts either a class value or a class name, which is resolved through stringToClass.
const platform::Class* classField(const platform::Record& r, std::string_view key)
{
    const Value* v = r.find(key);
    if (!v || v->isMissing())
        return nullptr;
    return v->isClass() ? &v->asClass() : &utils::Utils::stringToClass(v->asString());
}

} // namespace

InventoryItem::InventoryItem(const platform::Class* graphicsClass, unsigned amount, Text prefix, Text suffix)
    : Item(graphicsClass), _prefix(std::move(prefix)), _suffix(std::move(suffix))
{
    if (platform::DisplayObject* txt = getInner("txt", true, false))
        _itemTxt = platform::make<display::TextExtend>(txt);
    // A blank field already counts as 1, so only the difference is added: for 5, alterAmount(4)
    // writes 5. An amount of 0 or 1 leaves the graphic's own text untouched, while a larger one
    // throws if the graphic has no field.
    if (amount > 1)
        alterAmount(static_cast<int>(amount) - 1);
    bindHover(hover(), true);
}

InventoryItem::~InventoryItem() = default;

platform::Ref<InvNavItem> InventoryItem::navItem(const platform::Class* graphicsClass, const platform::Class* navClass)
{
    return platform::make<InvNavItem>(graphicsClass, navClass);
}

platform::Ref<InvLookItem> InventoryItem::lookItem(const platform::Class* graphicsClass,
                                                   const platform::Class* lookClass, bool usePopupClass, bool center,
                                                   const platform::Class* overrideGraphicsClass)
{
    // The flags are passed on in the reverse of this factory's own order. Both are bool, so the
    // compiler would not catch a mix-up.
    return platform::make<InvLookItem>(graphicsClass, lookClass, center, usePopupClass, overrideGraphicsClass);
}

platform::Ref<InvClickItem> InventoryItem::clickItem(const platform::Class* graphicsClass,
                                                     utils::FunctionReference::Function func, unsigned amount,
                                                     Text prefix, Text suffix)
{
    // The key depends on the graphics class and not on the function, so click items with the same
    // graphics share one key.
    std::string key = utils::FunctionReference::createKey(
        {Value("clickItem"), graphicsClass ? Value(*graphicsClass) : Value(nullptr)});
    return platform::make<InvClickItem>(graphicsClass,
                                        utils::FunctionReference::createFunctionReference(key, std::move(func)), amount,
                                        std::move(prefix), std::move(suffix));
}

platform::Ref<InvUseItem> InventoryItem::useItem(const platform::Class* graphicsClass, unsigned amount, Text prefix,
                                                 Text suffix)
{
    return platform::make<InvUseItem>(graphicsClass, amount, std::move(prefix), std::move(suffix));
}

platform::RefPtr<InventoryItem> InventoryItem::recostructFromSave(const platform::Class* itemClass,
                                                                  const platform::Record& itemData)
{
    const platform::Class* kind = classField(itemData, "itemType");
    if (!kind)
        return nullptr;
    unsigned amount = amountField(itemData);
    Text prefix = textField(itemData, "prefix");
    Text suffix = textField(itemData, "suffix");
    // A kind derived from one of the four is rebuilt as that one.
    if (kind->derivesFrom(InvUseItem::staticClass()))
        return useItem(itemClass, amount, std::move(prefix), std::move(suffix));
    if (kind->derivesFrom(InvLookItem::staticClass()))
        return lookItem(itemClass, classField(itemData, "lookClass"), boolField(itemData, "usePopupClass", true),
                        boolField(itemData, "center", true), classField(itemData, "overrideGraphicsClass"));
    if (kind->derivesFrom(InvClickItem::staticClass())) {
        const Value* ref = itemData.find("func");
        // Going through clickItem registers the restored function again under the key of its
        // graphics class.
        return clickItem(itemClass, utils::FunctionReference::reconstructFunctionReference(ref ? *ref : Value()),
                         amount, std::move(prefix), std::move(suffix));
    }
    if (kind->derivesFrom(InvNavItem::staticClass()))
        return navItem(itemClass, classField(itemData, "navClass"));
    return nullptr;
}

void InventoryItem::setHover(const platform::Class* hover) { state().hover = hover; }

const platform::Class* InventoryItem::hover() { return state().hover; }

// Called first by getAmount and alterAmount, which dereference the field without a further test.
void InventoryItem::requireField() const
{
    if (!_itemTxt)
        throw std::logic_error("This inventory item (" + (itemClass() ? itemClass()->textForm() : "null") +
                               ") is a duplicate of an already taken inventory item and it does not have a text "
                               "field to show the item's quantity inside the inventory.");
}

// With prefix "x" and suffix " pcs", the text "x12 pcs" is cut to "12 pcs", then to "12", and 12
// is returned. The prefix is cut by length, without comparing it. Text that is blank, negative,
// lacks the suffix or has trailing characters counts as 1.
unsigned InventoryItem::getAmount() const
{
    requireField();
    std::string text = _itemTxt->text().value_or("");
    if (_prefix)
        text.erase(0, std::min(text.size(), _prefix->size()));
    if (_suffix) {
        // Searching for an empty suffix would match at position 0 and discard the number, so that
        // case keeps the whole text.
        std::size_t at = _suffix->empty() ? text.size() : text.find(*_suffix);
        text = at == std::string::npos ? std::string() : text.substr(0, at);
    }
    if (text.empty())
        return 1;
    char* end = nullptr;
    double n = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || n < 0)
        return 1;
    return static_cast<unsigned>(n);
}

void InventoryItem::alterAmount(int amount)
{
    requireField();
    // The sum is made in long long because unsigned arithmetic would wrap: 2 with a change of -5
    // gives -3, which is then raised to 0.
    long long next = std::max(0LL, static_cast<long long>(getAmount()) + amount);
    _itemTxt->setText(_prefix.value_or("") + std::to_string(next) + _suffix.value_or(""));
    display::Hover::fixMainCursor();
}

// Taking more than is held also ends at 0: removing 5 from 2 writes 0, which getAmount reads back
// as 0, and the item leaves the bar.
void InventoryItem::removeAmount(unsigned amount)
{
    alterAmount(-static_cast<int>(amount));
    if (getAmount() == 0)
        removeSelf();
}

void InventoryItem::animateTo(platform::Point loc)
{
    bool vertical = Inventory::vertical();
    Tween::Property axis = vertical ? Tween::Property::Y : Tween::Property::X;
    _loc = loc;
    Inventory::pushToAnimStack(*this);
    if (_drag) {
        // The picture keeps its place on the axis inside the moving item.
        platform::DisplayObject& picture = _drag->target();
        Tween::to(picture, axis, vertical ? picture.y() : picture.x(), 0.5, Tween::Ease::BackOut);
    }
    Tween::to(*this, axis, vertical ? loc.y : loc.x, 0.5, Tween::Ease::BackOut, [this] { animationFinished(); });
}

// Undoes the push made in animateTo; the two must stay paired.
void InventoryItem::animationFinished() { Inventory::popFromAnimStack(*this); }

void InventoryItem::removeSelf(display::Actor* actor)
{
    // Keeps the item alive if the base removal drops other references to it, as the code below
    // still uses its members.
    platform::Ref<InventoryItem> held(*this);
    Item::removeSelf(actor);
    if (!Inventory::isAnimated())
        return;
    Inventory::pushToAnimStack(*this);
    bool vertical = Inventory::vertical();
    // The item slides out across the bar's axis, towards larger x or y, and is detached from its
    // parent only when the tween ends.
    Tween::to(*this, vertical ? Tween::Property::X : Tween::Property::Y, vertical ? x() + height() : y() + width(),
              0.21, Tween::Ease::QuadOut, [this] {
                  // The parent may hold the last reference, so this one keeps the item valid until
                  // removeChild has returned.
                  platform::Ref<InventoryItem> self(*this);
                  Inventory::popFromAnimStack(*this);
                  if (platform::DisplayObjectContainer* p = parent())
                      p->removeChild(*this);
              });
}

void InventoryItem::setDrag(DraggableItem* customeGraphics)
{
    _drag = platform::RefPtr<DraggableItem>(customeGraphics);
}

platform::Record InventoryItem::getSavedState() const
{
    platform::Record r = Item::getSavedState();
    r["prefix"] = textValue(_prefix);
    r["suffix"] = textValue(_suffix);
    r["name"] = name();
    // getAmount throws without a field, so such items are saved with no amount.
    if (_itemTxt)
        r["amount"] = getAmount();
    return r;
}

} // namespace com::quorvane::Ventora
