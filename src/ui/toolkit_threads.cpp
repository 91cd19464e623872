// The toolkit's own threads, started once and kept.
#include "ui/toolkit_threads.h"

#include "platform/thread_start.h"

#include <QAccessible>
#include <QSemaphore>
#include <QThreadPool>

#if defined(__linux__)
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ui {
namespace {

// How long a pool thread that was just started may take to report; one that
// has not by then could not be started.
constexpr int kArrivalMs = 2000;

long SystemThreadId() {
#if defined(__linux__)
  return static_cast<long>(::gettid());
#else
  return 0;
#endif
}

struct KeptThreads {
  bool bridge = false; // the platform's accessibility bridge (if any) is up
  int running = 0;     // pool threads that started and wait for work
  int lost = 0;        // pool starts the system refused after all
};

KeptThreads& Kept() {
  static KeptThreads kept;
  return kept;
}

// A joined thread still counts against the user's limit for a moment, until
// the system has let go of it; the pool's starts that follow must not meet
// it. Linux lists a thread under /proc/self/task until then.
void WaitUntilReleased(const std::vector<long>& ids) {
#if defined(__linux__)
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (const long id : ids) {
    const std::string entry = "/proc/self/task/" + std::to_string(id);
    while (::access(entry.c_str(), F_OK) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
#else
  (void)ids;
#endif
}

// How many more threads the system lets this user run at once, up to `most`:
// threads of our own are started until one is refused, all alive together,
// and then ended. A refused start of ours costs nothing, unlike one of the
// pool's.
int RoomForThreads(int most) {
  std::mutex mutex;
  std::condition_variable release;
  bool go = false;
  std::vector<std::thread> started;
  std::vector<long> ids(static_cast<std::size_t>(most), 0);
  started.reserve(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    std::thread t = platform::TryStartThread([&, i] {
      std::unique_lock lock(mutex);
      ids[i] = SystemThreadId();
      release.wait(lock, [&] { return go; });
    });
    if (!t.joinable()) break;
    started.push_back(std::move(t));
  }
  {
    std::lock_guard lock(mutex);
    go = true;
  }
  release.notify_all();
  for (std::thread& t : started) t.join();
  ids.resize(started.size());
  WaitUntilReleased(ids);
  return static_cast<int>(started.size());
}

// Has the pool start `count` more threads and returns how many did. Each
// start was just seen to have room; one that is refused all the same (another
// program of the user took the room meanwhile) loses its task, so the tasks
// keep what they share alive themselves.
int StartPoolThreads(QThreadPool& pool, int count) {
  struct Meeting {
    QSemaphore arrived, leave;
  };
  const auto meeting = std::make_shared<Meeting>();
  // Every task waits until all have arrived, so each one holds a thread of
  // its own and none is handed a second task.
  for (int i = 0; i < count; ++i) {
    pool.start([meeting] {
      meeting->arrived.release();
      meeting->leave.acquire();
    });
  }
  int started = 0;
  while (started < count && meeting->arrived.tryAcquire(1, kArrivalMs)) ++started;
  meeting->leave.release(count);
  return started;
}

// Gives the pool that has no running thread yet as many as the room allows
// (see the header), up to `most`. A refused start still counts as a busy
// thread to the pool, so the pool's limit covers those too: with it the pool
// never starts another thread, it queues the work for the threads it has.
void StartKeptThreads(QThreadPool& pool, int most) {
  KeptThreads& kept = Kept();
  const int room = RoomForThreads(2 * most);
  const int add = std::clamp(room / 2, std::min(room, 1), most);
  if (add == 0) return;
  pool.setMaxThreadCount(kept.lost + add);
  kept.running = StartPoolThreads(pool, add);
  kept.lost += add - kept.running;
}

// Qt's own count, from before the pool was changed here.
int QtPoolThreads() {
  static const int count = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
  return count;
}

// The first question whether accessibility is on brings the platform's
// bridge up, and with it the session-bus thread it waits for; asked here
// only when there is room for that thread.
void StartAccessibilityBridge() {
  KeptThreads& kept = Kept();
  if (kept.bridge || RoomForThreads(1) == 0) return;
  QAccessible::isActive();
  kept.bridge = true;
}

void StartToolkitThreads() {
  StartAccessibilityBridge();
  if (Kept().bridge && Kept().running == 0) StartKeptThreads(*QThreadPool::globalInstance(), QtPoolThreads());
}

} // namespace

void keepToolkitThreads() {
  QtPoolThreads(); // Qt's count, before it is changed
  // An idle pool thread would end after half a minute; starting it again
  // while the page path's workers hold the room left is exactly the hang.
  QThreadPool::globalInstance()->setExpiryTimeout(-1);
  StartToolkitThreads();
}

bool toolkitThreadsReady() {
  StartToolkitThreads();
  return Kept().bridge && Kept().running > 0;
}

} // namespace ui
