// Single-instance lock: a lock file held with flock() for the life of the
// process (or until Release). A second process finds it taken. A lock file
// that cannot be made or locked at all is not another copy running.
#pragma once

#include <string>

namespace platform {

class SingleInstanceLock {
public:
  explicit SingleInstanceLock(const std::string& name);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this process holds the lock.
  bool Acquired() const { return fd_ >= 0; }
  // True only when another process holds the lock.
  bool HeldElsewhere() const { return heldElsewhere_; }
  void Release();

private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
};

} // namespace platform
