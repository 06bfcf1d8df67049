#pragma once
// The small picture in a room of what a popup shows close up: a group of parts drawn in the
// room's graphic, named after the popup, that takes the popup's state each time it closes and
// then shows just above the room item it belongs to.

#include "engine/utils/GraphicsDesignExtension.h"

#include <vector>

namespace com::quorvane::display {
class Actor;
}

namespace com::quorvane::Ventora {

class InteractiveScreen;

class PopupMirror : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    /// Takes the part of the item's room named after the popup class; throws when there is none.
    PopupMirror(const platform::Class* popupClass, display::Actor& item);
    ~PopupMirror() override;

    /// Actors of these classes stay above every mirror.
    static void setPlayerClasses(std::vector<const platform::Class*> actorClasses);

    /// Members name parts: a frame for a clip of many frames, degrees for a clip of one, a text
    /// for a field. Unknown names are skipped.
    void updateMirror(const platform::Record& mirrorData);
    void bumpMirrorAboveItem();
    /// Gives the part back to the room's graphic, hidden.
    void destroy();

    /// The room the mirror was made in, also while its items are being taken down.
    [[nodiscard]] InteractiveScreen* _parent() const;
    [[nodiscard]] const platform::Class* popupClass() const noexcept { return _popupClass; }
    [[nodiscard]] display::Actor* item() const;

    [[nodiscard]] platform::Record getSavedState() const override;
    /// Applies the depth and, for a mirror that had been updated, its last data again.
    void loadSavedState(const platform::Record& data) override;

private:
    platform::Ref<platform::DisplayObjectContainer> _mirror;
    const platform::Class* _popupClass;
    platform::Weak<display::Actor> _item;
    const platform::Class* _itemClass;
    platform::Weak<InteractiveScreen> _room;
    std::optional<platform::Record> _lastData;
};

} // namespace com::quorvane::Ventora
