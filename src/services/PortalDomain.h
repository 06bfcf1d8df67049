#pragma once
// The rules of one web portal, recognised by the host of the page that holds the game.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace com::quorvane::utils {

struct PortalDomain {
    /// Compared with the page's domain: its host without the first label when it has more than two.
    std::vector<std::string> base;
    /// Compared with the page's whole host.
    std::vector<std::string> full;
    /// Outside ad networks kept off the portal: true all of them, false none, else by name.
    std::variant<bool, std::string, std::vector<std::string>> adsExclude = false;
    std::optional<bool> stats;
    std::optional<bool> links;
    std::optional<bool> devLinks;
    std::optional<bool> autoscore;
    /// An API id that replaces the configured one on this portal.
    std::optional<int> api;
};

} // namespace com::quorvane::utils
