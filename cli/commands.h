#pragma once
// The commands of veltra-report, each answering with its exit status.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/request_input.h"
#include "platform/text_codec.h"

namespace veltra::cli {

void PrintUsage(std::ostream& out);

// Reads the request and prints which report it asks for.
int RunCheck(const NarrowText& requestText);
// Builds the report, prints the saved path; `outputFile` also receives a copy.
int RunBuild(const NarrowText& requestText, const std::optional<std::string>& outputFile);
// Hands the request to the window program through the shared block.
int RunSend(const std::string& bytes, RequestEncoding encoding);
// Builds many requests on worker processes; `args` are the command's own arguments.
int RunBatch(const std::vector<std::string>& args);
// A batch's worker: builds the tasks it reads on standard input.
int RunBatchWorker();

}  // namespace veltra::cli
