// The save file's reader on any bytes: raw DEFLATE, then one AMF 3 value without cycles. Damage may only ever
// be reported as a decode error; anything else (a crash, another exception) is a fault.

#include "platform/io/AmfReader.h"
#include "platform/io/DecodeError.h"
#include "platform/io/Deflate.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    try {
        (void)platform::AmfReader::decodeTree(platform::inflateRaw(bytes));
    } catch (const platform::DecodeError&) {
    }
    // The decoder on its own too, so that the search does not have to pass the inflater first.
    try {
        (void)platform::AmfReader::decodeTree(bytes);
    } catch (const platform::DecodeError&) {
    }
    return 0;
}
