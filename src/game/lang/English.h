#pragma once
// The game's one language table: every text a panel, screen or window shows through a key.

#include "engine/lexora/LangBase.h"

namespace Runequay::langs {

class English : public com::quorvane::lexora::LangBase {
    PLATFORM_CLASS()
public:
    English();
};

} // namespace Runequay::langs
