/*
 * Gives phones one shared record of whether they are connected, which starts from the run's
 * offline option and is changed afterwards only by `setConnected`.
 */
#include "platform/services/NetworkInfo.h"

#include "platform/device/Device.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>

namespace platform {

bool NetworkInfo::isSupported() { return Platform::current().device().isPhone(); }

NetworkInfo& NetworkInfo::networkInfo()
{
    if (!isSupported())
        throw std::logic_error("This device has no network information");
    return Platform::current().state<NetworkInfo>();
}

NetworkInfo::NetworkInfo() : _connected(!Platform::current().options().offline) {}

} // namespace platform
