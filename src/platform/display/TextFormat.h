#pragma once
// How text looks. Fields left empty leave the format they are applied over unchanged.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class TextAlign : uint8_t { Left, Center, Right };

struct TextFormat {
    /// A family name ("Quicksand"); an empty name is the text engine's default face.
    std::optional<std::string> font;
    std::optional<double> size;
    /// 0xRRGGBB.
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<TextAlign> align;
    /// Extra space between lines.
    std::optional<double> leading;
    /// Extra space after each character.
    std::optional<double> letterSpacing;

    bool operator==(const TextFormat&) const = default;

    /// This format with the fields that `over` sets taken from it.
    [[nodiscard]] TextFormat merged(const TextFormat& over) const;
    /// This format with every empty field given its default (12 px, black, left, ...).
    [[nodiscard]] TextFormat complete() const;
};

} // namespace platform
