/*
 * Reads files up to a size limit and replaces them whole. CreateFile runs the write path in its
 * required order: WriteTemp fills and syncs a new file, Replace renames it over the target,
 * SyncFolder makes the rename durable. Write failures leave as exceptions naming the path, while
 * ReadRegular returns a status instead. The fault hooks are asked before the system call they
 * stand for, so a test fails at the same point the system would.
 */
#include "data/IOUntility.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
constexpr const char* kTempSuffix = ".tmp";

std::runtime_error IoError(const std::string& what, const std::string& path, int err) {
  return std::runtime_error(what + " \"" + path + "\": " + std::strerror(err));
}

// A bare file name gives "", which CreateFolder ignores and SyncFolder takes as the current
// folder.
std::string FolderOf(const std::string& filePath) {
  const size_t slash = filePath.rfind('/');
  return slash == std::string::npos ? "" : filePath.substr(0, slash);
}

int Fault(const std::string& path) { return IOUntility::writeFault ? IOUntility::writeFault(path) : 0; }

// "<file>.<pid>-<n>.tmp": unique among the running games on one folder.
std::string TempName(const std::string& filePath) {
  // Atomic, so two threads writing at once get different numbers; the pid in the name keeps
  // processes apart.
  static std::atomic<unsigned long> counter{0};
  return filePath + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + kTempSuffix;
}

bool Digits(const std::string& s, size_t from, size_t to) {
  // The range excludes `to`. An empty one is refused, so a name with nothing between the dot and
  // the dash is not taken for a temporary file.
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
}  // namespace

void IOUntility::CreateFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  fs::create_directories(path, ec);
  // The outcome is judged by whether a folder is there, not by ec, so one that exists already, or
  // that another process made meanwhile, is no error.
  if (!fs::is_directory(path)) throw std::runtime_error("cannot create folder \"" + path + "\": " + ec.message());
}

IOUntility::FileRead IOUntility::ReadRegular(const std::string& path, size_t maxBytes, bool followLinks) {
  FileRead r;
  auto failed = [&](int err) {
    r.status = ReadStatus::Failed;
    r.error = err;
    r.problem = std::string("cannot be read: ") + std::strerror(err);
    return r;
  };
  if (const int e = readFault ? readFault(path) : 0) return failed(e);
  auto notRegular = [&](mode_t mode) {
    r.status = ReadStatus::NotRegular;
    r.problem = S_ISDIR(mode) ? "is a folder" : "is not a regular file";
    return r;
  };
  // A device is not even opened (opening some has effects); the check after
  // opening covers a file swapped in between.
  struct stat st {};
  // lstat looks at a link itself, stat at what it points to. If the look fails, nothing is decided
  // here: the open below fails too and its errno tells a missing file from other trouble.
  if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0) {
    if (S_ISLNK(st.st_mode)) {
      r.status = ReadStatus::Link;
      r.problem = "is a link";
      return r;
    }
    if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
  }
  // Non-blocking, so a FIFO is never waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT) {
      r.status = ReadStatus::Missing;
      r.problem = "is missing";
      return r;
    }
    // With O_NOFOLLOW, open reports a link as ELOOP. This catches one put in place after the lstat
    // above and gives it the same status.
    if (e == ELOOP && !followLinks) {
      r.status = ReadStatus::Link;
      r.problem = "is a link";
      return r;
    }
    return failed(e);
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // Asks the open descriptor, not the path, so type and size belong to the file that will be read.
  if (::fstat(fd, &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
  auto tooLarge = [&] {
    r.status = ReadStatus::TooLarge;
    r.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
    r.text.clear();
    return r;
  };
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
  // One byte more than allowed tells a file that grew since the look above.
  r.text.resize(static_cast<size_t>(st.st_size) + 1);
  size_t done = 0;
  for (;;) {
    // A full buffer means the file is longer than fstat said. A 10-byte file gets 11 bytes of
    // room, so normally the second read returns 0 and ends the loop. If the file grew and maxBytes
    // is 100, the buffer goes to min(101, 22 + 4096) = 101 bytes; filling that proves the limit is
    // passed.
    if (done == r.text.size()) {
      if (r.text.size() > maxBytes) return tooLarge();
      r.text.resize(std::min(maxBytes + 1, r.text.size() * 2 + 4096));
    }
    const ssize_t n = ::read(fd, r.text.data() + done, r.text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(errno);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > maxBytes) return tooLarge();
  // Cuts off the spare room, so text holds just the bytes read.
  r.text.resize(done);
  r.status = ReadStatus::Read;
  return r;
}

std::string IOUntility::WriteTemp(const std::string& filePath, const std::string& content) {
  // The temporary file sits beside its target, so the later rename stays within one file system,
  // where it replaces the old file in one step.
  CreateFolder(FolderOf(filePath));
  std::string temp;
  int fd = -1;
  // A stale file of an earlier game with the same pid is never reused.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempName(filePath);
    if (const int e = Fault(temp)) throw IoError("cannot write", temp, e);
    // O_EXCL makes open fail with EEXIST if the name is taken, and the loop then tries the next
    // counter value; other errors end the attempt at once.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) throw IoError("cannot write", temp, errno);
  }
  if (fd < 0) throw IoError("cannot write", temp, EEXIST);
  // Closes and removes the unfinished file, then builds the exception for the caller to throw. The
  // errno comes in as an argument, read before close and unlink can change it.
  auto fail = [&](const char* what, int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return IoError(what, temp, err);
  };
  size_t done = 0;
  // write may take fewer bytes than offered, so the loop goes on from `done` until all are
  // written.
  while (done < content.size()) {
    if (const int e = Fault(filePath)) throw fail("cannot write", e);
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail("cannot write", errno);
    }
    done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a power loss could leave the new
  // name on a file without its content.
  if (::fsync(fd) != 0) throw fail("cannot flush", errno);
  // Does not go through fail, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    throw IoError("cannot flush", temp, e);
  }
  return temp;
}

// On failure temp stays where it is; removing it is up to the caller, as CreateFile does.
void IOUntility::Replace(const std::string& temp, const std::string& filePath) {
  if (const int e = Fault(filePath)) throw IoError("cannot replace", filePath, e);
  if (std::rename(temp.c_str(), filePath.c_str()) != 0) throw IoError("cannot replace", filePath, errno);
}

void IOUntility::SyncFolder(const std::string& folder) {
  const std::string path = folder.empty() ? "." : folder;
  if (const int e = Fault(path)) throw IoError("cannot flush the folder", path, e);
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw IoError("cannot flush the folder", path, errno);
  const int r = ::fsync(fd);
  // Saved before close, which may overwrite errno.
  const int e = errno;
  ::close(fd);
  // Some file systems cannot sync folders at all; their renames still happened.
  if (r != 0 && e != EINVAL && e != ENOTSUP && e != EOPNOTSUPP) throw IoError("cannot flush the folder", path, e);
}

std::string IOUntility::TempTarget(const std::string& fileName) {
  const size_t n = std::strlen(kTempSuffix);
  if (fileName.size() <= n || fileName.compare(fileName.size() - n, n, kTempSuffix) != 0) return "";
  // Takes the name apart from the right. For "HeroInfo.xml.4242-3.tmp", end is 19, the dash is at
  // 17 with "3" after it, and the dot at 12 with "4242" after it, which leaves "HeroInfo.xml". A
  // dot at 0 is refused, as no file name would remain.
  const size_t end = fileName.size() - n;
  const size_t dash = fileName.rfind('-', end);
  if (dash == std::string::npos || !Digits(fileName, dash + 1, end)) return "";
  const size_t dot = fileName.rfind('.', dash);
  if (dot == std::string::npos || dot == 0 || !Digits(fileName, dot + 1, dash)) return "";
  return fileName.substr(0, dot);
}

bool IOUntility::MoveAside(const std::string& path, const std::string& suffix, std::string& error) {
  // rename replaces a file that already has the suffixed name, so one kept aside earlier under the
  // same suffix is lost.
  if (std::rename(path.c_str(), (path + suffix).c_str()) == 0) return true;
  error = std::strerror(errno);
  return false;
}

void IOUntility::CreateFile(const std::string& filePath, const std::string& content) {
  const std::string temp = WriteTemp(filePath, content);
  try {
    if (beforeReplace) beforeReplace();
    Replace(temp, filePath);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // Outside the try because temp no longer exists after the rename. If this throws, the new
  // content is already in place, only not known to be durable.
  SyncFolder(FolderOf(filePath));
}

bool IOUntility::isFileExists(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a regular file gives false, as does a path
  // that cannot be examined.
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

void IOUntility::DeleteFile(const std::string& fileName) {
  std::error_code ec;
  fs::remove(fileName, ec);
}
