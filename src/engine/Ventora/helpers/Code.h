#pragma once
// Coder settings: the key entries of a keypad or wheel lock with the accepted solutions, five
// standard mappings, and the settings registered by popup class for the whole run.

#include "engine/utils/SoundKey.h"
#include "platform/core/Class.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace com::quorvane::Ventora::helpers {

class Code {
public:
    using Mapping = std::vector<std::string>;
    /// One accepted solution, or several in the order they are tried.
    using Solution = std::variant<std::string, std::vector<std::string>>;
    /// Key sounds: none, one for every key, or one per entry (a wheel lock: per wheel index).
    using Sounds = std::variant<std::monostate, utils::SoundKey, std::map<std::string, utils::SoundKey>>;

    /// The mapping "false": no key buttons, the player types into the display field.
    struct TypedInput {};

    struct Settings {
        /// Empty in typed-input mode.
        std::optional<Mapping> btnsMapping;
        Solution solution;

        [[nodiscard]] bool typedInput() const noexcept { return !btnsMapping; }
    };

    static const Mapping DEFAULT_MAPPING;
    static const Mapping NO_ZERO;
    static const Mapping PIN_BASE;
    static const Mapping PIN;
    static const Mapping LETTERS;

    /// No mapping gives DEFAULT_MAPPING.
    static Settings createCoderSettings(std::optional<Mapping> btnsMapping, Solution solution);
    static Settings createCoderSettings(TypedInput, Solution solution);

    /// Registers a random solution of `digitsNum` entries drawn from the mapping, after `codePrefix`;
    /// a second call for the same class replaces the first.
    static void createFor(const platform::Class& screenClass, unsigned digitsNum = 4,
                          std::optional<Mapping> btnsMapping = std::nullopt, const std::string& codePrefix = {});
    /// Null when the class has none; throws when nothing was ever registered.
    [[nodiscard]] static const Settings* getFor(const platform::Class& screenClass);
    /// The solution of the class's settings (the first one of a list).
    [[nodiscard]] static std::optional<std::string> getCode(const platform::Class& screenClass);

    /// The accepted solutions as a list.
    [[nodiscard]] static std::vector<std::string> solutions(const Solution& solution);
    /// The settings given, else those registered for `screenClass`; throws the coder's error when none.
    [[nodiscard]] static Settings settingsFor(const std::optional<Settings>& override,
                                              const platform::Class& screenClass);
};

} // namespace com::quorvane::Ventora::helpers
