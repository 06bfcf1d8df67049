#pragma once
// A clickable language chooser: a drawn clip with one frame per language. It shows the frame of
// the installed table and at each click moves on to the next frame, installs that frame's
// language and tells its listeners which one was chosen.

#include "engine/utils/GraphicsDesignExtension.h"

#include <map>
#include <string>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::lexora {

class LangSwitcher : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    /// The arguments of `setLang` for one frame, with its defaults.
    struct Choice {
        const platform::Class* lang = nullptr;
        bool deviceFont = true;
        unsigned dialogsSlice = 50;
        std::string direction = "ltr";
        std::string font = "EnSpoiler Regular";
    };
    /// By frame, counted from 1; every frame has an entry.
    using Choices = std::map<unsigned, Choice>;

    LangSwitcher(const platform::Class* graphicsClass, Choices choices);

    [[nodiscard]] static Choice createChoice(const platform::Class* lang, bool deviceFont = true,
                                             unsigned dialogsSlice = 50, std::string direction = "ltr",
                                             std::string font = "EnSpoiler Regular");
    /// Puts the chooser above its siblings; nothing without one on the display list.
    static void bumpDepth();
    /// The chooser made last, until its `destroy`.
    [[nodiscard]] static LangSwitcher* instance();

    /// Stops taking clicks; the owner takes the graphic off the display list.
    void destroy();

private:
    void onClick(platform::MouseEvent& e);

    Choices _choices;
};

} // namespace com::quorvane::lexora
