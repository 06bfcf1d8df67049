#pragma once
// The one system sheet that a simulated service shows at a time. Showing another closes the one
// before, and the slot's end closes what it holds, so no sheet outlives the service that answers it.

#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace platform {

class SystemSheet;

class SheetSlot {
public:
    SheetSlot();
    ~SheetSlot();
    SheetSlot(const SheetSlot&) = delete;
    SheetSlot& operator=(const SheetSlot&) = delete;

    /// Closes the sheet shown and shows this one.
    void show(const Ref<SystemSheet>& sheet);
    void close();

    [[nodiscard]] bool isOpen() const noexcept { return static_cast<bool>(_sheet); }
    /// The sheet shown, or null.
    [[nodiscard]] SystemSheet* get() const noexcept { return _sheet.get(); }
    /// What the sheet shown says; empty when none is.
    [[nodiscard]] std::string title() const;
    [[nodiscard]] std::string message() const;

    /// Taps a button of the sheet shown; throws std::logic_error saying `noSheet` when none is.
    void press(std::string_view button, const std::string& noSheet);

private:
    RefPtr<SystemSheet> _sheet;
};

} // namespace platform
