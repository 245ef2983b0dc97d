/*
 * Frames the messages between batch and its workers. A task frame is a header line with the
 * encoding word and the byte lengths of the destination and the request, followed by exactly those
 * bytes. An answer is a single line with a status word, the seconds and, for a failure, a message.
 * DecodeAnswer and ReadTask return none for input that does not fit this form.
 */
#include "cli/batch_protocol.h"

#include <charconv>

#include "platform/c_locale.h"

namespace veltra::cli {
namespace {

constexpr std::string_view Utf8Word = "utf-8";
constexpr std::string_view Cp949Word = "cp949";
constexpr std::string_view SavedWord = "saved";
constexpr std::string_view FailedWord = "failed";

std::string_view EncodingWord(RequestEncoding encoding) {
  return encoding == RequestEncoding::Cp949 ? Cp949Word : Utf8Word;
}

// >> skips leading whitespace; the word must be digits only, and a value too large for size_t is
// rejected.
std::optional<std::size_t> ReadSize(std::istream& in) {
  std::string word;
  if (!(in >> word)) return std::nullopt;
  std::size_t size = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return size;
}

// A read shorter than `size` gives none.
std::optional<std::string> ReadBytes(std::istream& in, std::size_t size) {
  std::string bytes(size, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

}  // namespace

// Lengths are in bytes, so either text may hold newlines or spaces. A UTF-8 task for "a.pdf" with
// a 10-byte request gives "utf-8 5 10\n" followed by 15 bytes.
std::string EncodeTask(const BatchTask& task) {
  std::string frame = std::string(EncodingWord(task.encoding)) + " " + std::to_string(task.destination.size()) + " " +
                      std::to_string(task.request.size()) + "\n";
  return frame + task.destination + task.request;
}

std::optional<BatchTask> ReadTask(std::istream& in) {
  std::string encoding;
  if (!(in >> encoding) || (encoding != Utf8Word && encoding != Cp949Word)) return std::nullopt;
  const std::optional<std::size_t> destinationSize = ReadSize(in);
  const std::optional<std::size_t> requestSize = ReadSize(in);
  // The header must end in exactly one '\n', so the destination bytes begin right after it.
  if (!destinationSize || !requestSize || in.get() != '\n') return std::nullopt;
  BatchTask task;
  task.encoding = encoding == Cp949Word ? RequestEncoding::Cp949 : RequestEncoding::Utf8;
  std::optional<std::string> destination = ReadBytes(in, *destinationSize);
  std::optional<std::string> request = ReadBytes(in, *requestSize);
  if (!destination || !request) return std::nullopt;
  task.destination = std::move(*destination);
  task.request = std::move(*request);
  return task;
}

std::string EncodeAnswer(const BatchAnswer& answer) {
  std::string line = std::string(answer.saved ? SavedWord : FailedWord) + " " + FormatInCLocale("%.3f", answer.seconds);
  if (answer.saved) return line;
  std::string message = answer.message;
  // Line breaks in the message become spaces, so the answer stays on one line.
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line + " " + message;
}

std::optional<BatchAnswer> DecodeAnswer(std::string_view line) {
  BatchAnswer answer;
  const auto firstSpace = line.find(' ');
  // "saved" alone, with no space, is no answer; "failed 1.250" gives an empty message.
  if (firstSpace == std::string_view::npos) return std::nullopt;
  const std::string_view word = line.substr(0, firstSpace);
  if (word != SavedWord && word != FailedWord) return std::nullopt;
  answer.saved = word == SavedWord;
  const std::string_view rest = line.substr(firstSpace + 1);
  const auto secondSpace = rest.find(' ');
  answer.seconds = ReadDoubleInCLocale(std::string(rest.substr(0, secondSpace)).c_str());
  if (secondSpace != std::string_view::npos) answer.message = std::string(rest.substr(secondSpace + 1));
  return answer;
}

}  // namespace veltra::cli
