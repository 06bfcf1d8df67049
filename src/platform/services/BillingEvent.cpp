/*
 * Builds, copies and prints the event that both billing extensions answer with.
 */
#include "platform/services/BillingEvent.h"

namespace platform {

BillingEvent::BillingEvent(std::string_view type, std::string itemId, std::string message, int errorId)
    : Event(std::string(type)), _itemId(std::move(itemId)), _message(std::move(message)), _errorId(errorId)
{}

// The constructor takes no lists, so products and purchases are copied afterwards. A field added
// to the class must be added here too, or copies will lack it.
std::unique_ptr<Event> BillingEvent::clone() const
{
    auto copy = std::make_unique<BillingEvent>(type(), _itemId, _message, _errorId);
    copy->_products = _products;
    copy->_purchases = _purchases;
    return copy;
}

std::string BillingEvent::toString() const
{
    // Gives the scalar fields only; the product and purchase lists are left out of the text.
    return formatToString("BillingEvent", "itemId=" + quoted(_itemId) + " message=" + quoted(_message) +
                                              " errorId=" + std::to_string(_errorId));
}

} // namespace platform
