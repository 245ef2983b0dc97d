/*
 * Serves one batch as a worker process: reads tasks from standard input until ReadTask yields
 * none, builds each on a fresh PDF document, times it and sends the encoded answer back. A
 * std::system_error from the loop ends the worker with the library-failure status.
 */
#include <chrono>
#include <iostream>
#include <system_error>

#include "cli/batch_protocol.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "job/report_job.h"
#include "platform/worker_process.h"

namespace veltra::cli {
namespace {

BatchAnswer Build(const BatchTask& task) {
  BatchAnswer answer;
  PdfDocument document;
  if (!CreateReportDocument(document)) {
    answer.message = "report not made: PDF Library call fail!";
    return answer;
  }
  const JobResult result = ReportJob(document, ToRequestText(task.request, task.encoding), task.destination);
  switch (result.outcome) {
    case JobOutcome::Saved: answer.saved = true; break;
    case JobOutcome::InvalidRequest:
    // Request and report-type messages pass unchanged, while library and other failures get the
    // same "report not made: " prefix as a failed document creation.
    case JobOutcome::NoReportForType: answer.message = result.message; break;
    case JobOutcome::LibraryFailure:
    case JobOutcome::Failed: answer.message = "report not made: " + result.message; break;
  }
  return answer;
}

}  // namespace

int RunBatchWorker() {
  try {
    while (const std::optional<BatchTask> task = ReadTask(std::cin)) {
      const auto start = std::chrono::steady_clock::now();
      BatchAnswer answer = Build(*task);
      // The time covers making the document and running the job, not reading the task or sending
      // the answer.
      answer.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      SendAnswer(EncodeAnswer(answer));
    }
  } catch (const std::system_error& error) {
    // The batch that started this worker is gone.
    std::cerr << "veltra-report batch-worker: " << error.what() << "\n";
    return ExitLibraryFailure;
  }
  return ExitSaved;
}

}  // namespace veltra::cli
