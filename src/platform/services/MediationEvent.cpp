/*
 * Builds the event, clones it with its type and data intact, and prints the data in quotes.
 */
#include "platform/services/MediationEvent.h"

namespace platform {

MediationEvent::MediationEvent(std::string_view type, std::string data)
    : Event(std::string(type)), _data(std::move(data))
{}

std::unique_ptr<Event> MediationEvent::clone() const { return std::make_unique<MediationEvent>(type(), _data); }

std::string MediationEvent::toString() const { return formatToString("MediationEvent", "data=" + quoted(_data)); }

} // namespace platform
