#pragma once
// The requests of a batch, gathered from its inputs in order: request files, folders
// of *.json requests, and JSON Lines files ("-" for standard input), one request per
// line.
#include <optional>
#include <string>
#include <vector>

namespace veltra::cli {

struct BatchRequest {
  std::string input;      // for messages and the report: a file, or "file:line" ("-:line")
  std::string inputName;  // the PDF name the input gives: "learner7", "requests-7", "7"
  std::string file;       // a request file, read when needed; empty for a line
  std::string line;       // the request of a JSON Lines line
  std::string error;      // why the input could not be read; then there is no request
};

// A file whose name ends in ".jsonl" or ".ndjson" holds JSON Lines; any other file is
// one request. Blank lines are no requests but count in the line numbers. Folders are
// read in the order of their file names.
std::vector<BatchRequest> GatherRequests(const std::vector<std::string>& inputs);

// The request's bytes, or none with `error` saying why.
std::optional<std::string> RequestBytes(const BatchRequest& request, std::string& error);

}  // namespace veltra::cli
