#include "platform/thread_start.h"

#include <atomic>
#include <cerrno>
#include <new>
#include <system_error>

namespace platform {

namespace {

std::atomic<int> g_every{0}; // 0: starts fail only when the system says so
std::atomic<int> g_attempts{0};
std::atomic<int> g_refused{0};

// The test hook fails a start the way the system does.
void ThrowWhenRefusedForTest() {
  const int every = g_every.load();
  if (every > 0 && (g_attempts.fetch_add(1) + 1) % every == 0) {
    g_refused.fetch_add(1);
    throw std::system_error(EAGAIN, std::generic_category(), "thread start refused");
  }
}

} // namespace

std::thread TryStartThread(std::function<void()> body) {
  try {
    ThrowWhenRefusedForTest();
    return std::thread(std::move(body));
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  return {};
}

ScopedThreadStartFailure::ScopedThreadStartFailure(int every) {
  g_attempts = 0;
  g_refused = 0;
  g_every = every < 1 ? 1 : every;
}

ScopedThreadStartFailure::~ScopedThreadStartFailure() { g_every = 0; }

int ScopedThreadStartFailure::refused() const { return g_refused.load(); }

} // namespace platform
