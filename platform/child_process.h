#pragma once
// Starting another program and staying until it has ended, for a caller that must
// clean up after it whatever happens.
#include <string>
#include <vector>

namespace veltra {

// While it lives, the signals that ask a process to end (interrupt, terminate, hang-up,
// quit) do not end this one: RunToEnd passes them on to the child instead, so that the
// caller's clean-up always runs. Construct it before making anything that must be
// cleaned up.
class TerminationSignalDeferral {
 public:
  TerminationSignalDeferral();
  ~TerminationSignalDeferral();
  TerminationSignalDeferral(const TerminationSignalDeferral&) = delete;
  TerminationSignalDeferral& operator=(const TerminationSignalDeferral&) = delete;
};

// The shell's convention for a program that a signal ended: this base plus the signal.
inline constexpr int ExitStatusSignalBase = 128;

// Starts `program` with `arguments` (without the program name), with the usual
// signal handling, and waits for it to end. Returns its exit status, or
// ExitStatusSignalBase plus the signal that ended it. Throws std::system_error
// naming the call when the program cannot be started.
int RunToEnd(const TerminationSignalDeferral& deferral, const std::string& program,
             const std::vector<std::string>& arguments);

// The full path of the running program.
std::string ThisProgram();
// The full path of `name` in the folder of the running program.
std::string ProgramBesideThisOne(const std::string& name);

}  // namespace veltra
