/*
 * Runs the batch command: it parses the options, gathers and names the requests, keeps this
 * shard's share and builds those reports in child worker processes, one request at a time each.
 * RunBatch creates the output folder and the optional report file, then hands the shard's task
 * numbers to BatchRun. BatchRun starts the workers in a temporary WorkFolder and loops on
 * WaitForWorkers. An answer finishes its task and feeds that worker the next one. Any other worker
 * event fails the task it held and restarts the worker while requests remain. A signal kills them
 * all. BatchProgress counts every finished request and gives the final summary and exit status.
 */
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <variant>

#include "cli/batch_names.h"
#include "cli/batch_protocol.h"
#include "cli/batch_requests.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "paths/data_folders.h"
#include "platform/c_locale.h"
#include "platform/child_process.h"
#include "platform/file_system.h"
#include "platform/terminal.h"
#include "platform/worker_process.h"

namespace veltra::cli {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* WorkerCommand = "batch-worker";
constexpr const char* WorkerFolderPrefix = "/worker-";
constexpr const char* DataHomeVariable = "XDG_DATA_HOME=";
// Moves the cursor to the start of the line and clears it, for the progress line.
constexpr const char* ClearLine = "\r\033[K";

// jobs stays 0 until ParseOptions replaces it with the processor count; shard counts from 1, and
// the default 1/1 takes the whole input.
struct BatchOptions {
  std::size_t jobs = 0;
  RequestEncoding encoding = RequestEncoding::Utf8;
  std::string outputDir;
  std::optional<std::string> namePattern;
  std::optional<std::string> reportFile;
  std::size_t shard = 1;
  std::size_t shards = 1;
  std::vector<std::string> inputs;
};

int UsageError(const std::string& message) {
  std::cerr << "veltra-report: " << message << "\n";
  PrintUsage(std::cerr);
  return ExitUsage;
}

// A whole positive number, read in the C locale.
std::optional<std::size_t> PositiveNumber(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

// "K/N" with 1 <= K <= N.
bool ReadShard(std::string_view text, BatchOptions& options) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  const std::optional<std::size_t> shard = PositiveNumber(text.substr(0, slash));
  const std::optional<std::size_t> shards = PositiveNumber(text.substr(slash + 1));
  if (!shard || !shards || *shard > *shards) return false;
  options.shard = *shard;
  options.shards = *shards;
  return true;
}

// The options, or the exit status of a usage error already reported.
std::variant<BatchOptions, int> ParseOptions(const std::vector<std::string>& args) {
  BatchOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The value after one of these options is taken as it is, even when it starts with a dash; a
    // lone "-" is no option and goes to the inputs.
    const bool takesValue = arg == "--jobs" || arg == "-j" || arg == "--encoding" || arg == "--output-dir" ||
                            arg == "--name" || arg == "--report" || arg == "--shard";
    if (!takesValue) {
      if (arg.size() > 1 && arg[0] == '-') return UsageError("unknown option " + arg);
      options.inputs.push_back(arg);
      continue;
    }
    if (i + 1 >= args.size()) return UsageError(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--jobs" || arg == "-j") {
      const std::optional<std::size_t> jobs = PositiveNumber(value);
      if (!jobs) return UsageError("--jobs needs a positive number, not " + value);
      options.jobs = *jobs;
    } else if (arg == "--encoding") {
      const std::optional<RequestEncoding> encoding = EncodingNamed(value);
      if (!encoding) return UsageError("unknown encoding " + value);
      options.encoding = *encoding;
    } else if (arg == "--output-dir") {
      options.outputDir = value;
    } else if (arg == "--name") {
      options.namePattern = value;
    } else if (arg == "--report") {
      options.reportFile = value;
    } else if (!ReadShard(value, options)) {
      return UsageError("--shard needs K/N with 1 <= K <= N, not " + value);
    }
  }
  if (options.outputDir.empty()) return UsageError("batch needs --output-dir DIR");
  if (options.inputs.empty()) return UsageError("no request given");
  // hardware_concurrency may return 0, so the max keeps at least one job.
  if (options.jobs == 0) options.jobs = std::max(1u, std::thread::hardware_concurrency());
  return options;
}

// A JSON string of `text` (UTF-8 passes through).
std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      json += FormatInCLocale("\\u%04x", static_cast<unsigned>(c));
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// Where the batch stands, shown on a terminal and summed up at the end.
class BatchProgress {
 public:
  BatchProgress(std::size_t total, std::optional<std::ofstream> report)
      : total_(total), start_(Clock::now()), terminal_(StandardErrorIsTerminal()), report_(std::move(report)) {}

  // Called once for every request, including those that fail before reaching a worker, so done_
  // reaches total_ unless the run is cut short. The progress line is cleared first so that an
  // error message does not share a line with it. std::endl flushes each report line, so the file
  // stays complete up to an interruption.
  void Finished(const BatchRequest& request, const std::string& output, const BatchAnswer& answer) {
    ++done_;
    if (answer.saved) {
      ++saved_;
    } else {
      ClearProgress();
      std::cerr << "veltra-report: " << request.input << ": " << answer.message << "\n";
    }
    if (report_) {
      *report_ << "{\"input\": " << JsonString(request.input) << ", \"output\": "
               << JsonString(answer.saved ? output : std::string()) << ", \"status\": \""
               << (answer.saved ? "saved" : "failed") << "\", \"message\": " << JsonString(answer.message)
               << ", \"seconds\": " << FormatInCLocale("%.3f", answer.seconds) << "}" << std::endl;
    }
    ShowProgress();
  }

  // The rate counts saved reports only: 30 saved in 12 s gives 2.50 reports/s. done_ stays below
  // total_ only when the run stopped early.
  void Summary(std::ostream& out, std::size_t workers, const std::string& shardName) {
    ClearProgress();
    const double seconds = Elapsed();
    out << shardName << total_ << (total_ == 1 ? " request: " : " requests: ") << saved_ << " saved, "
        << done_ - saved_ << " failed";
    if (done_ < total_) out << ", " << total_ - done_ << " not made (interrupted)";
    out << FormatInCLocale(" in %.1f s (%.2f reports/s with %zu worker%s)", seconds,
                           seconds > 0 ? static_cast<double>(saved_) / seconds : 0.0, workers,
                           workers == 1 ? "" : "s")
        << "\n";
  }

  bool allSaved() const { return saved_ == total_; }

 private:
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  // Only on a terminal. The estimate assumes the current rate holds: 40 of 100 done in 20 s gives
  // 2.00 reports/s and about 30 s left.
  void ShowProgress() {
    if (!terminal_) return;
    const double seconds = Elapsed();
    const double rate = seconds > 0 ? static_cast<double>(done_) / seconds : 0.0;
    std::cerr << ClearLine << done_ << "/" << total_ << " done, " << FormatInCLocale("%.2f", rate) << " reports/s";
    if (rate > 0 && done_ < total_) {
      std::cerr << FormatInCLocale(", about %.0f s left", static_cast<double>(total_ - done_) / rate);
    }
    std::cerr << std::flush;
    shown_ = true;
  }

  void ClearProgress() {
    if (shown_) std::cerr << ClearLine << std::flush;
    shown_ = false;
  }

  std::size_t total_;
  std::size_t done_ = 0;
  std::size_t saved_ = 0;
  Clock::time_point start_;
  bool terminal_;
  bool shown_ = false;
  std::optional<std::ofstream> report_;
};

// The batch's private folder for the workers' data folders (their charts and locks),
// removed with everything in it at the end.
class WorkFolder {
 public:
  // A failure throws std::system_error with errno, which RunBatch catches and reports. The
  // destructor ignores removal errors.
  WorkFolder() : path_(CreateTemporaryFolder()) {
    if (path_.empty()) throw std::system_error(errno, std::generic_category(), "create a temporary folder");
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// worker is null once it has ended and was not restarted; task is set only while the worker holds
// a request.
struct Slot {
  std::unique_ptr<WorkerProcess> worker;
  std::optional<std::size_t> task;  // the request it is building
};

class BatchRun {
 public:
  BatchRun(const BatchOptions& options, const std::vector<BatchRequest>& requests,
           const std::vector<std::string>& names, BatchProgress& progress)
      : options_(options), requests_(requests), names_(names), progress_(progress) {}

  // Builds the requests numbered `tasks`; returns the signal that interrupted it, or 0.
  int Run(std::vector<std::size_t> tasks, std::size_t workerCount) {
    // Reversed so that pop_back in Feed takes the tasks in their original order.
    pending_ = std::move(tasks);
    std::reverse(pending_.begin(), pending_.end());
    const TerminationSignalDeferral deferral;
    const WorkFolder work;
    // slots is declared after work, so the workers are destroyed before the work folder is
    // removed.
    std::vector<Slot> slots(workerCount);
    for (std::size_t k = 0; k < slots.size(); ++k) StartWorker(deferral, work, k, slots[k]);
    while (true) {
      std::vector<WorkerProcess*> workers;
      bool busy = false;
      for (Slot& slot : slots) {
        workers.push_back(slot.worker.get());
        busy = busy || slot.task.has_value();
      }
      // The run ends only when no worker holds a task and no request waits.
      if (!busy && pending_.empty()) break;
      const WorkerEvent event = WaitForWorkers(deferral, workers);
      if (event.kind == WorkerEvent::Kind::Interrupted) {
        Abandon(slots);
        return event.signal;
      }
      Slot& slot = slots[event.worker];
      if (event.kind == WorkerEvent::Kind::Answer) {
        // Only an answer to a task counts; a worker says nothing else.
        if (!slot.task) continue;
        const std::optional<BatchAnswer> answer = DecodeAnswer(event.answer);
        // A line that does not decode still fails its task, with the raw line quoted in the
        // message.
        Finish(slot, answer ? *answer : BatchAnswer{false, 0.0, "the worker gave no answer: " + event.answer});
        Feed(slot);
        continue;
      }
      // Any event other than an answer or an interruption ends the worker: its task, if any, fails
      // with the exit status. A new worker takes the same index, and so the same data folder, only
      // while requests remain.
      if (slot.task) {
        Finish(slot, BatchAnswer{false, 0.0, FormatInCLocale("the worker ended unexpectedly (exit status %d)",
                                                              event.exitStatus)});
      }
      slot.worker.reset();
      if (!pending_.empty()) StartWorker(deferral, work, event.worker, slot);
    }
    return 0;
  }

 private:
  std::string Destination(std::size_t task) const {
    return options_.outputDir + PathSeparator + names_[task];
  }

  void StartWorker(const TerminationSignalDeferral& deferral, const WorkFolder& work, std::size_t index, Slot& slot) {
    // Index 0 gets "<work folder>/worker-1". The folder is passed as XDG_DATA_HOME in the worker's
    // environment.
    const std::string dataHome = work.path() + WorkerFolderPrefix + std::to_string(index + 1);
    slot.worker = std::make_unique<WorkerProcess>(deferral, ThisProgram(), std::vector<std::string>{WorkerCommand},
                                                  std::vector<std::string>{DataHomeVariable + dataHome});
    Feed(slot);
  }

  // Hands the worker its next request, or tells it there is none.
  void Feed(Slot& slot) {
    while (!pending_.empty()) {
      const std::size_t task = pending_.back();
      pending_.pop_back();
      std::string error;
      const std::optional<std::string> bytes = RequestBytes(requests_[task], error);
      if (!bytes) {
        progress_.Finished(requests_[task], Destination(task), BatchAnswer{false, 0.0, error});
        continue;
      }
      slot.task = task;
      // A worker that has gone takes no task; its end is seen next and the task failed.
      slot.worker->Send(EncodeTask(BatchTask{Destination(task), options_.encoding, *bytes}));
      return;
    }
    slot.worker->CloseInput();
  }

  void Finish(Slot& slot, const BatchAnswer& answer) {
    progress_.Finished(requests_[*slot.task], Destination(*slot.task), answer);
    slot.task.reset();
  }

  // Ends every worker at once; a report one of them was saving is left behind as its
  // temporary file only, which goes too.
  void Abandon(std::vector<Slot>& slots) {
    for (Slot& slot : slots) {
      if (slot.worker) slot.worker->Kill();
    }
    for (Slot& slot : slots) {
      slot.worker.reset();
      if (slot.task) RemoveTemporarySiblings(Destination(*slot.task));
    }
  }

  const BatchOptions& options_;
  const std::vector<BatchRequest>& requests_;
  const std::vector<std::string>& names_;
  BatchProgress& progress_;
  std::vector<std::size_t> pending_;
};

}  // namespace

// Exits with a usage status on bad options. ExitLibraryFailure covers an output folder that cannot
// be made, a report file that cannot be opened, or a system error. An interruption gives
// ExitStatusSignalBase plus the signal. Otherwise the result is ExitSaved or ExitSomeNotSaved.
int RunBatch(const std::vector<std::string>& args) {
  const std::variant<BatchOptions, int> parsed = ParseOptions(args);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const BatchOptions& options = std::get<BatchOptions>(parsed);

  const std::vector<BatchRequest> requests = GatherRequests(options.inputs);
  const std::vector<std::string> names = OutputNames(requests, options.namePattern, options.encoding);
  std::vector<std::size_t> tasks;
  // Shard K of N takes every index i with i mod N equal to K-1: shard 2 of 3 takes 1, 4, 7, and so
  // on.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (i % options.shards == options.shard - 1) tasks.push_back(i);
  }

  // The result of CreateDirectoryTree is not used; the IsDirectory check decides.
  CreateDirectoryTree(options.outputDir);
  if (!IsDirectory(options.outputDir)) {
    std::cerr << "veltra-report: cannot create the folder " << options.outputDir << "\n";
    return ExitLibraryFailure;
  }
  std::optional<std::ofstream> report;
  if (options.reportFile) {
    // The report file is opened and emptied before any work starts, so an earlier report is lost
    // even when the run does nothing.
    report.emplace(*options.reportFile, std::ios::binary | std::ios::trunc);
    if (!*report) {
      std::cerr << "veltra-report: cannot write " << *options.reportFile << "\n";
      return ExitLibraryFailure;
    }
  }

  BatchProgress progress(tasks.size(), std::move(report));
  // No more workers than tasks. With no tasks nothing runs, the summary shows 0 requests and the
  // status is ExitSaved, because 0 saved equals 0 total.
  const std::size_t workers = std::min(options.jobs, tasks.size());
  const std::string shardName =
      options.shards > 1 ? FormatInCLocale("shard %zu/%zu: ", options.shard, options.shards) : std::string();
  int interruption = 0;
  try {
    if (workers > 0) interruption = BatchRun(options, requests, names, progress).Run(tasks, workers);
  } catch (const std::system_error& error) {
    // The summary is still printed here, so the counts of requests already finished are shown.
    progress.Summary(std::cout, workers, shardName);
    std::cerr << "veltra-report: " << error.what() << "\n";
    return ExitLibraryFailure;
  }
  progress.Summary(std::cout, workers, shardName);
  if (interruption != 0) return ExitStatusSignalBase + interruption;
  return progress.allSaved() ? ExitSaved : ExitSomeNotSaved;
}

}  // namespace veltra::cli
