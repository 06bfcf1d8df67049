#pragma once
// Where the game's file was loaded from, as a web portal's page would tell it.

#include <map>
#include <string>

namespace platform {

struct PortalPage {
    /// The address of the game's own file.
    std::string url;
    /// The address of the file that loaded the game's file, when another one did.
    std::string parentUrl;
    /// The page's parameters, by name.
    std::map<std::string, std::string, std::less<>> parameters;
};

} // namespace platform
