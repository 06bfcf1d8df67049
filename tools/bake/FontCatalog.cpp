/*
 * Asks fontconfig for its best match for a family and compares names, since a match comes back
 * even for a family that is not installed.
 */
#include "bake/FontCatalog.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace bake {

std::string FontCatalog::missing(const std::string& family) const
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Both substitutions have to come before the match, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string offered;
    bool found = false;
    FcChar8* name = nullptr;
    // A face can carry several family names, and any of them will do, whatever its case. The first
    // is kept for the message, as the face that would be drawn instead.
    for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0)
            found = true;
        if (i == 0)
            offered = reinterpret_cast<const char*>(name);
    }
    if (match)
        FcPatternDestroy(match);
    if (found)
        return {};
    return "font \"" + family + "\" is not installed" +
           (offered.empty() ? "" : " (it would be drawn in \"" + offered + "\")");
}

} // namespace bake
