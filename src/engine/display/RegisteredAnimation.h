#pragma once
// An actor animation whose callback is a stored reference, kept so that it can be saved and
// replayed: `anim` holds `playAnim`'s arguments in their order.

#include "engine/display/LockSettings.h"
#include "engine/utils/FunctionReference.h"
#include "platform/core/Class.h"
#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>

namespace com::quorvane::display {

struct RegisteredAnimation {
    struct Arguments {
        platform::Value anim;
        platform::RefPtr<utils::FunctionReference> func;
        std::optional<LockSettings> deEngine;
        bool enabled = true;
        std::shared_ptr<const platform::Event> postAnimEvent;
    };

    const platform::Class* actorClass = nullptr;
    Arguments anim;
};

} // namespace com::quorvane::display
