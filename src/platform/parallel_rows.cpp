#include "platform/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// About this many progress steps per run; also the pieces handed out, so a
// slow thread holds up at most one piece.
constexpr std::size_t kPieces = 100;

} // namespace

int PagePathThreads() {
  if (const char* text = std::getenv("QLM_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1) return static_cast<int>(std::min(n, 256L));
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int ThreadsForPixels(std::size_t pixels) { return pixels < (std::size_t{1} << 16) ? 1 : PagePathThreads(); }

void ParallelRows(std::size_t count, const RowRangeFn& work, const RowsDoneFn& done) {
  ParallelRows(count, PagePathThreads(), work, done);
}

void ParallelRows(std::size_t count, int threads, const RowRangeFn& work, const RowsDoneFn& done) {
  if (count == 0) return;
  const std::size_t pieces = std::min(count, kPieces);
  const auto bound = [count, pieces](std::size_t piece) { return count * piece / pieces; };
  const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), pieces);
  if (workers <= 1) {
    for (std::size_t p = 0; p < pieces; ++p) {
      work(bound(p), bound(p + 1));
      if (done) done(bound(p + 1));
    }
    return;
  }
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t finished = 0, rows = 0;
  const auto run = [&] {
    for (std::size_t p; (p = next.fetch_add(1)) < pieces;) {
      work(bound(p), bound(p + 1));
      {
        std::lock_guard lock(mutex);
        ++finished;
        rows += bound(p + 1) - bound(p);
      }
      changed.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) pool.emplace_back(run);
  std::size_t reported = 0;
  {
    std::unique_lock lock(mutex);
    for (bool all = false; !all;) {
      changed.wait(lock, [&] { return rows != reported; });
      reported = rows;
      all = finished == pieces;
      if (done) {
        lock.unlock();
        done(reported);
        lock.lock();
      }
    }
  }
  for (std::thread& t : pool) t.join();
}

void PercentSteps::Rows(std::size_t done, std::size_t total) {
  (*this)(total == 0 ? 100 : static_cast<int>(std::nearbyint(100.0 * double(done) / double(total))));
}

} // namespace platform
