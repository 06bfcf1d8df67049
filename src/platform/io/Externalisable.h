#pragma once
// An object that writes its own data in the object encoding, in place of its fields.
// Its class must have an alias, and must construct a blank instance for decoding.

#include "platform/core/Object.h"

namespace platform {

class AmfReader;
class AmfWriter;

class Externalisable : public Object {
public:
    /// Writes the object's data; raw bytes go to `out.bytes()`, nested values to `out.writeValue`.
    virtual void writeExternal(AmfWriter& out) const = 0;
    /// Reads back what `writeExternal` wrote, into a blank instance.
    virtual void readExternal(AmfReader& in) = 0;
};

} // namespace platform
