/*
 * Holds at most one open sheet and passes questions and taps on to it.
 */
#include "platform/services/SheetSlot.h"

#include "platform/services/SystemSheet.h"

#include <stdexcept>

namespace platform {

SheetSlot::SheetSlot() = default;

SheetSlot::~SheetSlot() { close(); }

void SheetSlot::show(const Ref<SystemSheet>& sheet)
{
    // Closing first also lets the sheet already held be shown again: it is closed, then reopened.
    close();
    _sheet = sheet;
    sheet->open();
}

void SheetSlot::close()
{
    // The local reference keeps the sheet alive until its close() returns.
    if (RefPtr<SystemSheet> sheet = std::move(_sheet))
        sheet->close();
}

std::string SheetSlot::title() const { return _sheet ? _sheet->title() : std::string(); }

std::string SheetSlot::message() const { return _sheet ? _sheet->message() : std::string(); }

void SheetSlot::press(std::string_view button, const std::string& noSheet)
{
    if (!_sheet)
        throw std::logic_error(noSheet);
    Ref<SystemSheet> pinned(*_sheet); // its action may close it and empty the slot
    pinned->press(button);
}

} // namespace platform
