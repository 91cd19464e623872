#include "platform/file_rewrite.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

// More links than this in a row is a loop.
constexpr int kMostLinks = 40;

int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// The folder entry is flushed too, so the rename survives a crash; a folder
// that cannot be opened for that changes nothing about the write itself.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int ReplaceByRename(const fs::path& target, std::string_view bytes, mode_t mode, bool& folderRefused) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string tmpl = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    folderRefused = errno == EACCES || errno == EPERM;
    return errno;
  }
  int err = WriteAll(fd, bytes);
  if (!err && ::fchmod(fd, mode) != 0) err = errno;
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmpl.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tmpl.c_str());
    return err;
  }
  SyncFolder(folder);
  return 0;
}

// No O_TRUNC: until the new bytes are written the old ones are still there.
int OverwriteInPlace(const fs::path& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = WriteAll(fd, bytes);
  if (!err && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) err = errno;
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  return err;
}

} // namespace

fs::path ResolveWriteTarget(const fs::path& file) {
  fs::path path = file;
  for (int i = 0; i < kMostLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path link = fs::read_symlink(path, ec);
    if (ec) return path;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path;
}

int RewriteFile(const fs::path& file, std::string_view bytes, mode_t newFileMode) {
  const fs::path target = ResolveWriteTarget(file);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  const mode_t mode = exists ? (st.st_mode & 07777) : newFileMode;
  bool folderRefused = false;
  const int err = ReplaceByRename(target, bytes, mode, folderRefused);
  if (err == 0 || !folderRefused || !exists || ::access(target.c_str(), W_OK) != 0) return err;
  return OverwriteInPlace(target, bytes);
}

} // namespace platform
