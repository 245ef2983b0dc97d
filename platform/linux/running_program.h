#pragma once
// The path of the running program's file, as the kernel links it.
#include <string>

namespace veltra {

// Throws std::system_error naming the call when the link cannot be read or does not
// fit the buffer.
std::string RunningProgramPath();

}  // namespace veltra
