#pragma once
#include <filesystem>
#include <string>

namespace veltra::test {

// A fresh folder below the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Points the roaming data folder (XDG_DATA_HOME) and, optionally, the installation's
// data folder at temporary folders while it lives.
class ScopedDataFolders {
 public:
  enum class Artwork { Installed, Empty };
  explicit ScopedDataFolders(Artwork artwork = Artwork::Installed);
  ~ScopedDataFolders();

  std::string roaming() const { return roaming_.path(); }
  // The folder that holds report/image/... when Artwork::Empty was chosen.
  std::string programData() const { return programFiles_.path() + "/brisquel/veltra"; }
  std::string reportFolder() const { return roaming_.path() + "/brisquel/veltra/report"; }

 private:
  TemporaryFolder roaming_;
  TemporaryFolder programFiles_;
  std::string previousXdgDataHome_;
  bool hadXdgDataHome_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace veltra::test
