/*
 * Builds, clones and prints the item event. Both items are stored as plain object references and
 * cast back to Item on access, which works here because Item.h supplies the full type. Clones
 * share these items with the source.
 */
#include "engine/Ventora/events/ItemEvent.h"

#include "engine/Ventora/Item.h"
#include "engine/display/events/EventText.h"

namespace com::quorvane::Ventora::events {

using display::events::fieldText;

ItemEvent::ItemEvent(std::string_view type, const platform::Class* itemClass, Item* postItem, Item* item,
                     platform::Value postClass, std::string name, bool center, bool usePopupClass,
                     platform::Value preAnim, bool bubbles, bool cancelable)
    : PreAnimEvent(type, std::move(preAnim), bubbles, cancelable), _itemClass(itemClass), _postItem(postItem),
      _item(item), _postClass(std::move(postClass)), _name(std::move(name)), _center(center),
      _usePopupClass(usePopupClass)
{}

// The downcast holds because the constructor, the one place that fills the field, accepts only an
// Item pointer; null stays null.
Item* ItemEvent::postItem() const noexcept { return static_cast<Item*>(_postItem.get()); }

Item* ItemEvent::item() const noexcept { return static_cast<Item*>(_item.get()); }

std::unique_ptr<platform::Event> ItemEvent::clone() const
{
    // preAnim is kept by the base class and so read through its accessor; it follows usePopupClass
    // here, though the base constructor takes it second.
    return std::make_unique<ItemEvent>(type(), _itemClass, postItem(), item(), _postClass, _name, _center,
                                       _usePopupClass, preAnim(), bubbles(), cancelable());
}

std::string ItemEvent::toString() const
{
    // An empty name prints as name=null, since empty means that none was given.
    return formatToString("ItemEvent",
                          "itemClass=" + fieldText(_itemClass) + " postItem=" + fieldText(_postItem.get()) +
                              " item=" + fieldText(_item.get()) + " postClass=" + fieldText(_postClass) +
                              " name=" + (_name.empty() ? std::string("null") : fieldText(platform::Value(_name))) +
                              " center=" + fieldText(_center) + " usePopupClass=" + fieldText(_usePopupClass) +
                              " preAnim=" + fieldText(preAnim()));
}

} // namespace com::quorvane::Ventora::events
