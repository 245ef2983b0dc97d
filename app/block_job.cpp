/*
 * Runs one report job from the shared-memory request. It creates the PDF document, opens the
 * request block, then runs the job under the output lock and hands a saved report to `show` before
 * the lock is released. Each early stop records its stage. A system_error thrown while locking,
 * running or showing frees the document and turns into a failed job.
 */
#include "app/block_job.h"

#include <system_error>

#include "job/output_lock.h"

namespace veltra {

BlockJob RunJobFromRequestBlock(PdfDocument& document, const ShowSavedReport& show, const std::string& blockName) {
  BlockJob result;
  if (!CreateReportDocument(document)) {
    result.stage = BlockJobStage::DocumentNotCreated;
    return result;
  }
  const RequestBlockReader reader(blockName);
  switch (reader.opening()) {
    case SharedBlockOpening::Missing: result.stage = BlockJobStage::NoRequestBlock; return result;
    case SharedBlockOpening::Refused:
      result.stage = BlockJobStage::RequestBlockRefused;
      result.problem = reader.problem();
      return result;
    case SharedBlockOpening::Opened: break;
  }
  result.stage = BlockJobStage::JobRan;
  const NarrowText requestText = reader.Text();
  try {
    // Held until the viewer has opened the file, so that another job cannot replace
    // it with another learner's report in between.
    const OutputLock outputLock;
    result.job = ReportJob(document, requestText);
    if (result.job.outcome == JobOutcome::Saved) show(result.job.savedPath);
  } catch (const std::system_error& error) {
    document.Free();
    result.job.outcome = JobOutcome::Failed;
    result.job.message = error.what();
  }
  // The naming is read only for a saved report, from the same request text.
  if (result.job.outcome == JobOutcome::Saved) result.naming = ReadReportNaming(requestText);
  return result;
}

}  // namespace veltra
