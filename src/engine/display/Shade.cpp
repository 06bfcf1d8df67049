#include "engine/display/Shade.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Platform.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace com::quorvane::display {

PLATFORM_DEFINE_CLASS(Shade, "com.quorvane.display::Shade", platform::Shape::staticClass())

namespace {

struct Shaded {
    // The object is held so that its address cannot be reused by another while it has a record.
    platform::Ref<platform::DisplayObject> object;
    platform::Ref<Shade> shade;
};

struct ShadeState {
    std::map<const platform::DisplayObject*, Shaded> shades;
};

} // namespace

Shade::Shade(const platform::DisplayObject& object, uint32_t color, double margin)
{
    graphics().beginFill(color, 1);
    graphics().drawRect(-margin, -margin, object.width() + 2 * margin, object.height() + 2 * margin);
    graphics().endFill();
    setX(object.x());
    setY(object.y());
}

void Shade::create(platform::DisplayObject& object, uint32_t color, double margin)
{
    platform::DisplayObjectContainer* parent = object.parent();
    if (!parent)
        throw std::logic_error("Shade: " + object.toString() + " has no parent to be shaded in");
    auto shade = platform::make<Shade>(object, color, margin);
    parent->addChild(*shade);
    auto& shades = platform::Platform::current().state<ShadeState>().shades;
    shades.insert_or_assign(&object, Shaded{object, shade});
}

void Shade::remove(platform::DisplayObject& object)
{
    // Not `stateIfAny`: it looks under a key of its own and never finds what `state` made.
    auto& shades = platform::Platform::current().state<ShadeState>().shades;
    auto found = shades.find(&object);
    if (found == shades.end())
        return;
    platform::Ref<Shade> shade = found->second.shade;
    shades.erase(found);
    if (auto* parent = shade->parent())
        parent->removeChild(*shade);
}

} // namespace com::quorvane::display
