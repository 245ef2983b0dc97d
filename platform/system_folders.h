#pragma once
// Roots of the data folders on this system.
#include <string>

namespace veltra {

// The user's roaming application-data folder, the low-integrity local one, and the
// installation's data folder. Empty text when the system gives none.
std::string RoamingFolder();
std::string LocalLowFolder();
std::string InstallationDataFolder();

}  // namespace veltra
