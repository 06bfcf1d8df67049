/*
 * Moves a named group of parts out of a room's graphic into a display object of its own, which
 * stays hidden until the first data arrives. An update sets the parts by name, keeps the data for
 * the saved state, shows the mirror and places it one level above its item, with the player actors
 * raised afterwards. Room and item are held weakly, so they are tested before use; the item's
 * class is kept too, to find a successor once the item is gone. Taking the mirror down hides the
 * group and puts it back into the room.
 */
#include "engine/Ventora/PopupMirror.h"

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/display/Actor.h"
#include "engine/utils/Utils.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>
#include <string>

namespace com::quorvane::Ventora {

using platform::Value;

const platform::Class& PopupMirror::staticClass()
{
    // Made by its room for a popup class and an item, never by class alone.
    static const platform::Class c("com.quorvane.Ventora::PopupMirror", &GraphicsDesignExtension::staticClass());
    return c;
}

namespace {

// Lives in the current platform's state, so mirrors running on one platform share a single list.
struct MirrorState {
    std::vector<const platform::Class*> playerClasses;
};

MirrorState& state() { return platform::Platform::current().state<MirrorState>(); }

std::string classText(const platform::Class* c) { return c ? c->textForm() : std::string("null"); }

InteractiveScreen& roomOf(display::Actor& item)
{
    auto* room = dynamic_cast<InteractiveScreen*>(item.parent());
    if (!room)
        throw std::logic_error("A popup mirror needs its item " + item.toString() + " to be in a room");
    return *room;
}

// Tries getInner first, then the room's direct children. A match that is no container counts as no
// match, because updateMirror has to look up parts inside it.
platform::Ref<platform::DisplayObjectContainer> takeGraphic(InteractiveScreen& room, const platform::Class& popupClass)
{
    std::string name = utils::Utils::classRawName(Value(popupClass));
    platform::DisplayObject* found = room.getInner(name, true, false);
    if (!found)
        found = room.getChildByName(name);
    auto* group = dynamic_cast<platform::DisplayObjectContainer*>(found);
    if (!group) {
        const platform::Class* screen = room.screenClass() ? room.screenClass() : &room.objectClass();
        throw std::logic_error("No mirror graphics named '" + name + "' in " + screen->textForm() +
                               "; export the room's graphics again with the mirror of that popup");
    }
    return platform::Ref<platform::DisplayObjectContainer>(*group);
}

} // namespace

// popupClass must not be null, as it is dereferenced to find the graphic. The lookups run before
// anything is moved, so a throw here leaves the room's graphic as it was.
PopupMirror::PopupMirror(const platform::Class* popupClass, display::Actor& item)
    : _mirror(takeGraphic(roomOf(item), *popupClass)), _popupClass(popupClass), _item(&item),
      _itemClass(item.actorClass()), _room(&roomOf(item))
{
    _mirror->setVisible(true);
    _mirror->setMouseEnabled(false);
    _mirror->setMouseChildren(false);
    if (auto* sprite = dynamic_cast<platform::Sprite*>(_mirror.operator->()))
        sprite->setButtonMode(false);
    addChild(*_mirror);
    GraphicsDesignExtension::setMouseEnabled(false);
    setMouseChildren(false);
    // The group was made visible above; from here on the mirror's own flag decides, and
    // updateMirror turns it on.
    setVisible(false);
}

PopupMirror::~PopupMirror() = default;

void PopupMirror::setPlayerClasses(std::vector<const platform::Class*> actorClasses)
{
    state().playerClasses = std::move(actorClasses);
}

InteractiveScreen* PopupMirror::_parent() const { return _room.get(); }

display::Actor* PopupMirror::item() const { return _item.get(); }

void PopupMirror::updateMirror(const platform::Record& mirrorData)
{
    for (const auto& [name, value] : mirrorData.fields) {
        platform::DisplayObject* child = _mirror->getChildByName(name);
        if (auto* clip = dynamic_cast<platform::MovieClip*>(child)) {
            // A number is cut to a whole frame, so 2.9 shows frame 2.
            if (clip->totalFrames() > 1) {
                if (value.isString())
                    clip->gotoAndStop(value.asString());
                else
                    clip->gotoAndStop(static_cast<int>(value.asNumber()));
            } else {
                clip->setRotation(value.asNumber());
            }
        } else if (auto* field = dynamic_cast<platform::TextField*>(child)) {
            field->setText(value.toText());
        }
    }
    _lastData = mirrorData;
    setVisible(true);
    bumpMirrorAboveItem();
}

void PopupMirror::bumpMirrorAboveItem()
{
    InteractiveScreen* room = _room.get();
    if (!room)
        return;
    // Having no parent is fine, since the mirror is then being placed for the first time.
    if (parent() && parent() != room)
        throw std::logic_error("Mirror '" + classText(_popupClass) +
                               "' has a different parent than it's attached item: '" + classText(_itemClass) + "'");
    // Keeps the mirror alive while it has no parent, as the room may hold the last reference.
    platform::Ref<PopupMirror> pin(*this);
    // Taken out first so that the item's index is read without the mirror. With the mirror at 2
    // and the item at 4, the item drops to 3 and the mirror goes in at 4, directly above it.
    if (parent() == room)
        room->removeChild(*this);
    // The item, or the plain actor that a used item became.
    platform::DisplayObject* below = _item.get();
    if (!below || below->parent() != room)
        below = room->getActor(_itemClass);
    if (below && below->parent() == room)
        room->addChildAt(*this, room->getChildIndex(*below) + 1);
    else
        room->addChild(*this);
    // Raised after the mirror is in place; doing it earlier could leave the mirror above a player.
    for (const platform::Class* player : state().playerClasses)
        if (display::Actor* actor = room->getActor(player))
            room->bumpDepth(*actor);
}

void PopupMirror::destroy()
{
    _mirror->setVisible(false);
    InteractiveScreen* room = _room.get();
    if (platform::Sprite* graphic = room ? room->raw() : nullptr)
        graphic->addChild(*_mirror);
    else if (room)
        room->addChild(*_mirror);
}

platform::Record PopupMirror::getSavedState() const
{
    platform::Record r = GraphicsDesignExtension::getSavedState();
    r["item"] = classText(_itemClass);
    // Left out until the first update, so that a restore does not show a mirror that was still
    // hidden.
    if (_lastData)
        r["data"] = Value(*_lastData);
    return r;
}

void PopupMirror::loadSavedState(const platform::Record& data)
{
    GraphicsDesignExtension::loadSavedState(data);
    // Comes after the base restore, so that the placement above the item is the last one made.
    if (const Value* last = data.find("data"); last && last->isRecord())
        updateMirror(last->asRecord());
}

} // namespace com::quorvane::Ventora
