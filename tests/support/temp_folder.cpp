/*
 * Scratch folders for tests. TemporaryFolder makes a uniquely named folder with mkdtemp and
 * removes its whole tree when destroyed. ScopedDataFolders points XDG_DATA_HOME, and for
 * Artwork::Empty the program files folder, at two such folders, and undoes both in its destructor.
 * ReadFile and WriteFile move whole files as raw bytes.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "paths/data_folders.h"

namespace veltra::test {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "veltra-test-XXXXXX").string();
  // mkdtemp fills in the six X's in place, so it needs a writable buffer that ends in a 0 byte.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScopedDataFolders::ScopedDataFolders(Artwork artwork) {
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Whether the variable existed is kept apart from its value, so that an unset variable is unset
  // again on restore rather than set to empty.
  hadXdgDataHome_ = previous != nullptr;
  if (previous) previousXdgDataHome_ = previous;
  ::setenv("XDG_DATA_HOME", roaming_.path().c_str(), 1);
  // With Artwork::Installed the program files folder is left as it is.
  if (artwork == Artwork::Empty) OverrideProgramFilesFolder(programFiles_.path());
}

ScopedDataFolders::~ScopedDataFolders() {
  OverrideProgramFilesFolder({});
  // The environment is restored to exactly its state before construction: the old value if there
  // was one, or no variable at all.
  if (hadXdgDataHome_) {
    ::setenv("XDG_DATA_HOME", previousXdgDataHome_.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace veltra::test
