// Sets QLM_THREADS (the page path's thread count) for its lifetime, so a
// test can run a path on one thread and on several.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class ThreadCount {
public:
  // Null unsets the variable.
  explicit ThreadCount(const char* value) {
    if (const char* old = std::getenv("QLM_THREADS")) old_ = old;
    if (value) ::setenv("QLM_THREADS", value, 1);
    else ::unsetenv("QLM_THREADS");
  }
  explicit ThreadCount(int n) : ThreadCount(std::to_string(n).c_str()) {}
  ThreadCount(const ThreadCount&) = delete;
  ThreadCount& operator=(const ThreadCount&) = delete;
  ~ThreadCount() {
    if (old_) ::setenv("QLM_THREADS", old_->c_str(), 1);
    else ::unsetenv("QLM_THREADS");
  }

private:
  std::optional<std::string> old_;
};

} // namespace testsupport
