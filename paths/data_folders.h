#pragma once
// The input and output data folders and the creation of missing output folders.
#include <string>
#include <string_view>

namespace veltra {

// "PROGRAMFILES", "ROAMING" or "LOCALLOW" (exact case); any other name gives empty text.
std::string GetSpecialFolder(const std::string& name);

// Input artwork, read only.
std::string GetProgramFilesDataFolder();
// Output: chart images and the PDF.
std::string GetRoamingDataFolder();

// The two reports' artwork folders below the input folder.
enum class ArtworkSet { ScoreReport, TermReport };
// The artwork file `fileName` of `set`: GetProgramFilesDataFolder() +
// "/report/image/score_report/" (or ".../term_report/") + fileName.
std::string ArtworkPath(ArtworkSet set, std::string_view fileName);

// Creates `path` and any missing parents, outermost first. Reports nothing: a folder
// that cannot be created shows up later as a failed write.
void CreateDirectoryTree(const std::string& path);

// The report output folder below the roaming data folder, created if missing.
std::string CreateReportOutputFolder();

// Lets tests read artwork from a folder of their own; empty text restores the
// installation's folder.
void OverrideProgramFilesFolder(const std::string& folder);

}  // namespace veltra
