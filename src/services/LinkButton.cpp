/*
 * Makes a sprite act as a link whose address is looked up at each click rather than at
 * construction, so a value that arrives later is still used.
 */
#include "services/LinkButton.h"

#include "platform/core/Trace.h"
#include "platform/display/MouseEvent.h"
#include "services/Tandrel.h"
#include "services/VersionController.h"

namespace com::quorvane::utils {

LinkButton::LinkButton(std::string key) : _key(std::move(key))
{
    setButtonMode(true);
    addEventListener(platform::MouseEvent::CLICK, this, &LinkButton::onClick);
}

LinkButton::~LinkButton() = default;

void LinkButton::onClick(platform::MouseEvent&)
{
    std::optional<std::string> value = Tandrel::getValue(_key);
    platform::trace("Tandrel link: " + _key + " -> " + value.value_or("null"));
    // A missing value goes on as an empty string, though the trace shows it as null.
    VersionController::sponsorLink(_key, value.value_or(""));
}

} // namespace com::quorvane::utils
