/*
 * Turns the command's inputs into an ordered list of requests. A folder gives its .json files in
 * sorted order; "-" and JSON Lines files give one request per non-blank line; any other path is a
 * single request file. An input that cannot be read becomes one request holding the error, which
 * RequestBytes hands back later so that the request counts as failed.
 */
#include "cli/batch_requests.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "cli/request_input.h"

namespace veltra::cli {
namespace {

constexpr std::string_view StandardInput = "-";
constexpr std::string_view RequestExtension = ".json";
constexpr std::array JsonLinesExtensions = {std::string_view(".jsonl"), std::string_view(".ndjson")};

// The extension comparison is case-sensitive, so ".JSONL" is read as a single request file.
bool IsJsonLines(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return std::find(JsonLinesExtensions.begin(), JsonLinesExtensions.end(), extension) != JsonLinesExtensions.end();
}

BatchRequest Unreadable(const std::string& input, const std::string& error) {
  BatchRequest request;
  request.input = input;
  request.error = error;
  return request;
}

void AddLines(const std::string& input, const std::string& namePrefix, const std::string& text,
              std::vector<BatchRequest>& requests) {
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    BatchRequest request;
    request.input = input + ":" + std::to_string(number);
    request.inputName = namePrefix + std::to_string(number);
    request.line = std::move(line);
    requests.push_back(std::move(request));
  }
}

void AddFile(const std::filesystem::path& path, std::vector<BatchRequest>& requests) {
  BatchRequest request;
  request.input = path.string();
  request.inputName = path.stem().string();
  request.file = path.string();
  requests.push_back(std::move(request));
}

void AddFolder(const std::string& input, std::vector<BatchRequest>& requests) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // The folder is not searched recursively. The first error stops the listing, and the whole
  // folder then becomes one failed request, with any files found so far dropped.
  for (std::filesystem::directory_iterator entry(input, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() == RequestExtension && entry->is_regular_file()) files.push_back(entry->path());
  }
  if (error) {
    requests.push_back(Unreadable(input, "cannot read the folder " + input + ": " + error.message()));
    return;
  }
  // Sorting makes the order, and with it the sharding and the name suffixes, independent of the
  // order in which the folder lists its files.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) AddFile(file, requests);
}

}  // namespace

std::vector<BatchRequest> GatherRequests(const std::vector<std::string>& inputs) {
  std::vector<BatchRequest> requests;
  for (const std::string& input : inputs) {
    const std::filesystem::path path(input);
    // "-" always means standard input, even when a folder of that name exists.
    if (input != StandardInput && std::filesystem::is_directory(path)) {
      AddFolder(input, requests);
    } else if (input == StandardInput || IsJsonLines(path)) {
      std::string error;
      const std::optional<std::string> text = ReadRequestBytes(input, error);
      if (!text) {
        requests.push_back(Unreadable(input, error));
        continue;
      }
      AddLines(input, input == StandardInput ? std::string() : path.stem().string() + "-", *text, requests);
    } else {
      AddFile(path, requests);
    }
  }
  return requests;
}

// A stored error comes first; a file request is read again at each call, so naming with a pattern
// and feeding a worker each read it.
std::optional<std::string> RequestBytes(const BatchRequest& request, std::string& error) {
  if (!request.error.empty()) {
    error = request.error;
    return std::nullopt;
  }
  if (request.file.empty()) return request.line;
  return ReadRequestBytes(request.file, error);
}

}  // namespace veltra::cli
