#pragma once
// The popup over the opened door: it names the solved level and offers a video for diamonds.
// Closing it, by its button or after a rewarded video, lets the registry enter the next level.

#include "engine/Ventora/PopupExtension.h"

namespace platform {
class MouseEvent;
}

namespace Runequay {

class WinLevel : public com::quorvane::Ventora::PopupExtension {
    PLATFORM_CLASS()
public:
    /// After a rewarded video the popup stays this long when the map shows next.
    static constexpr unsigned MAP_DELAY_MS = 3000;

    WinLevel();

    /// The solved level's displayed number.
    void update(unsigned num);
    /// The watch button, once the popup was first shown; else null.
    [[nodiscard]] platform::DisplayObject* watch() const noexcept { return _watch.get(); }

private:
    void onCreate(platform::Event& e);
    void onLoaded(platform::Event& e);
    void onUnloaded(platform::Event& e);
    void onWatch(platform::MouseEvent& e);
    void onComplete(platform::Event& e);
    void onError(platform::Event& e);
    void onDestroy(platform::Event& e);
    void stopListeningToAd();
    void setButtons(bool on);

    platform::RefPtr<platform::DisplayObject> _watch;
};

} // namespace Runequay
