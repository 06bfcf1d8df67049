#pragma once
// An animation to play on a screen: a frame of a registered actor with its completion
// callback, a sound played first, or a bare callback. Events carry it as their pre-animation.

#include "engine/display/LockSettings.h"
#include "engine/utils/Callback.h"
#include "platform/core/Class.h"
#include "platform/core/Value.h"

#include <optional>

namespace com::quorvane::display {

struct AnimObject {
    const platform::Class* actorClass = nullptr;
    /// A frame number from 1, a label, or missing.
    platform::Value anim = 1;
    utils::Callback func;
    const platform::Class* sound = nullptr;
    std::optional<LockSettings> deEngine;

    /// The record form {actorClass, anim, func, sound, deEngine}; a function must be stored first.
    [[nodiscard]] platform::Value toValue() const;
    /// Reads the record form; classes may also be given by name.
    static AnimObject fromValue(const platform::Value& value);
};

/// The record form {disable, enable}.
platform::Value lockSettingsValue(const std::optional<LockSettings>& settings);
std::optional<LockSettings> lockSettingsFromValue(const platform::Value& value);

} // namespace com::quorvane::display
