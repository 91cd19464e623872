// Single-instance lock: a lock file held with flock() for the life of the
// process (or until Release). A second process finds it taken.
#pragma once

#include <string>

namespace platform {

class SingleInstanceLock {
public:
  explicit SingleInstanceLock(const std::string& name);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this process holds the lock; false when another one does.
  bool Acquired() const { return fd_ >= 0; }
  void Release();

private:
  int fd_ = -1;
};

} // namespace platform
