#pragma once
// One full picture of the game with its own behaviour. It takes its design size at its first
// load, announces that load once with "screen_create", and asks its view for the input lock
// and for calls into other screens.

#include "engine/display/ReorderList.h"
#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/geom/Point.h"

#include <optional>
#include <string_view>
#include <vector>

namespace com::quorvane::display {

class Screen : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    explicit Screen(const platform::Class* graphicsClass = nullptr);
    explicit Screen(const platform::Value& graphicsClass);

    [[nodiscard]] const std::optional<platform::Point>& originalSize() const noexcept { return _originalSize; }

    virtual void addListeners() {}
    virtual void removeListeners() {}
    virtual void destroy(bool dontDispatch = false) { (void)dontDispatch; }

    /// Asks the view that shows this screen to call a public method of the screen of that class.
    /// `overrideGraphics`: the graphic the target screen was loaded with, if any.
    void invokeAnotherScreen(const platform::Class& screen, std::string_view func, platform::Array args = {},
                             const platform::Class* overrideGraphics = nullptr);

    [[nodiscard]] const platform::Class* screenClass() const noexcept { return _screenClass; }
    void setScreenClass(const platform::Class* c) noexcept { _screenClass = c; }
    [[nodiscard]] virtual bool isPopup() const { return _isPopup; }
    virtual void setIsPopup(bool on) { _isPopup = on; }

protected:
    void forceOriginalSize(platform::Point size) { _originalSize = size; }
    void disableEngine(bool useHandCursor = false);
    void enableEngine();
    virtual void bubbleEvent(platform::Event& e);
    /// Calls a public method of the main screen at once: how a popup reports to its room.
    platform::Value invokeCurrentScreen(std::string_view func, platform::Array args = {});
    /// Moves wrappers to their remembered `zIndex` on the next turn.
    void zIndexReorder(std::initializer_list<ReorderList> lists);

private:
    void onFirstLoad(platform::Event& e);
    void reorder(const std::vector<platform::Weak<utils::GraphicsDesignExtension>>& wrappers);

    std::optional<platform::Point> _originalSize;
    const platform::Class* _screenClass = nullptr;
    bool _isPopup = false;
};

} // namespace com::quorvane::display
