#pragma once
// Keeps report jobs out of each other's way in the report output folder.
namespace veltra {

// A job writes fixed file names into the output folder (chart pictures, the PDF) and
// reads them back at once; two jobs at the same time could mix one learner's pictures
// into another learner's report. While an OutputLock lives, no other process or thread
// holds one: the constructor creates the output folder and waits for its lock file.
// The thread that holds it may take it again, so a caller can keep the folder for
// itself from the job until it has read the saved report back. Throws
// std::system_error when the lock file cannot be opened or locked.
class OutputLock {
 public:
  OutputLock();
  ~OutputLock();
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;
};

}  // namespace veltra
