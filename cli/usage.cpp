/*
 * Prints the command-line help: a fixed text of commands, options and exit statuses, then one line
 * listing every report kind from ReportKinds by type and name. main sends it to standard output
 * for --help and to standard error after a usage error.
 */
#include "cli/commands.h"
#include "job/report_kinds.h"

namespace veltra::cli {
namespace {

// The statuses given here match ExitStatus: batch's 1 for some requests not saved shares its value
// with an invalid request.
constexpr const char* UsageText =
    "Usage: veltra-report build [--encoding utf-8|cp949] [--output FILE] REQUEST\n"
    "       veltra-report check [--encoding utf-8|cp949] REQUEST\n"
    "       veltra-report send [--encoding utf-8|cp949] REQUEST\n"
    "       veltra-report batch [--jobs N] [--encoding utf-8|cp949] [--name PATTERN]\n"
    "                           [--report FILE] [--shard K/N] --output-dir DIR INPUT...\n"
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
    "  batch   builds one PDF per request into DIR on N worker processes (default: one\n"
    "          per processor). INPUT is a request file, a folder of *.json requests or a\n"
    "          JSON Lines file (*.jsonl, *.ndjson; - for standard input), one request\n"
    "          per line. Each PDF is named after its input (learner7.pdf for\n"
    "          learner7.json, requests-7.pdf for line 7 of requests.jsonl, 7.pdf for\n"
    "          line 7 of standard input) or by --name from the learner's fields, such as\n"
    "          --name '{user_name}_{apply_date}', made safe for file names and unique.\n"
    "          --report FILE writes one JSON line per request (input, output, status,\n"
    "          message, seconds); --shard K/N builds only every N-th request from the\n"
    "          K-th on, so that N machines share one input\n"
    "\n"
    "  --encoding utf-8   the request is UTF-8 (the default; a byte-order mark is skipped)\n"
    "  --encoding cp949   the request is code page 949, as the shared-memory block holds it\n"
    "  -o, --output FILE  also write the finished PDF to FILE\n"
    "\n"
    "Exit status: 0 saved (or valid), 1 the request could not be read or is invalid,\n"
    "2 report_type names no report, 3 the report could not be made, 64 usage error.\n"
    "send: VeltraReportMaker's exit status; 1 the request cannot be converted or holds\n"
    "a 0 byte, 3 the block or the program could not be made, 75 another request's block\n"
    "exists.\n"
    "batch: 0 every report saved, 1 some not, 3 the folder, the report file or the\n"
    "workers could not be made, 128+N interrupted by signal N.\n";

}  // namespace

void PrintUsage(std::ostream& out) {
  // With two kinds the tail reads "Reports (report_type): T1 N1; T2 N2;", each entry led by a
  // space and ended by a semicolon, then a newline.
  out << UsageText << "\nReports (report_type):";
  for (const ReportKind& kind : ReportKinds()) out << " " << kind.reportType << " " << kind.name << ";";
  out << "\n";
}

}  // namespace veltra::cli
