#pragma once
// One running game per data folder. Two games saving into one folder would
// overwrite each other's progress, so the second one is refused at start
// (the program exits with a message). The lock is the kernel's flock on the
// folder itself: it needs no file of its own, works on a read-only folder and
// is released when the game ends in any way, a kill included.
#include <string>

class DataFolderLock {
 public:
  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  /// Takes the folder; false with the reason when another game holds it or it cannot be opened.
  bool Acquire(const std::string& folder, std::string& error);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
