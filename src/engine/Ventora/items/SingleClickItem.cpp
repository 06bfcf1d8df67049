/*
 * Defines the runtime class of the item, with UseItem as its base.
 */
#include "engine/Ventora/items/SingleClickItem.h"

namespace com::quorvane::Ventora::items {

PLATFORM_DEFINE_CLASS(SingleClickItem, "com.quorvane.Ventora.items::SingleClickItem", UseItem::staticClass())

} // namespace com::quorvane::Ventora::items
