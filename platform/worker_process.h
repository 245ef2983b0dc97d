#pragma once
// Worker processes: programs this one starts to hand tasks to, one after another. A
// worker reads its tasks on standard input and writes one answer line per task to its
// answer channel. Its standard output is discarded, so that what libraries print there
// never mixes with the answers.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_process.h"

namespace veltra {

class WorkerProcess {
 public:
  // Starts `program` with `arguments` (without the program name) and this process's
  // environment with `environment` ("NAME=value" each) put over it. The worker runs in
  // a process group of its own: a signal from the terminal reaches only this program,
  // which decides what becomes of its workers. Throws std::system_error naming the
  // call when the worker cannot be started. From the first worker on, this program
  // ignores SIGPIPE: a worker that ends must not end it when it hands over a task.
  WorkerProcess(const TerminationSignalDeferral& deferral, const std::string& program,
                const std::vector<std::string>& arguments, const std::vector<std::string>& environment);
  // Kills a worker that is still running and waits for it. Never throws.
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  // Hands over a task; false when the worker has ended and cannot take it.
  bool Send(std::string_view task);
  // No more tasks: the worker sees the end of its input once it has read the last.
  void CloseInput() noexcept;
  // Ends the worker at once, in the middle of a task if need be.
  void Kill() noexcept;

 private:
  friend struct WorkerWaiting;
  int process_ = -1;
  int taskInput_ = -1;
  int answers_ = -1;
  std::string pending_;  // answer bytes read past the last whole line
};

struct WorkerEvent {
  enum class Kind {
    Answer,       // `answer` holds a whole line, without its end
    Ended,        // the worker has ended (and been waited for) with `exitStatus`
    Interrupted,  // `signal` asked this program to end
  };
  Kind kind = Kind::Answer;
  std::size_t worker = 0;  // its index in the span passed to WaitForWorkers
  std::string answer;
  int exitStatus = 0;  // as RunToEnd reports it: the status, or ExitStatusSignalBase + signal
  int signal = 0;
};

// Waits until one of `workers` answers or ends, or a signal that `deferral` holds back
// asks this program to end. A worker that has ended is never reported again; null
// entries (places of workers that are gone) are passed over. Throws
// std::system_error naming the call when waiting fails.
WorkerEvent WaitForWorkers(const TerminationSignalDeferral& deferral, std::span<WorkerProcess* const> workers);

// In a worker: writes one answer line (the line end is added). Throws std::system_error
// when the channel is gone.
void SendAnswer(std::string_view line);

}  // namespace veltra
