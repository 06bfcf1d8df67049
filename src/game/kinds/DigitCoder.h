#pragma once
// The digit coder of the printworks: four keys enter the digits 0 to 3, and the coder accepts as
// soon as the last four digits pressed spell its code, whatever came before. It then closes and
// calls the room's `solvedB`; a wrong entry gives no sign.

#include "engine/Ventora/helpers/CoderNew.h"

namespace com::quorvane::Ventora::events {
class HelperEvent;
}

namespace Runequay {

class DigitCoder : public com::quorvane::Ventora::helpers::CoderNew {
    PLATFORM_CLASS()
public:
    /// `code`: four digits of "0" to "3".
    DigitCoder(const platform::Class* graphicsClass, std::string code);

private:
    void onCreate(com::quorvane::display::events::ScreenEvent& e);
    void onDone(com::quorvane::Ventora::events::HelperEvent& e);
    void onDestroy(com::quorvane::display::events::EngineEvent& e);
};

} // namespace Runequay
