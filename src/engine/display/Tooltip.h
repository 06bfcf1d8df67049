#pragma once
// A small box with one text beside the pointer while it moves over a bound object. The text is
// a language key, translated again when the language changes, or a raw text; a keyed tooltip
// may start a voice dub named after its key. One tooltip shows at a time.

#include "engine/utils/GraphicsDesignExtension.h"

#include <string>
#include <variant>

namespace platform {
class DisplayObjectContainer;
class MouseEvent;
class Stage;
} // namespace platform

namespace com::quorvane::display {

class TextExtend;

class Tooltip : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    /// Added to the text's size to give the background's.
    static constexpr unsigned MARGINS = 5;
    /// Between the pointer and the box.
    static constexpr unsigned GAP = 10;

    /// What a bound object shows; no graphic is the default one.
    struct Record {
        std::string txt;
        const platform::Class* graphicsOverride = nullptr;
        bool rawTxt = false;
        bool dub = false;
    };

    /// `objectInSoundPackage`: an object whose package holds the dubs, false for dubs without a
    /// package, none for no dubs. May be called again.
    static void init(platform::DisplayObjectContainer& container, const platform::Class* graphics, bool rawTxt = false,
                     const platform::Value& objectInSoundPackage = {});
    [[nodiscard]] static Record createTooltip(std::string txt, const platform::Class* graphicsOverride = nullptr,
                                              bool rawTxt = false, bool dub = false);
    /// A text stands for a record of that key with the defaults. Replaces an earlier binding.
    static void bind(platform::DisplayObject& initiator, std::variant<std::string, Record> tooltip);
    static void unbind(platform::DisplayObject& initiator);
    static void stopDub();
    /// The tooltip on show, or null.
    [[nodiscard]] static Tooltip* instance();

    Tooltip(const std::string& txt, platform::DisplayObject& initiator, const platform::Class* graphicsOverride,
            bool rawTxt, bool dub);
    ~Tooltip() override;

    [[nodiscard]] platform::DisplayObject* initiator() const;
    void destroy();

private:
    void refresh();
    void place();
    void onAdded(platform::Event& e);
    void onStageMove(platform::MouseEvent& e);

    platform::RefPtr<TextExtend> _txt;
    std::string _currentTxtKey;
    platform::Weak<platform::DisplayObject> _initiator;
    platform::Weak<platform::Stage> _listenedStage;
};

} // namespace com::quorvane::display
