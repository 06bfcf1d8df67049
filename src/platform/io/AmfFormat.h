#pragma once
// The markers and limits of the AMF 3 encoding, shared by its reader and writer.

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class AmfMarker : uint8_t {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUint = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};

/// What an object says of its class: its alias (empty for a plain record), its sealed member
/// names, and whether more members follow by name or the class writes its own data. Sent once,
/// then referred to by index.
struct AmfTraits {
    std::string className;
    std::vector<std::string> sealed;
    bool dynamic = false;
    bool externalisable = false;
    auto operator<=>(const AmfTraits&) const = default; // NOLINT(modernize-use-nullptr): a false alarm on <=>
};

/// Integers in this range travel as 29-bit integers; every other number as a double.
inline constexpr int32_t amfMinInteger = -(1 << 28);
inline constexpr int32_t amfMaxInteger = (1 << 28) - 1;
/// The largest variable-length unsigned value, and the largest count or index it carries after its flag bit.
inline constexpr uint32_t amfMaxU29 = (1u << 29) - 1;
inline constexpr uint32_t amfMaxLength = (1u << 28) - 1;
/// Arrays, objects and externalised objects nest at most this deep, both ways.
inline constexpr int amfMaxDepth = 256;

} // namespace platform
