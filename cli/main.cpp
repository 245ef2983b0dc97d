// veltra-report: builds reports from request files, for headless and batch use. It
// runs the same report job as the window program.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/c_locale.h"
#include "platform/child_process.h"
#include "platform/request_block.h"
#include "platform/shared_memory.h"
#include "platform/text_codec.h"
#include "report/output_lock.h"
#include "report/report_job.h"
#include "report/request.h"

namespace {

using veltra::JobOutcome;

enum ExitStatus {
  ExitSaved = 0,
  ExitInvalidRequest = 1,
  ExitNoReportForType = 2,
  ExitLibraryFailure = 3,
  ExitUsage = 64,
  ExitRequestBlockBusy = 75,
};

enum class RequestEncoding { Utf8, Cp949 };

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

constexpr const char* UsageText =
    "Usage: veltra-report build [--encoding utf-8|cp949] [--output FILE] REQUEST\n"
    "       veltra-report check [--encoding utf-8|cp949] REQUEST\n"
    "       veltra-report send [--encoding utf-8|cp949] REQUEST\n"
    "       veltra-report --help | --version\n"
    "\n"
    "REQUEST is a JSON request file, or - for standard input.\n"
    "\n"
    "  build   builds the report into the user's data folder and prints the saved\n"
    "          PDF's full path as the last line of standard output\n"
    "  check   only reads the request and prints which report it asks for\n"
    "  send    hands the request to the window program as a calling program does:\n"
    "          puts it into the shared-memory block, starts VeltraReportMaker,\n"
    "          and removes the block when the window has been closed\n"
    "\n"
    "  --encoding utf-8   the request is UTF-8 (the default; a byte-order mark is skipped)\n"
    "  --encoding cp949   the request is code page 949, as the shared-memory block holds it\n"
    "  -o, --output FILE  also write the finished PDF to FILE\n"
    "\n"
    "Exit status: 0 saved (or valid), 1 the request could not be read or is invalid,\n"
    "2 report_type names no report, 3 the report could not be made, 64 usage error.\n"
    "send: VeltraReportMaker's exit status; 1 the request is not code page 949 text,\n"
    "3 the block or the program could not be made, 75 another request's block exists.\n";

struct Options {
  std::string command;
  RequestEncoding encoding = RequestEncoding::Utf8;
  std::string requestFile;
  std::optional<std::string> outputFile;
};

int UsageError(const std::string& message) {
  std::cerr << "veltra-report: " << message << "\n" << UsageText;
  return ExitUsage;
}

std::optional<std::string> ReadAll(const std::string& file) {
  if (file == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The request as the job reads it: code page 949. Text that is not UTF-8 when UTF-8 is
// expected is not JSON, and is handed on as empty text for the job to reject.
veltra::NarrowText ToRequestText(std::string bytes, RequestEncoding encoding) {
  if (encoding == RequestEncoding::Cp949) return bytes;
  std::string_view text(bytes);
  if (text.starts_with(Utf8ByteOrderMark)) text.remove_prefix(Utf8ByteOrderMark.size());
  veltra::NarrowText narrow;
  if (!veltra::Utf8ToCp949(text, narrow)) return {};
  return narrow;
}

int RunCheck(const veltra::NarrowText& requestText) {
  const veltra::ParsedRequest request = veltra::ReadRequest(requestText);
  if (request.verdict != veltra::RequestVerdict::Valid) {
    std::cout << veltra::DescribeVerdict(request.verdict) << "\n";
    return ExitInvalidRequest;
  }
  switch (request.reportType) {
    case static_cast<int>(veltra::ReportType::Score): std::cout << "score report\n"; return ExitSaved;
    case static_cast<int>(veltra::ReportType::Term): std::cout << "term report\n"; return ExitSaved;
    default: std::cout << "no report for report_type " << request.reportType << "\n"; return ExitNoReportForType;
  }
}

constexpr char16_t HighSurrogateFirst = 0xD800;
constexpr char16_t HighSurrogateLast = 0xDBFF;
constexpr char16_t LowSurrogateFirst = 0xDC00;
constexpr unsigned SupplementaryPlaneStart = 0x10000;
constexpr unsigned SurrogateBits = 10;

bool IsHighSurrogate(char16_t unit) { return unit >= HighSurrogateFirst && unit <= HighSurrogateLast; }

unsigned CodePoint(const std::u16string& character) {
  if (character.size() == 1) return character[0];
  return SupplementaryPlaneStart + ((static_cast<unsigned>(character[0] - HighSurrogateFirst) << SurrogateBits) |
                                    static_cast<unsigned>(character[1] - LowSurrogateFirst));
}

// The request in code page 949 as the block carries it, or an error naming what stops it.
std::optional<veltra::NarrowText> ToBlockText(const std::string& bytes, RequestEncoding encoding, std::string& error) {
  veltra::NarrowText narrow;
  if (encoding == RequestEncoding::Cp949) {
    std::u16string wide;
    if (!veltra::WidenCp949(bytes, wide)) {
      error = "the request is not code page 949 text";
      return std::nullopt;
    }
    narrow = bytes;
  } else {
    std::string_view text(bytes);
    if (text.starts_with(Utf8ByteOrderMark)) text.remove_prefix(Utf8ByteOrderMark.size());
    veltra::NarrowText converted;
    if (!veltra::Utf8ToCp949(text, converted)) {
      error = "the request is not UTF-8 text";
      return std::nullopt;
    }
    // The conversion puts "?" for a character the code page lacks; find the first one.
    if (std::count(converted.begin(), converted.end(), '?') != std::count(text.begin(), text.end(), '?')) {
      const std::u16string wide = veltra::Utf8ToUtf16(text);
      for (std::size_t i = 0; i < wide.size();) {
        const bool pair = IsHighSurrogate(wide[i]) && i + 1 < wide.size();
        const std::u16string character = wide.substr(i, pair ? 2 : 1);
        i += character.size();
        if (character != u"?" && veltra::NarrowCp949(character) == "?") {
          error = "code page 949 has no character " + veltra::Utf16ToUtf8(character) +
                  veltra::FormatInCLocale(" (U+%04X)", CodePoint(character));
          return std::nullopt;
        }
      }
    }
    narrow = std::move(converted);
  }
  if (const auto zero = narrow.find('\0'); zero != std::string::npos) {
    error = "the request holds a 0 byte at offset " + std::to_string(zero) + ", which would end it early";
    return std::nullopt;
  }
  return narrow;
}

// Removes the block on every way out of RunSend, including a signal that asked the
// program to end: TerminationSignalDeferral holds such signals back until then.
class RequestBlockRemoval {
 public:
  RequestBlockRemoval() = default;
  ~RequestBlockRemoval() { veltra::RemoveSharedBlock(veltra::RequestBlockName); }
  RequestBlockRemoval(const RequestBlockRemoval&) = delete;
  RequestBlockRemoval& operator=(const RequestBlockRemoval&) = delete;
};

int RunSend(const std::string& bytes, RequestEncoding encoding) {
  std::string error;
  const std::optional<veltra::NarrowText> text = ToBlockText(bytes, encoding, error);
  if (!text) {
    std::cerr << "veltra-report: " << error << "\n";
    return ExitInvalidRequest;
  }
  try {
    const veltra::TerminationSignalDeferral deferral;
    const std::string blockText = *text + '\0';
    if (veltra::CreateSharedBlock(veltra::RequestBlockName, blockText) == veltra::SharedBlockCreation::AlreadyExists) {
      std::cerr << "veltra-report: another request is being shown: the block "
                << veltra::SharedBlockFilePath(veltra::RequestBlockName)
                << " exists. Close that window first; if no VeltraReportMaker is running, the block was\n"
                   "left behind by a program that was killed and may be removed.\n";
      return ExitRequestBlockBusy;
    }
    const RequestBlockRemoval removal;
    return veltra::RunToEnd(deferral, veltra::ProgramBesideThisOne("VeltraReportMaker"), {});
  } catch (const std::system_error& failure) {
    std::cerr << "veltra-report: " << failure.what() << "\n";
    return ExitLibraryFailure;
  }
}

int RunBuild(const veltra::NarrowText& requestText, const std::optional<std::string>& outputFile) {
  veltra::PdfDocument document;
  if (!veltra::CreateReportDocument(document)) {
    std::cerr << "veltra-report: PDF Library call fail!\n";
    return ExitLibraryFailure;
  }
  // The copy is made under the same lock as the job, so no other job can replace the
  // saved report in between.
  std::optional<veltra::OutputLock> outputLock;
  try {
    if (outputFile) outputLock.emplace();
  } catch (const std::system_error& error) {
    std::cerr << "veltra-report: cannot lock the report folder: " << error.what() << "\n";
    return ExitLibraryFailure;
  }
  const veltra::JobResult result = veltra::ReportJob(document, requestText);
  switch (result.outcome) {
    case JobOutcome::Saved: break;
    case JobOutcome::InvalidRequest: std::cerr << result.message << "\n"; return ExitInvalidRequest;
    case JobOutcome::NoReportForType: std::cerr << result.message << "\n"; return ExitNoReportForType;
    case JobOutcome::LibraryFailure:
    case JobOutcome::Failed: std::cerr << "report not made: " << result.message << "\n"; return ExitLibraryFailure;
  }
  if (outputFile) {
    std::error_code error;
    std::filesystem::copy_file(result.savedPath, *outputFile, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
      std::cerr << "veltra-report: cannot write " << *outputFile << ": " << error.message() << "\n";
      std::cout << result.savedPath << "\n";
      return ExitLibraryFailure;
    }
  }
  std::cout << result.savedPath << "\n";
  return ExitSaved;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("no command given");
  if (args[0] == "--help" || args[0] == "-h") {
    std::cout << UsageText;
    return ExitSaved;
  }
  if (args[0] == "--version") {
    std::cout << "veltra-report " << VELTRA_VERSION << "\n";
    return ExitSaved;
  }
  Options options;
  options.command = args[0];
  if (options.command != "build" && options.command != "check" && options.command != "send") {
    return UsageError("unknown command " + args[0]);
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--encoding" || arg == "--output" || arg == "-o") {
      if (i + 1 >= args.size()) return UsageError(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--encoding") {
        if (value == "utf-8" || value == "utf8") {
          options.encoding = RequestEncoding::Utf8;
        } else if (value == "cp949") {
          options.encoding = RequestEncoding::Cp949;
        } else {
          return UsageError("unknown encoding " + value);
        }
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
  if (options.requestFile.empty()) return UsageError("no request file given");

  std::optional<std::string> bytes = ReadAll(options.requestFile);
  if (!bytes) {
    std::cerr << "veltra-report: cannot read " << options.requestFile << "\n";
    return ExitInvalidRequest;
  }
  if (options.command == "send") return RunSend(*bytes, options.encoding);
  const veltra::NarrowText requestText = ToRequestText(std::move(*bytes), options.encoding);
  return options.command == "check" ? RunCheck(requestText) : RunBuild(requestText, options.outputFile);
}
