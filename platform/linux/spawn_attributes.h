#pragma once
// What the Linux process code shares: the signals held back while children run, and the
// attributes children are started with.
#include <signal.h>
#include <spawn.h>

#include <array>
#include <string>
#include <system_error>

namespace veltra {

inline constexpr std::array TerminationSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The termination signals and SIGCHLD, which tells that a child has ended.
inline sigset_t DeferredSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : TerminationSignals) sigaddset(&set, signal);
  sigaddset(&set, SIGCHLD);
  return set;
}

class SpawnAttributes {
 public:
  SpawnAttributes() { CheckSpawnCall(::posix_spawnattr_init(&attributes_), "posix_spawnattr_init"); }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  // The child gets an empty signal mask and default actions for the deferred signals
  // and for SIGPIPE (which a parent talking to children through pipes ignores).
  // With Group::Own the child leads a process group of its own.
  enum class Group { Parent, Own };
  void WithUsualSignals(Group group = Group::Parent) {
    sigset_t empty;
    sigemptyset(&empty);
    sigset_t defaults = DeferredSignals();
    sigaddset(&defaults, SIGPIPE);
    CheckSpawnCall(::posix_spawnattr_setsigmask(&attributes_, &empty), "posix_spawnattr_setsigmask");
    CheckSpawnCall(::posix_spawnattr_setsigdefault(&attributes_, &defaults), "posix_spawnattr_setsigdefault");
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (group == Group::Own) {
      CheckSpawnCall(::posix_spawnattr_setpgroup(&attributes_, 0), "posix_spawnattr_setpgroup");
      flags |= POSIX_SPAWN_SETPGROUP;
    }
    CheckSpawnCall(::posix_spawnattr_setflags(&attributes_, flags), "posix_spawnattr_setflags");
  }
  const posix_spawnattr_t* get() const { return &attributes_; }

  // The posix_spawn family returns the error number instead of setting errno.
  static void CheckSpawnCall(int error, const std::string& call) {
    if (error != 0) throw std::system_error(error, std::generic_category(), call);
  }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace veltra
