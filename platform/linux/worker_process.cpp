/*
 * Starts worker programs with posix_spawn and talks to them over two pipes: tasks go to the
 * worker's standard input, answers come back on its descriptor 3, and its standard output goes to
 * /dev/null. WorkerProcess owns the child and the parent's pipe ends. WaitForWorkers, through
 * WorkerWaiting, polls every open answer pipe together with a signalfd for termination signals. It
 * splits the bytes into lines held in each worker's pending_ buffer, and reaps a worker once its
 * answers end. SendAnswer is the worker's side of the channel.
 */
#include "platform/worker_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/linux/spawn_attributes.h"
#include "platform/linux/system_call.h"

// The process environment, which MergedEnvironment copies entry by entry.
extern char** environ;

namespace veltra {
namespace {

// The worker's end of its answer channel: the descriptor after the standard three.
constexpr int AnswerDescriptor = 3;
// An answer longer than one chunk builds up in pending_ over several reads.
constexpr std::size_t ReadChunk = 4096;
// SendAnswer appends it and WaitForWorkers splits on it; answers cannot contain it.
constexpr char LineEnd = '\n';

// -1 marks an end that is not open, which Close passes over.
struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe MakePipe() {
  std::array<int, 2> ends{};
  // Close-on-exec keeps these ends out of every spawned program, including later workers. The
  // child gets its ends only through the dup2 file actions, whose copies do not carry the flag.
  CheckSystemCall(::pipe2(ends.data(), O_CLOEXEC), "pipe2");
  return {ends[0], ends[1]};
}

// Resetting to -1 makes a second Close harmless: Reap, CloseInput and the destructor may all close
// the same descriptor.
void Close(int& descriptor) noexcept {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

// The file actions are freed on every path, a throw included; the child applies them in the order
// they were added.
class FileActions {
 public:
  FileActions() { SpawnAttributes::CheckSpawnCall(::posix_spawn_file_actions_init(&actions_), "posix_spawn_file_actions_init"); }
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  void Duplicate(int from, int to) {
    SpawnAttributes::CheckSpawnCall(::posix_spawn_file_actions_adddup2(&actions_, from, to),
                                    "posix_spawn_file_actions_adddup2");
  }
  void OpenNullDevice(int descriptor) {
    SpawnAttributes::CheckSpawnCall(
        ::posix_spawn_file_actions_addopen(&actions_, descriptor, "/dev/null", O_WRONLY, 0),
        "posix_spawn_file_actions_addopen");
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// This process's environment with `overrides` ("NAME=value") put over it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable(*entry);
    // The name keeps its '=' so that "LANG=" is not matched by an override such as "LANGUAGE=ko".
    // For example, the entry "LANG=C" is dropped when the overrides hold "LANG=ko_KR.CP949".
    const std::string_view name = variable.substr(0, variable.find('=') + 1);
    bool replaced = false;
    for (const std::string& override : overrides) replaced = replaced || override.starts_with(name);
    if (!replaced) merged.emplace_back(variable);
  }
  // The overrides come after the kept entries, in the order given.
  merged.insert(merged.end(), overrides.begin(), overrides.end());
  return merged;
}

// The pointers point into `texts`, so they are valid only while it lives unchanged; the final null
// ends the list as exec requires.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// A worker ended by a signal reports ExitStatusSignalBase plus the signal number, so SIGKILL gives
// ExitStatusSignalBase + 9.
int ExitStatusOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : ExitStatusSignalBase + WTERMSIG(status);
}

}  // namespace

// Grants WaitForWorkers access to the workers' descriptors.
struct WorkerWaiting {
  static int Answers(const WorkerProcess& worker) { return worker.answers_; }
  static std::string& Pending(WorkerProcess& worker) { return worker.pending_; }
  // Reads what the worker has written; false at the end of its answers.
  static bool ReadAnswers(WorkerProcess& worker) {
    std::array<char, ReadChunk> chunk{};
    // This is called only after poll has reported the descriptor, so the read returns at once.
    const auto count = RetryOnInterrupt([&] { return static_cast<int>(::read(worker.answers_, chunk.data(), chunk.size())); });
    CheckSystemCall(count, "read");
    // 0 means no write end is left open: the worker has ended or closed descriptor 3.
    if (count == 0) return false;
    worker.pending_.append(chunk.data(), static_cast<std::size_t>(count));
    return true;
  }
  // process_ becomes -1 here, so the destructor neither kills nor waits for this worker again, and
  // the closed answers_ keeps it out of later polls.
  static int Reap(WorkerProcess& worker) {
    Close(worker.answers_);
    Close(worker.taskInput_);
    int status = 0;
    CheckSystemCall(RetryOnInterrupt([&] { return static_cast<int>(::waitpid(worker.process_, &status, 0)); }),
                    "waitpid");
    worker.process_ = -1;
    return ExitStatusOf(status);
  }
};

WorkerProcess::WorkerProcess(const TerminationSignalDeferral&, const std::string& program,
                             const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  // Writing a task to a worker that has just ended must not end this program.
  ::signal(SIGPIPE, SIG_IGN);
  // Made outside the try because there is nothing to close yet if this fails; everything after it
  // closes both pipes on failure.
  const Pipe tasks = MakePipe();
  Pipe answers;
  try {
    answers = MakePipe();
    FileActions actions;
    // In the child, standard input reads tasks, standard output is discarded, descriptor 3 writes
    // answers, and standard error is inherited.
    actions.Duplicate(tasks.read, STDIN_FILENO);
    actions.OpenNullDevice(STDOUT_FILENO);
    actions.Duplicate(answers.write, AnswerDescriptor);
    SpawnAttributes attributes;
    attributes.WithUsualSignals(SpawnAttributes::Group::Own);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::vector<std::string> envp = MergedEnvironment(environment);
    pid_t child = 0;
    // The two pointer vectors are temporaries of this full expression, so they live until
    // posix_spawn returns.
    SpawnAttributes::CheckSpawnCall(::posix_spawn(&child, program.c_str(), actions.get(), attributes.get(),
                                                  Pointers(argv).data(), Pointers(envp).data()),
                                    "posix_spawn " + program);
    process_ = child;
  } catch (...) {
    // The answers ends are still -1 when the second pipe failed, and Close skips them.
    int descriptors[] = {tasks.read, tasks.write, answers.read, answers.write};
    for (int& descriptor : descriptors) Close(descriptor);
    throw;
  }
  // The parent must drop the child's ends. While it holds answers.write, reading answers never
  // reaches its end; while it holds tasks.read, writing to a worker that has ended does not fail
  // with EPIPE.
  int childEnds[] = {tasks.read, answers.write};
  for (int& descriptor : childEnds) Close(descriptor);
  taskInput_ = tasks.write;
  answers_ = answers.read;
}

WorkerProcess::~WorkerProcess() {
  Close(taskInput_);
  Close(answers_);
  // process_ is positive only between a successful spawn and Reap; waiting for the killed worker
  // keeps it from lingering as a zombie.
  if (process_ > 0) {
    ::kill(process_, SIGKILL);
    int status = 0;
    RetryOnInterrupt([&] { return static_cast<int>(::waitpid(process_, &status, 0)); });
  }
}

// Loops because a pipe write may take only part of the task.
bool WorkerProcess::Send(std::string_view task) {
  while (!task.empty()) {
    // Input is closed after CloseInput or once the worker has been reaped.
    if (taskInput_ < 0) return false;
    const auto written =
        RetryOnInterrupt([&] { return static_cast<int>(::write(taskInput_, task.data(), task.size())); });
    // With SIGPIPE ignored, a write to a worker whose input is gone fails with EPIPE instead of
    // ending this program.
    if (written < 0 && errno == EPIPE) return false;
    CheckSystemCall(written, "write");
    task.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void WorkerProcess::CloseInput() noexcept { Close(taskInput_); }

// Neither waits nor closes: the killed worker's end of answers shows up in WaitForWorkers, which
// reaps it.
void WorkerProcess::Kill() noexcept {
  if (process_ > 0) ::kill(process_, SIGKILL);
}

WorkerEvent WaitForWorkers(const TerminationSignalDeferral&, std::span<WorkerProcess* const> workers) {
  sigset_t termination;
  sigemptyset(&termination);
  for (int signal : TerminationSignals) sigaddset(&termination, signal);
  // A signalfd reports only signals that are held back from delivery, so the caller must hold the
  // deferral. The descriptor is made per call and closed by SignalsClose on every return and
  // throw.
  const int signals = CheckSystemCall(::signalfd(-1, &termination, SFD_CLOEXEC), "signalfd");
  struct SignalsClose {
    int descriptor;
    ~SignalsClose() { ::close(descriptor); }
  } signalsClose{signals};

  while (true) {
    // Lines read earlier come first.
    for (std::size_t i = 0; i < workers.size(); ++i) {
      if (!workers[i]) continue;
      std::string& pending = WorkerWaiting::Pending(*workers[i]);
      // One line per call: "a\nb\nc" returns "a" and keeps "b\nc", so the next call returns "b"
      // without polling, and "c" waits for its line end.
      if (const auto end = pending.find(LineEnd); end != std::string::npos) {
        WorkerEvent event{WorkerEvent::Kind::Answer, i, pending.substr(0, end)};
        pending.erase(0, end + 1);
        return event;
      }
    }
    // Entry 0 is the signal descriptor. owners[0] only fills that place, so that owners[k] names
    // the worker behind waiting[k].
    std::vector<pollfd> waiting{{signals, POLLIN, 0}};
    std::vector<std::size_t> owners{workers.size()};
    for (std::size_t i = 0; i < workers.size(); ++i) {
      if (!workers[i] || WorkerWaiting::Answers(*workers[i]) < 0) continue;
      waiting.push_back({WorkerWaiting::Answers(*workers[i]), POLLIN, 0});
      owners.push_back(i);
    }
    CheckSystemCall(RetryOnInterrupt([&] { return ::poll(waiting.data(), waiting.size(), -1); }), "poll");
    // A termination request is reported before any answers that became ready in the same poll.
    if (waiting[0].revents & POLLIN) {
      signalfd_siginfo info{};
      // One signal is taken per call; another pending one stays for the next call.
      CheckSystemCall(static_cast<int>(::read(signals, &info, sizeof info)), "read");
      WorkerEvent event;
      event.kind = WorkerEvent::Kind::Interrupted;
      event.signal = static_cast<int>(info.ssi_signo);
      return event;
    }
    // Ready workers are read in turn and the loop goes back to look for whole lines. The first
    // worker whose answers ended is reported, and any other one is reported on a later call. Bytes
    // after its last line end stay unreported.
    for (std::size_t k = 1; k < waiting.size(); ++k) {
      if (waiting[k].revents == 0) continue;
      WorkerProcess& worker = *workers[owners[k]];
      if (!WorkerWaiting::ReadAnswers(worker)) {
        WorkerEvent event;
        event.kind = WorkerEvent::Kind::Ended;
        event.worker = owners[k];
        event.exitStatus = WorkerWaiting::Reap(worker);
        return event;
      }
    }
  }
}

// Runs in the worker. The line and its end are joined first, and partial writes are continued
// until all of it is written.
void SendAnswer(std::string_view line) {
  std::string text(line);
  text += LineEnd;
  std::string_view left = text;
  while (!left.empty()) {
    const auto written =
        CheckSystemCall(RetryOnInterrupt([&] { return static_cast<int>(::write(AnswerDescriptor, left.data(), left.size())); }),
                        "write answer");
    left.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace veltra
