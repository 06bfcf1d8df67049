#pragma once

#include "bake/Source.h"

namespace bake {

/// Refuses any `data-` attribute that is not one of our marks, and any mark in the wrong place.
void checkMarks(const Source& source);

bool isClass(pugi::xml_node e);
bool isPicture(pugi::xml_node e);
bool isFrame(pugi::xml_node e);

} // namespace bake
