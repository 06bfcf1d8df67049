#include "platform/services/Portal.h"

#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"
#include "platform/services/PortalApi.h"

#include <filesystem>

namespace platform {

Portal& Portal::current() { return Platform::current().state<Portal>(); }

Portal::Portal()
{
    std::filesystem::path app = std::filesystem::absolute(Platform::current().options().assetsDir);
    _page.url = "file://" + app.generic_string();
}

Portal::~Portal() = default;

void Portal::setPageApi(RefPtr<PortalApi> api) { _api = std::move(api); }

void Portal::callPage(std::string_view function) { record({"page", std::string(function), {}}); }

void Portal::record(PortalCall call)
{
    std::string line = "Portal " + call.service + "." + call.operation + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i)
        line += (i ? ", " : "") + call.args[i];
    trace(line + ")");
    // Moved only now, since the trace line above still reads the call.
    _calls.push_back(std::move(call));
}

} // namespace platform
