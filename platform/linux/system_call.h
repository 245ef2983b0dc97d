#pragma once
// Turns the failure of a system call into an exception that names the call.
#include <cerrno>
#include <string>
#include <system_error>

namespace veltra {

// For calls that return -1 and set errno when they fail; passes any other result on.
inline int CheckSystemCall(int result, const std::string& call) {
  if (result == -1) throw std::system_error(errno, std::generic_category(), call);
  return result;
}

// Repeats a call that a signal interrupted before it could finish.
template <typename Call>
int RetryOnInterrupt(Call call) {
  int result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

}  // namespace veltra
