#pragma once
// The screens drawn by FinalScreen_GD over the menu's background: a message, a close button, an
// offer of another game and this game's rating page. The final screen and the more-games panel
// differ only in their texts and in what the close button does.

#include "engine/display/SettingsScreen.h"

#include <string_view>

namespace platform {
class MouseEvent;
}

namespace Runequay {

class FinalScreenBase : public com::quorvane::display::SettingsScreen {
    PLATFORM_CLASS()
public:
    struct Texts {
        /// The language keys of "finaltxt" and of the close button's "restartgametxt".
        std::string_view message, close;
        /// How far "finaltxt" moves down from where the graphic has it.
        double messageDrop = 0;
    };

    void destroy(bool dontDispatch = false) override;

protected:
    explicit FinalScreenBase(Texts texts);

    /// Puts in the background picture.
    void addBackground();
    /// Takes the buttons, wraps the offer in the feed's link button and writes the texts.
    void build();
    virtual void closeClicked() = 0;
    /// Before the click is handled.
    virtual void clickSound() {}

private:
    void onClick(platform::MouseEvent& e);
    void onAdded(platform::Event& e);
    void onRemoved(platform::Event& e);
    void updateLanguage();

    Texts _texts;
    platform::RefPtr<platform::DisplayObject> _closebtn;
    platform::RefPtr<platform::DisplayObject> _offerbtn;
    platform::RefPtr<platform::DisplayObject> _ratebtn;
    bool _built = false;
    bool _languageBound = false;
};

} // namespace Runequay
