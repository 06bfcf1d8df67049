#pragma once
// A link of the application's choice that a splash opens in place of the sponsor's.

#include <string>

namespace com::quorvane::display {

struct SplashLink {
    std::string link;
    std::string name;
    std::string group;
};

} // namespace com::quorvane::display
