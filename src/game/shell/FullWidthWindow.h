#pragma once
// A confirm window that stands alone on the stage, so it fits itself to the device width.

#include "game/shell/ResetWindow.h"

namespace Runequay {

class FullWidthWindow : public ResetWindow {
    PLATFORM_CLASS()
public:
    explicit FullWidthWindow(std::string txt);

private:
    void onAdded(platform::Event& e);
    void onDestroy(platform::Event& e);
};

} // namespace Runequay
