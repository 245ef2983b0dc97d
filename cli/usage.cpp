#include "cli/commands.h"
#include "job/report_kinds.h"

namespace veltra::cli {
namespace {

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
    "send: VeltraReportMaker's exit status; 1 the request cannot be converted or holds\n"
    "a 0 byte, 3 the block or the program could not be made, 75 another request's block\n"
    "exists.\n";

}  // namespace

void PrintUsage(std::ostream& out) {
  out << UsageText << "\nReports (report_type):";
  for (const ReportKind& kind : ReportKinds()) out << " " << kind.reportType << " " << kind.name << ";";
  out << "\n";
}

}  // namespace veltra::cli
