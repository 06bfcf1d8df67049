/*
 * Layers text formats field by field: a set field wins, an empty one lets the format beneath show
 * through.
 */
#include "platform/display/TextFormat.h"

namespace platform {

TextFormat TextFormat::merged(const TextFormat& over) const
{
    TextFormat f = *this;
    auto take = [](auto& field, const auto& from) {
        if (from)
            field = from;
    };
    take(f.font, over.font);
    take(f.size, over.size);
    take(f.color, over.color);
    take(f.bold, over.bold);
    take(f.italic, over.italic);
    take(f.align, over.align);
    take(f.leading, over.leading);
    take(f.letterSpacing, over.letterSpacing);
    return f;
}

TextFormat TextFormat::complete() const
{
    // Defaults lie underneath, so set fields win and every optional ends up holding a value that
    // callers can dereference.
    TextFormat defaults{std::string(), 12.0, 0u, false, false, TextAlign::Left, 0.0, 0.0};
    return defaults.merged(*this);
}

} // namespace platform
