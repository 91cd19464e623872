#include "platform/file_rewrite.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
namespace {

namespace fs = std::filesystem;

// More links than this in a row is a loop.
constexpr int kMostLinks = 40;

// Our temporary file of NAME is ".NAME.qlmtmp-" and the six letters and
// digits mkstemp puts in place of "XXXXXX". The mark keeps the cleanup
// below off the user's own ".NAME.backup" and other programs' files.
constexpr std::string_view kTempMark = "qlmtmp-";
constexpr std::size_t kTempSuffixChars = 6;

std::string TemporaryPrefix(std::string_view name) { return "." + std::string(name) + "." + std::string(kTempMark); }

RenameCall renameCall = nullptr;

fs::path FolderOf(const fs::path& target) { return target.parent_path().empty() ? fs::path(".") : target.parent_path(); }

// The folder entry is flushed too, so the rename survives a crash; a folder
// that cannot be opened for that changes nothing about the write itself.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool Refused(int err) { return err == EACCES || err == EPERM; }

int ReplaceByRename(const fs::path& target, const ContentWriter& write, mode_t mode, bool& folderRefused) {
  std::string tmpl = (FolderOf(target) / (TemporaryPrefix(target.filename().string()) + "XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    folderRefused = Refused(errno);
    return errno;
  }
  int err = write(fd);
  if (!err && ::fchmod(fd, mode) != 0) err = errno;
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && (renameCall ? renameCall : ::rename)(tmpl.c_str(), target.c_str()) != 0) {
    err = errno;
    // A sticky folder lets us create our file but not replace another
    // user's: the same as a folder that takes no new files.
    folderRefused = Refused(err);
  }
  if (err) {
    ::unlink(tmpl.c_str());
    return err;
  }
  SyncFolder(FolderOf(target));
  return 0;
}

// No O_TRUNC: until the new bytes are written the old ones are still there.
int OverwriteInPlace(const fs::path& target, const ContentWriter& write) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = write(fd);
  if (!err) {
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(fd, end) != 0) err = errno;
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  return err;
}

// Our temporary prefix of NAME followed by what mkstemp makes of "XXXXXX".
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  const std::string prefix = TemporaryPrefix(name);
  if (entry.size() != prefix.size() + kTempSuffixChars || !entry.starts_with(prefix)) return false;
  for (const char c : entry.substr(prefix.size())) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

// A write that was cut off (the program killed while saving) leaves its
// temporary file behind; the next good write of the same file clears them.
// Only plain files of this user: in a shared folder another user's copy of
// the program may be writing right now.
void RemoveStaleTemporaries(const fs::path& target) {
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(FolderOf(target).c_str()));
  if (!dir) return;
  const std::string name = target.filename().string();
  const int dfd = ::dirfd(dir.get());
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!IsTemporaryOf(entry->d_name, name)) continue;
    struct stat st {};
    if (::fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlinkat(dfd, entry->d_name, 0);
  }
}

} // namespace

int WriteAllBytes(int fd, std::string_view bytes) {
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

int RewriteFile(const fs::path& file, const ContentWriter& write, mode_t newFileMode) {
  const fs::path target = ResolveWriteTarget(file);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  const mode_t mode = exists ? (st.st_mode & 07777) : newFileMode;
  bool folderRefused = false;
  int err = ReplaceByRename(target, write, mode, folderRefused);
  if (err != 0 && folderRefused && exists && ::access(target.c_str(), W_OK) == 0) err = OverwriteInPlace(target, write);
  if (err == 0) RemoveStaleTemporaries(target);
  return err;
}

int RewriteFile(const fs::path& file, std::string_view bytes, mode_t newFileMode) {
  return RewriteFile(file, [bytes](int fd) { return WriteAllBytes(fd, bytes); }, newFileMode);
}

void SetRewriteRenameForTests(RenameCall call) { renameCall = call; }

} // namespace platform
