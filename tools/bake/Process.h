#pragma once

#include <string>
#include <vector>

namespace bake {

/// Runs a program found on PATH with these arguments, without a shell, and returns what it
/// wrote (stdout and stderr together). Throws BakeError with that output when it fails.
std::string runProgram(const std::vector<std::string>& argv);

} // namespace bake
