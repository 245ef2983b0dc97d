// veltra-report: builds reports from request files, for headless and batch use. It
// runs the same report job as the window program.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/request_input.h"
#include "platform/memory_reuse.h"

namespace {

using namespace veltra::cli;

// Settings of build, check and send; batch and batch-worker parse nothing here.
struct Options {
  std::string command;
  RequestEncoding encoding = RequestEncoding::Utf8;
  std::string requestFile;
  std::optional<std::string> outputFile;
};

int UsageError(const std::string& message) {
  std::cerr << "veltra-report: " << message << "\n";
  PrintUsage(std::cerr);
  return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("no command given");
  if (args[0] == "--help" || args[0] == "-h") {
    PrintUsage(std::cout);
    return ExitSaved;
  }
  if (args[0] == "--version") {
    std::cout << "veltra-report " << VELTRA_VERSION << "\n";
    return ExitSaved;
  }
  // Batch parses its own arguments, so everything after the word goes to it untouched.
  if (args[0] == "batch") return RunBatch(std::vector<std::string>(args.begin() + 1, args.end()));
  // Only the commands that build reports need the heap kept and faulted in ahead.
  if (args[0] == "batch-worker") {
    veltra::KeepFreedMemoryForReuse();
    return RunBatchWorker();
  }
  Options options;
  options.command = args[0];
  // Help and version are only recognised as the first argument; later they fall to the
  // unknown-option error.
  if (options.command != "build" && options.command != "check" && options.command != "send") {
    return UsageError("unknown command " + args[0]);
  }
  // Options and the request file may come in any order, and a repeated --encoding or --output
  // keeps the last value: "build -o a.pdf req.json -o b.pdf" writes b.pdf.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--encoding" || arg == "--output" || arg == "-o") {
      if (i + 1 >= args.size()) return UsageError(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--encoding") {
        const std::optional<RequestEncoding> encoding = EncodingNamed(value);
        if (!encoding) return UsageError("unknown encoding " + value);
        options.encoding = *encoding;
      } else if (options.command == "build") {
        options.outputFile = value;
      } else {
        return UsageError(options.command + " writes nothing; --output is for build");
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option " + arg);
    } else if (options.requestFile.empty()) {
      options.requestFile = arg;
    } else {
      return UsageError("more than one request given");
    }
  }
  // Without a request file nothing is read, not even standard input; "-" must be given.
  if (options.requestFile.empty()) return UsageError("no request file given");

  std::string error;
  // Send takes the raw bytes, since ToBlockText refuses text that converts badly, while check and
  // build take ToRequestText, which hands unconvertible UTF-8 on as empty text.
  const std::optional<std::string> bytes = ReadRequestBytes(options.requestFile, error);
  if (!bytes) {
    std::cerr << "veltra-report: " << error << "\n";
    return ExitInvalidRequest;
  }
  if (options.command == "send") return RunSend(*bytes, options.encoding);
  const veltra::NarrowText requestText = ToRequestText(*bytes, options.encoding);
  if (options.command == "check") return RunCheck(requestText);
  veltra::KeepFreedMemoryForReuse();
  return RunBuild(requestText, options.outputFile);
}
