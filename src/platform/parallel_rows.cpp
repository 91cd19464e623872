#include "platform/parallel_rows.h"

#include "platform/thread_start.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// About this many progress steps per run; also the pieces handed out, so a
// slow thread holds up at most one piece.
constexpr std::size_t kPieces = 100;

// The worker threads of one run. They are joined on every way out; when
// the calling thread leaves early (its own piece or a callback threw), the
// pieces not yet begun are no longer handed out.
class Workers {
public:
  Workers(std::atomic<std::size_t>& next, std::size_t pieces, std::size_t most) : next_(next), pieces_(pieces) {
    threads_.reserve(most); // so that a started thread is never lost to a failed push_back
  }
  ~Workers() {
    if (std::uncaught_exceptions() > unwinding_) next_.store(pieces_);
    for (std::thread& t : threads_) t.join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  bool Start(std::function<void()> body) {
    std::thread t = TryStartThread(std::move(body));
    if (!t.joinable()) return false;
    threads_.push_back(std::move(t));
    return true;
  }
  std::size_t size() const { return threads_.size(); }

private:
  std::atomic<std::size_t>& next_;
  std::size_t pieces_;
  int unwinding_ = std::uncaught_exceptions();
  std::vector<std::thread> threads_;
};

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
  std::size_t rows = 0;
  // One piece, by whichever thread asks; false when all are handed out.
  const auto takePiece = [&] {
    const std::size_t p = next.fetch_add(1);
    if (p >= pieces) return false;
    work(bound(p), bound(p + 1));
    {
      std::lock_guard lock(mutex);
      rows += bound(p + 1) - bound(p);
    }
    changed.notify_one();
    return true;
  };
  std::size_t reported = 0;
  const auto report = [&](std::unique_lock<std::mutex>& lock) {
    reported = rows;
    if (!done) return;
    lock.unlock();
    done(reported);
    lock.lock();
  };
  Workers pool(next, pieces, workers);
  while (pool.size() < workers && pool.Start([&] { while (takePiece()) {} })) {}
  // A thread that could not start leaves its share to the calling thread,
  // which reports progress between its pieces.
  if (pool.size() < workers) {
    while (takePiece()) {
      std::unique_lock lock(mutex);
      if (rows != reported) report(lock);
    }
  }
  std::unique_lock lock(mutex);
  while (reported != count) {
    changed.wait(lock, [&] { return rows != reported; });
    report(lock);
  }
}

void PercentSteps::Rows(std::size_t done, std::size_t total) {
  (*this)(total == 0 ? 100 : static_cast<int>(std::nearbyint(100.0 * double(done) / double(total))));
}

} // namespace platform
