#pragma once
// The message of the misuse error that a call throws, for tests that check the exact text.

#include <functional>
#include <stdexcept>
#include <string>

namespace enginetest {

inline std::string thrown(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

} // namespace enginetest
