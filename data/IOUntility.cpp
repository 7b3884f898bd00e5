#include "data/IOUntility.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
std::runtime_error IoError(const std::string& what, const std::string& path) {
  return std::runtime_error(what + " \"" + path + "\": " + std::strerror(errno));
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;  // some file systems cannot open folders; the rename still happened
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

void IOUntility::CreateFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!fs::is_directory(path)) throw std::runtime_error("cannot create folder \"" + path + "\": " + ec.message());
}

void IOUntility::CreateFile(const std::string& filePath, const std::string& content) {
  const size_t slash = filePath.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : filePath.substr(0, slash);
  CreateFolder(folder);
  const std::string temp = filePath + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw IoError("cannot write", temp);
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const auto e = IoError("cannot write", temp);
      ::close(fd);
      ::unlink(temp.c_str());
      throw e;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const auto e = IoError("cannot flush", temp);
    ::unlink(temp.c_str());
    throw e;
  }
  if (beforeReplace) beforeReplace();
  if (std::rename(temp.c_str(), filePath.c_str()) != 0) {
    const auto e = IoError("cannot replace", filePath);
    ::unlink(temp.c_str());
    throw e;
  }
  SyncFolder(folder);
}

bool IOUntility::isFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void IOUntility::DeleteFile(const std::string& fileName) {
  std::error_code ec;
  fs::remove(fileName, ec);
}
