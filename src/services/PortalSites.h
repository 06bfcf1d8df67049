#pragma once
// What `isOn` of VersionController accepts: one host, a portal's table, or a list of hosts.

#include "services/PortalDomain.h"

#include <string>
#include <variant>
#include <vector>

namespace com::quorvane::utils {

class PortalSites {
public:
    PortalSites(std::string host) : _sites(std::move(host)) {}
    PortalSites(const char* host) : _sites(std::string(host)) {}
    PortalSites(const PortalDomain& table) : _sites(&table) {}
    PortalSites(std::vector<std::string> hosts) : _sites(std::move(hosts)) {}

    [[nodiscard]] const std::variant<std::string, const PortalDomain*, std::vector<std::string>>& sites() const noexcept
    {
        return _sites;
    }

private:
    std::variant<std::string, const PortalDomain*, std::vector<std::string>> _sites;
};

/// A sponsor link for the given sites.
struct SponsorLinkRef {
    PortalSites site;
    std::string link;
};

/// The sponsor logo's frame for the given sites.
struct LogoRef {
    PortalSites site;
    unsigned frame = 1;
};

} // namespace com::quorvane::utils
