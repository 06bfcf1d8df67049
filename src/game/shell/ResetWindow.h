#pragma once
// The confirm window before an irreversible step; its question comes from the language table.

#include "engine/display/ResetWindowBase.h"

#include <string>

namespace Runequay {

class ResetWindow : public com::quorvane::display::ResetWindowBase {
    PLATFORM_CLASS()
public:
    explicit ResetWindow(std::string txt = "beforereset");

    [[nodiscard]] const std::string& textKey() const noexcept { return _txt; }

private:
    void updateText();
    void onDestroy(platform::Event& e);

    std::string _txt;
};

} // namespace Runequay
