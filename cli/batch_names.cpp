/*
 * Names the PDF files of a batch. When a pattern is given, each request is parsed to find its
 * learner fields, which fill the pattern's placeholders. The result, the input's name or "report"
 * as a last resort, passes through SafeFileName, and an unordered_set of names already used adds
 * number suffixes to repeats.
 */
#include "cli/batch_names.h"

#include <string>
#include <unordered_set>

#include "job/report_kinds.h"
#include "job/request.h"
#include "json/json_fields.h"

namespace veltra::cli {
namespace {

constexpr std::string_view ReservedCharacters = "/\\:*?\"<>|";
constexpr char Replacement = '_';
constexpr std::size_t MostNameBytes = 200;
constexpr unsigned char FirstPrintable = 0x20;
constexpr unsigned char Delete = 0x7F;
constexpr unsigned char ContinuationMask = 0xC0;
constexpr unsigned char ContinuationByte = 0x80;
constexpr std::string_view PdfExtension = ".pdf";

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & ContinuationMask) == ContinuationByte; }

// The learner's fields, where the request's report keeps them.
const JsonObject& LearnerFields(const ParsedRequest& request) {
  static const JsonObject none;
  if (request.verdict != RequestVerdict::Valid) return none;
  const ReportKind* kind = FindReportKind(request.reportType);
  return kind ? LearnerInfo(*kind, request.root->object) : none;
}

std::string Utf8Field(const JsonObject& fields, std::string_view key) {
  std::u16string wide;
  // A field that fails this widening gives empty text, just like a missing field.
  if (!WidenCp949(GetTextField(fields, key), wide)) return {};
  return Utf16ToUtf8(wide);
}

}  // namespace

std::string SafeFileName(std::string_view text) {
  std::string name;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool reserved = ReservedCharacters.find(c) != std::string_view::npos || byte < FirstPrintable || byte == Delete;
    name += reserved ? Replacement : c;
  }
  if (!name.empty() && name.front() == '.') name.front() = Replacement;
  if (name.size() > MostNameBytes) {
    std::size_t cut = MostNameBytes;
    while (cut > 0 && IsContinuation(name[cut])) --cut;
    name.resize(cut);
  }
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

std::string ExpandNamePattern(std::string_view pattern, const std::string& requestBytes, RequestEncoding encoding) {
  const ParsedRequest request = ReadRequest(ToRequestText(requestBytes, encoding));
  const JsonObject& fields = LearnerFields(request);
  std::string expanded;
  bool saysSomething = false;
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t open = pattern.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    // A '{' with no '}' after it is copied as plain text, along with the rest of the pattern; "{}"
    // looks up the empty key.
    if (close == std::string_view::npos) {
      expanded += pattern.substr(at);
      break;
    }
    expanded += pattern.substr(at, open - at);
    const std::string field = Utf8Field(fields, pattern.substr(open + 1, close - open - 1));
    saysSomething = saysSomething || !field.empty();
    expanded += field;
    at = close + 1;
  }
  // "{name}-{class}" gives "X-" when name is "X" and class is missing, but gives empty text when
  // both are missing.
  return saysSomething ? expanded : std::string();
}

std::vector<std::string> OutputNames(const std::vector<BatchRequest>& requests,
                                     const std::optional<std::string>& pattern, RequestEncoding encoding) {
  std::vector<std::string> names;
  std::unordered_set<std::string> taken;
  for (const BatchRequest& request : requests) {
    std::string base;
    std::string error;
    if (pattern) {
      if (const std::optional<std::string> bytes = RequestBytes(request, error)) {
        // A request whose bytes cannot be read falls back to its input name.
        base = SafeFileName(ExpandNamePattern(*pattern, *bytes, encoding));
      }
    }
    if (base.empty()) base = SafeFileName(request.inputName);
    if (base.empty()) base = "report";
    std::string name = base;
    // Repeats are checked before the extension is added: three bases "x" give x, x-2 and x-3.
    for (int copy = 2; taken.contains(name); ++copy) name = base + "-" + std::to_string(copy);
    taken.insert(name);
    names.push_back(name + std::string(PdfExtension));
  }
  return names;
}

}  // namespace veltra::cli
