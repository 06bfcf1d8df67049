#pragma once
// A clickable thing of a room or popup screen. A click never acts by itself: the item sends its
// event, its screen relays it and the engine acts. It is clickable only while enabled, so not
// while it runs a callback animation nor while its screen is unloaded.

#include "engine/display/Actor.h"
#include "platform/display/MouseEvent.h"
#include "platform/geom/Point.h"

#include <optional>

namespace com::quorvane::Ventora {

class Item : public display::Actor {
    PLATFORM_CLASS()
public:
    static constexpr platform::Point DEFAULT_LOC{0, 0};

    explicit Item(const platform::Class* graphicsClass);
    explicit Item(const platform::Value& graphicsClass);

    /// Moves to `loc`, or to `DEFAULT_LOC` when none.
    void updateLocation(std::optional<platform::Point> loc = std::nullopt);
    /// Asks the screen to remove the item.
    void removeSelf(display::Actor* actor = nullptr) override;
    [[nodiscard]] const platform::Class* itemClass() const noexcept { return actorClass(); }

    [[nodiscard]] platform::Record getSavedState() const override;

protected:
    virtual void click(platform::MouseEvent& e);
    /// Binds the hover cursor `hover` (none for null) until the item is destroyed.
    void bindHover(const platform::Class* hover, bool alsoWhileSuspended);

private:
    void onEnabled(platform::Event& e);
    void onDisabled(platform::Event& e);
    void onDestroyed(platform::Event& e);
    void onClick(platform::MouseEvent& e);

    bool _hovered = false;
};

} // namespace com::quorvane::Ventora
