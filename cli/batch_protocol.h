#pragma once
// What `batch` hands a worker and what the worker answers: one task frame per request
// on the worker's standard input, one answer line per task on its answer channel.
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/request_input.h"

namespace veltra::cli {

struct BatchTask {
  std::string destination;  // where the PDF is saved
  RequestEncoding encoding = RequestEncoding::Utf8;
  std::string request;  // the request's bytes as its input holds them
};

// "<encoding> <destination bytes> <request bytes>\n" then the two texts as they are.
std::string EncodeTask(const BatchTask& task);
// The next task; none at the end of the input or at a frame that is cut short.
std::optional<BatchTask> ReadTask(std::istream& in);

struct BatchAnswer {
  bool saved = false;
  double seconds = 0.0;
  std::string message;  // why the report was not saved; empty when it was
};

// "saved <seconds>" or "failed <seconds> <message>", on one line.
std::string EncodeAnswer(const BatchAnswer& answer);
// None for a line that is no answer.
std::optional<BatchAnswer> DecodeAnswer(std::string_view line);

}  // namespace veltra::cli
