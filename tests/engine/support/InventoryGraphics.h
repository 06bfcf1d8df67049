/*
 * Supplies inventory item graphics by name, as sprites whose named children can be switched on or
 * off. The first request for a name registers a class, and constructing that class later draws the
 * box and adds the chosen parts. The registry is shared by the whole process, so a name keeps its
 * class from one test to the next unless something removes it.
 */
#pragma once
// Inventory item graphics made in code: a 40 by 40 box, optionally with an amount field "txt"
// showing a drawn stand-in text and a picture part "obj" that a selection drags.

#include "platform/core/Class.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <string>

namespace enginetest {

/// Registers `name` (no package, as editor graphics) once; later calls return the same class.
inline const platform::Class& invGraphic(const std::string& name, bool withTxt = true, bool withObj = false,
                                         const std::string& drawn = "?")
{
    // The look is fixed by the first call. A later call under the same name gets the existing
    // class and its other arguments are ignored, so asking for "obj" on a name first made without
    // it changes nothing; another shape needs another name.
    if (const platform::Class* c = platform::ClassRegistry::global().find(name))
        return *c;
    // Everything is captured by copy, since the function runs at each construction, long after the
    // arguments of this call are gone.
    return platform::ClassRegistry::global().add(name, &platform::Sprite::staticClass(),
                                                 [=](const platform::Class& self, const platform::Value*) {
                                                     auto sprite = platform::make<platform::Sprite>();
                                                     sprite->graphics().beginFill(0x446688);
                                                     sprite->graphics().drawRect(0, 0, 40, 40);
                                                     sprite->graphics().endFill();
                                                     if (withTxt) {
                                                         auto txt = platform::make<platform::TextField>();
                                                         txt->setName("txt");
                                                         txt->setText(drawn);
                                                         sprite->addChild(txt);
                                                     }
                                                     if (withObj) {
                                                         auto obj = platform::make<platform::Sprite>();
                                                         obj->setName("obj");
                                                         obj->graphics().beginFill(0x884422);
                                                         obj->graphics().drawRect(0, 0, 20, 20);
                                                         obj->graphics().endFill();
                                                         // A 20 by 20 part placed at 10, 10 sits in the
                                                         // middle of the 40 by 40 box, with a margin of 10 on
                                                         // each side.
                                                         obj->setX(10);
                                                         obj->setY(10);
                                                         sprite->addChild(obj);
                                                     }
                                                     platform::RefPtr<platform::Object> made(sprite);
                                                     made->setObjectClass(self);
                                                     return made;
                                                 });
}

} // namespace enginetest
