#pragma once
// The one wrapper around an editor graphic: its parts by instance name, its timeline behind a
// check that it has one, a two-frame hover for clips and the base of every saved-state record.

#include "platform/core/Class.h"
#include "platform/core/Value.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::utils {

class GraphicsDesignExtension : public platform::Sprite {
    PLATFORM_CLASS()
public:
    /// The type of a graphic with frames, and of one without.
    static const platform::Class& MC();
    static const platform::Class& SPRITE();

    explicit GraphicsDesignExtension(const platform::Class* graphicsDesignClass = nullptr);
    /// For construction by class: the argument is the graphics class, or a missing value.
    explicit GraphicsDesignExtension(const platform::Value& graphicsDesignClass);

    void stop();
    void play();
    void nextFrame();
    /// Frames are numbered from 1 or named by label.
    void stopAtFrame(int frame);
    void stopAtFrame(std::string_view label);
    void playFromFrame(int frame);
    void playFromFrame(std::string_view label);
    [[nodiscard]] unsigned currentFrame() const;
    [[nodiscard]] unsigned totalFrames() const;

    /// The graphic itself, or null when no class was given.
    [[nodiscard]] platform::Sprite* raw() const noexcept { return _graphic.get(); }
    [[nodiscard]] bool isMC() const noexcept { return _type == &MC(); }
    [[nodiscard]] const platform::Class* graphicsDesignClass() const noexcept { return _class; }
    [[nodiscard]] GraphicsDesignExtension& topThis() noexcept { return *this; }

    [[nodiscard]] bool innerExist(std::string_view name) const;
    /// The graphic's first-level part of that instance name. A forced button behaviour makes a
    /// sprite part take clicks as a whole (or gives its inner parts their input back).
    platform::DisplayObject* getInner(std::string_view name, bool weakCheck = false,
                                      std::optional<bool> forceButtonBehaviour = std::nullopt);

    /// Frame 1 at rest, frame 2 under the pointer; one callback serves every hovered clip.
    void createHover(platform::MovieClip& obj, std::function<void()> hoverUpdateFunc = {});
    void removeHover(platform::MovieClip& obj);

    /// Sets the graphic's flag too, so that a disabled wrapper is not hit through its graphic.
    void setMouseEnabled(bool enabled);

    [[nodiscard]] int32_t zIndex() const noexcept { return _zIndex; }
    void setZIndex(int32_t z) noexcept { _zIndex = z; }

    [[nodiscard]] virtual platform::Record getSavedState() const;
    virtual void loadSavedState(const platform::Record& data);

private:
    platform::MovieClip& clip(std::string_view operation) const;
    void onHoverOver(platform::MouseEvent& e);
    void onHoverOut(platform::MouseEvent& e);
    void rest(platform::MovieClip& obj);

    const platform::Class* _class;
    const platform::Class* _type;
    platform::RefPtr<platform::Sprite> _graphic;
    std::function<void()> _hoverUpdate;
    int32_t _zIndex = -1;
};

} // namespace com::quorvane::utils
