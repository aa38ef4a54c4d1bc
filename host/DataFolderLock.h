#pragma once
// One copy of the program per data folder: the lock file "quibs.lock" in it, held with flock() for
// as long as this object lives (the system lets it go when the process ends, however it ends).
#include <string>

namespace host {

class DataFolderLock {
  public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on `folder`; "" on success, else why not (not a folder, not writable, or
    // another copy holds it), as one line.
    std::string acquire(const std::string& folder);

  private:
    int m_fd = -1;
};

}  // namespace host
