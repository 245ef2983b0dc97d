#pragma once
// The file names a batch saves its reports under.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_requests.h"
#include "cli/request_input.h"

namespace veltra::cli {

// `text` made safe for a file name on any common system: the characters that some
// system reserves (/ \ : * ? " < > |) and control characters become "_", as does a
// leading dot; trailing dots and spaces go; at most 200 bytes, cut between
// characters. Empty when nothing usable is left.
std::string SafeFileName(std::string_view text);

// `pattern` with every {field} replaced by that field of the learner (user_info, at the
// top of a score report request or in overall_info of a term report), read as text in
// UTF-8; a field the request lacks gives empty text. Empty text when every field the
// pattern names is empty: the name would say nothing about the learner.
std::string ExpandNamePattern(std::string_view pattern, const std::string& requestBytes, RequestEncoding encoding);

// One PDF file name per request, in order, each unique: from the pattern when one is
// given and it gives a usable name, else from the request's input. A name already
// taken gets "-2", "-3", ... The names depend on the whole input, never on which
// requests a shard takes, so that shards can be gathered into one folder.
std::vector<std::string> OutputNames(const std::vector<BatchRequest>& requests,
                                     const std::optional<std::string>& pattern, RequestEncoding encoding);

}  // namespace veltra::cli
