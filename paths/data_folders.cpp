/*
 * Returns the install folder (or a test override) or the roaming folder plus a fixed data subpath,
 * and builds artwork paths and the report output folder from them. CreateDirectoryTree recurses up
 * to the outermost missing parent before making each folder.
 */
#include "paths/data_folders.h"

#include "platform/file_system.h"
#include "platform/system_folders.h"

namespace veltra {
namespace {

constexpr const char* ProgramFilesFolderName = "PROGRAMFILES";
constexpr const char* RoamingFolderName = "ROAMING";
constexpr const char* LocalLowFolderName = "LOCALLOW";
constexpr const char* DataFolderBelowRoot = "/brisquel/veltra";
constexpr const char* ReportFolderName = "/report";
constexpr const char* ScoreArtworkFolder = "/report/image/score_report/";
constexpr const char* TermArtworkFolder = "/report/image/term_report/";

// A function-local static: OverrideProgramFilesFolder writes it, and GetSpecialFolder reads it on
// every call.
std::string& ProgramFilesOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string GetSpecialFolder(const std::string& name) {
  if (name == ProgramFilesFolderName) {
    return ProgramFilesOverride().empty() ? InstallationDataFolder() : ProgramFilesOverride();
  }
  if (name == RoamingFolderName) return RoamingFolder();
  if (name == LocalLowFolderName) return LocalLowFolder();
  return {};
}

std::string GetProgramFilesDataFolder() { return GetSpecialFolder(ProgramFilesFolderName) + DataFolderBelowRoot; }

std::string GetRoamingDataFolder() { return GetSpecialFolder(RoamingFolderName) + DataFolderBelowRoot; }

std::string ArtworkPath(ArtworkSet set, std::string_view fileName) {
  const char* folder = set == ArtworkSet::ScoreReport ? ScoreArtworkFolder : TermArtworkFolder;
  return GetProgramFilesDataFolder() + folder + std::string(fileName);
}

void CreateDirectoryTree(const std::string& path) {
  if (path.empty()) return;
  std::string folder = path;
  // Only one trailing separator is dropped, so "a/b/" is checked and created as "a/b".
  if (folder.back() == PathSeparator) folder.pop_back();
  if (PathExists(folder)) return;
  // A '/' byte never occurs inside a multi-byte character of the system's path
  // encoding, so the last one always separates the parent.
  const auto separator = folder.rfind(PathSeparator);
  // Parents first: for "a/b/c" with only "a" present, this recurses to "a/b", which stops at "a",
  // makes "a/b", then "a/b/c" is made. A name with no separator recurses on empty text, which
  // returns at once.
  CreateDirectoryTree(separator == std::string::npos ? std::string() : folder.substr(0, separator));
  MakeDirectory(folder);
}

std::string CreateReportOutputFolder() {
  const std::string folder = GetRoamingDataFolder() + ReportFolderName;
  CreateDirectoryTree(folder);
  return folder;
}

void OverrideProgramFilesFolder(const std::string& folder) { ProgramFilesOverride() = folder; }

}  // namespace veltra
