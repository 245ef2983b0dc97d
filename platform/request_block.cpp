/*
 * Opens the named request block read-only and maps its first MaxRequestBytes + 1 bytes. It keeps
 * the block only when a 0 byte lies within that start. Otherwise it drops the block and stores a
 * message that tells an empty block, a short block without a 0 byte, a full-length start without
 * one and a failed mapping apart. Text later copies the bytes before the 0 byte.
 */
#include "platform/request_block.h"

#include <utility>

namespace veltra {
namespace {

// With MaxRequestBytes of 16 << 20, the message reads "16 MiB".
constexpr std::size_t BytesPerMebibyte = std::size_t{1} << 20;

}  // namespace

std::optional<NarrowText> TextBeforeEndMark(std::string_view blockStart) {
  const std::size_t end = blockStart.find('\0');
  if (end == std::string_view::npos) return std::nullopt;
  return NarrowText(blockStart.substr(0, end));
}

RequestBlockReader::RequestBlockReader(const std::string& name) {
  OpenedSharedBlock opened = OpenSharedBlockForReading(name);
  opening_ = opened.opening;
  problem_ = std::move(opened.problem);
  // A missing or refused block keeps the problem text from opening and is never mapped.
  if (opening_ != SharedBlockOpening::Opened) return;
  block_ = std::move(opened.block);

  constexpr std::size_t LongestBlockStart = MaxRequestBytes + 1;  // the text and its 0 byte
  // Bounded by LongestBlockStart whatever the block's size, so a 1 GiB block still maps only 16
  // MiB + 1 bytes.
  MappedBlockStart mapped = MapBlockStart(block_, LongestBlockStart);
  const std::size_t mappedBytes = mapped.view.bytes().size();
  if (mapped.view.bytes().find('\0') != std::string_view::npos) {
    view_ = std::move(mapped.view);
    return;
  }

  // Resetting block_ closes the descriptor; the mapped view is unmapped when `mapped` goes out of
  // scope.
  opening_ = SharedBlockOpening::Refused;
  block_ = SharedMemoryBlock();
  if (!mapped.problem.empty()) {
    problem_ = name + ": " + mapped.problem;
  } else if (mappedBytes == 0) {
    problem_ = name + " is empty: it holds no request";
  } else if (mappedBytes < LongestBlockStart) {
    problem_ = name + " holds no 0 byte to end the request";
  } else {
    problem_ = name + " holds no 0 byte within its first " + std::to_string(MaxRequestBytes / BytesPerMebibyte) +
               " MiB: a request may be at most " + std::to_string(MaxRequestBytes) + " bytes long";
  }
}

NarrowText RequestBlockReader::Text() const {
  if (opening_ != SharedBlockOpening::Opened) return {};
  // A reader that opened its block has a 0 byte in view_, so the empty fallback is not reached
  // then.
  return TextBeforeEndMark(view_.bytes()).value_or(NarrowText());
}

}  // namespace veltra
