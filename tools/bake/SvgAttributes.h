#pragma once
// Reading SVG's presentation properties and transforms, where they may sit in `style` as well.

#include "platform/geom/Matrix.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// A property set on the element itself, the `style` declaration winning over the attribute.
std::optional<std::string> ownProperty(pugi::xml_node e, std::string_view name);
/// A property as the element inherits it from itself or its nearest ancestor.
std::optional<std::string> inheritedProperty(pugi::xml_node e, std::string_view name);
/// Takes a property off the element, from both its attribute and its style.
void removeProperty(pugi::xml_node e, std::string_view name);

bool isHidden(pugi::xml_node e);

/// The element's `transform`; throws std::invalid_argument on a malformed list.
platform::Matrix parseTransform(std::string_view text);
std::vector<double> parseNumbers(std::string_view text);
/// A length in user units; throws std::invalid_argument on other units.
double parseLength(std::string_view text);
double lengthAttribute(pugi::xml_node e, const char* name, double fallback = 0);

/// The first family of a `font-family` list, unquoted.
std::string firstFamily(std::string_view list);

std::string trim(std::string_view s);

} // namespace bake
