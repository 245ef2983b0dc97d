#pragma once
// The window program's one report job, the same with and without a display: create
// the PDF document, read the request from the shared-memory block, run the job.
#include <functional>
#include <string>

#include "app/report_naming.h"
#include "platform/request_block.h"
#include "pdf/pdf_document.h"
#include "job/report_job.h"

namespace veltra {

enum class BlockJobStage {
  DocumentNotCreated,   // the PDF library could not set up the document; nothing read
  NoRequestBlock,       // no block: the calling program handed nothing over
  RequestBlockRefused,  // a block that is not to be trusted; see `problem`
  JobRan,               // see `job`
};

struct BlockJob {
  BlockJobStage stage = BlockJobStage::NoRequestBlock;
  JobResult job;
  ReportNaming naming;  // when the report was saved: the learner and date, for copies
  std::string problem;
};

// Receives the saved report's path while no other job can replace the file.
using ShowSavedReport = std::function<void(const std::string& path)>;

BlockJob RunJobFromRequestBlock(PdfDocument& document, const ShowSavedReport& show,
                                const std::string& blockName = RequestBlockName);

}  // namespace veltra
