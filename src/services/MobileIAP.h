#pragma once
// The store service: product details, purchases and consumption over the phone's billing, with
// the list of items the player owns. Every answer is the typed IAPEvent and then "complete" or
// "error" on the instance; where no store is available the failure comes at once, inside the call.

#include "engine/utils/StaticEvents.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com::quorvane::utils {

/// Listener registrations before `init` are ignored.
class MobileIAP : public StaticEvents<MobileIAP> {
public:
    MobileIAP() = delete;

    /// Starts the service once; later calls do nothing. `androidKey` is the app's billing public
    /// key; `productIds` are loaded at once on iOS.
    static void init(std::string_view androidKey = {}, const std::vector<std::string>& productIds = {});

    static void loadProductsDetails(const std::vector<std::string>& productIds);
    /// With `forceConsume`, an item that the Android store still counts as owned is consumed and
    /// bought again.
    static void buyItem(std::string_view id, bool forceConsume = false);
    static void consumeItem(std::string_view id);
    /// The id when the player owns it; none when not, when forced to own nothing, or before `init`.
    [[nodiscard]] static std::optional<std::string> getItem(std::string_view id);
    [[nodiscard]] static bool hasItems();
    /// From now on for the whole run, the player is treated as owning nothing.
    static void enableForceNoItems();
    /// Reloads the owned items from the store; false when there is no store to ask.
    static bool loadItems();
    /// Restores earlier purchases; false without the iOS store.
    static bool iosRestore();
    /// Consumes every owned item, one after another; the first failure ends the run.
    static void consumeAll(platform::Event* e = nullptr);
    /// Sends `e` when given, then the generic "error".
    static void onFailure(platform::Event* e = nullptr);

    /// The dispatcher of the answers; null before `init`.
    [[nodiscard]] static platform::EventDispatcher* instance() { return dispatcher(); }
    [[nodiscard]] static platform::Value getSavedState();
    static void loadSavedState(const platform::Value& data);

private:
    friend StaticEvents<MobileIAP>;
    [[nodiscard]] static platform::EventDispatcher* dispatcher();
};

} // namespace com::quorvane::utils
