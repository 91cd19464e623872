/*
 * Takes an exclusive, non-blocking flock() on a lock file in the runtime folder, keeping the
 * descriptor open while held; fd_ of -1 means not held.
 */
#include "platform/single_instance.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/program_folders.h"

namespace platform {

SingleInstanceLock::SingleInstanceLock(const std::string& name) {
  const auto path = RuntimeFolder() / (name + ".lock");
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Only a lock already taken elsewhere counts; any other flock error leaves heldElsewhere_
    // false.
    heldElsewhere_ = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
  }
}

SingleInstanceLock::~SingleInstanceLock() { Release(); }

void SingleInstanceLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

} // namespace platform
