// Starting a thread can fail: a per-user process limit or exhausted memory
// makes std::thread throw. Every place that starts one goes through here
// and gets a thread that is not joinable instead of the exception, so it can
// do the work on its own thread rather than end the program.
#pragma once

#include <functional>
#include <thread>

namespace platform {

// `body` on a new thread, or a thread that is not joinable when the system
// cannot start one (body is then not run).
std::thread TryStartThread(std::function<void()> body);

// For tests: while it lives, every `every`-th thread start fails as under a
// process limit (1: each one), so a run meets both started and refused
// threads.
class ScopedThreadStartFailure {
public:
  explicit ScopedThreadStartFailure(int every = 1);
  ~ScopedThreadStartFailure();
  ScopedThreadStartFailure(const ScopedThreadStartFailure&) = delete;
  ScopedThreadStartFailure& operator=(const ScopedThreadStartFailure&) = delete;
  // The starts refused so far.
  int refused() const;
};

} // namespace platform
