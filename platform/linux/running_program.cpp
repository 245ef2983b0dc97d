#include "platform/linux/running_program.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/linux/system_call.h"

namespace veltra {
namespace {

constexpr std::size_t ProgramPathCapacity = 4096;
constexpr const char* SelfLink = "/proc/self/exe";

std::string ReadRunningProgramPath() {
  std::string path(ProgramPathCapacity, '\0');
  const ssize_t length = ::readlink(SelfLink, path.data(), path.size());
  CheckSystemCall(static_cast<int>(length), std::string("readlink ") + SelfLink);
  // readlink fills the buffer without a terminator, so a full buffer may be cut short.
  if (static_cast<std::size_t>(length) >= path.size()) {
    throw std::system_error(ENAMETOOLONG, std::generic_category(), std::string("readlink ") + SelfLink);
  }
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace

// Read once: every artwork path is formed from it, dozens of times per report. A
// failure is not kept, so a later call tries again.
std::string RunningProgramPath() {
  static const std::string path = ReadRunningProgramPath();
  return path;
}

}  // namespace veltra
