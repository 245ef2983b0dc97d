#pragma once
// The input and output data folders and the creation of missing output folders.
#include <string>

namespace veltra {

// "PROGRAMFILES", "ROAMING" or "LOCALLOW" (exact case); any other name gives empty text.
std::string GetSpecialFolder(const std::string& name);

// Input artwork, read only.
std::string GetProgramFilesDataFolder();
// Output: chart images and the PDF.
std::string GetRoamingDataFolder();

// Creates `path` and any missing parents, outermost first. Reports nothing: a folder
// that cannot be created shows up later as a failed write.
void CreateDirectoryTree(const std::string& path);

// The report output folder below the roaming data folder, created if missing.
std::string CreateReportOutputFolder();

// Lets tests read artwork from a folder of their own; empty text restores the
// installation's folder.
void OverrideProgramFilesFolder(const std::string& folder);

}  // namespace veltra
