/*
 * Holds an exclusive flock through an open descriptor of the folder, which the destructor closes
 * to release the lock. LOCK_NB makes a taken folder fail at once instead of waiting.
 */
#include "data/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::Acquire(const std::string& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the data folder \"" + folder + "\": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int e = errno;
    ::close(fd);
    error = e == EWOULDBLOCK ? "another bandbrawl is running on the data folder \"" + folder +
                                   "\"; close it first or pass another --data-dir"
                             : "cannot lock the data folder \"" + folder + "\": " + std::strerror(e);
    return false;
  }
  // The earlier lock goes only now, so a failed Acquire leaves it held.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}
