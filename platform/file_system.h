#pragma once
// The few file-system operations the reports need, on the system's own path bytes.
#include <string>

namespace veltra {

bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
// Creates one folder; the result is not needed by callers (a missing folder shows up
// later as a failed write).
void MakeDirectory(const std::string& path);
// Replaces `target` with `source` in one step (same file system).
bool ReplaceFile(const std::string& source, const std::string& target);
void RemoveFile(const std::string& path);
// A unique name for a temporary file in the folder of `path`.
std::string TemporarySiblingPath(const std::string& path);
// True when the file system holding `folder` has no room left for us.
bool IsDiskFull(const std::string& folder);
// True when both paths name one existing file.
bool IsSameFile(const std::string& first, const std::string& second);
// Copies `source` over `target` through a temporary file beside `target`, so that an
// earlier `target` stays whole until the copy is complete (a full disk leaves it as
// it was). Throws std::system_error naming the step that failed.
void CopyFileReplacing(const std::string& source, const std::string& target);
// Removes the temporary files that TemporarySiblingPath made for `path` and that are
// still there, such as those of a writer that was killed.
void RemoveTemporarySiblings(const std::string& path);
// Creates a new folder, readable by this user only, in the system's folder for
// temporary files ($TMPDIR, else /tmp) and returns its path; empty text when it cannot.
std::string CreateTemporaryFolder();

// The folder separator of this system.
inline constexpr char PathSeparator = '/';

}  // namespace veltra
