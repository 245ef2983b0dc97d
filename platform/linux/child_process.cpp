/*
 * Starts a program as a child and waits for it while the termination signals and SIGCHLD stay
 * blocked, passing each termination signal that arrives on to the child. RunToEnd takes a
 * TerminationSignalDeferral by reference, so a caller must hold one for the whole run. The child
 * itself starts with an empty mask and default actions.
 */
#include "platform/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/linux/running_program.h"
#include "platform/linux/spawn_attributes.h"
#include "platform/linux/system_call.h"

extern char** environ;

namespace veltra {
namespace {

// Returns true with the status once the child has ended.
bool ChildEnded(pid_t child, int& exitStatus) {
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs.
  const pid_t ended = RetryOnInterrupt([&] { return static_cast<int>(::waitpid(child, &status, WNOHANG)); });
  CheckSystemCall(ended, "waitpid");
  if (ended == 0) return false;
  if (WIFEXITED(status)) {
    exitStatus = WEXITSTATUS(status);
  } else {
    // A child killed by a signal reports the base plus the signal number, so SIGTERM (15) gives
    // ExitStatusSignalBase + 15.
    exitStatus = ExitStatusSignalBase + WTERMSIG(status);
  }
  return true;
}

}  // namespace

TerminationSignalDeferral::TerminationSignalDeferral() {
  // An inherited "ignore" for SIGCHLD would make the system reap the child unseen.
  ::signal(SIGCHLD, SIG_DFL);
  const sigset_t deferred = DeferredSignals();
  ::sigprocmask(SIG_BLOCK, &deferred, nullptr);
}

TerminationSignalDeferral::~TerminationSignalDeferral() {
  const sigset_t deferred = DeferredSignals();
  ::sigprocmask(SIG_UNBLOCK, &deferred, nullptr);
}

int RunToEnd(const TerminationSignalDeferral&, const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnAttributes attributes;
  attributes.WithUsualSignals();
  pid_t child = 0;
  SpawnAttributes::CheckSpawnCall(::posix_spawn(&child, program.c_str(), nullptr, attributes.get(), argv.data(), environ),
                                  "posix_spawn " + program);

  const sigset_t deferred = DeferredSignals();
  int exitStatus = 0;
  // The child is checked before each wait, and a SIGCHLD that came earlier stays pending, so
  // sigwaitinfo still returns.
  while (!ChildEnded(child, exitStatus)) {
    siginfo_t info;
    const int signal = ::sigwaitinfo(&deferred, &info);
    if (signal > 0 && signal != SIGCHLD) ::kill(child, signal);
  }
  return exitStatus;
}

std::string ThisProgram() { return RunningProgramPath(); }

std::string ProgramBesideThisOne(const std::string& name) {
  const std::string path = RunningProgramPath();
  // "/opt/x/bin/main" and "helper" give "/opt/x/bin/helper"; a path with no slash gives the name
  // alone.
  return path.substr(0, path.rfind('/') + 1) + name;
}

}  // namespace veltra
