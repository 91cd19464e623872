#include "platform/parallel_rows.h"

#include "platform/thread_start.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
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

// The test hook: row passes (with threads) still to run before the one in
// which a started thread fails; 0 when none is to fail.
std::atomic<int> g_passesToFailure{0};
std::atomic<int> g_workerFailures{0};

bool TakeWorkerFailureForTest() {
  int left = g_passesToFailure.load();
  while (left > 0 && !g_passesToFailure.compare_exchange_weak(left, left - 1)) {}
  return left == 1;
}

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
  const bool failOne = TakeWorkerFailureForTest();
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t rows = 0;
  // What the first failing piece threw (memory ran out in it): no further
  // piece is handed out, and the caller throws it once every thread is back.
  // An exception left on a started thread would end the program.
  std::exception_ptr failure;
  std::atomic<bool> failOnWorker{failOne};
  // One piece, by whichever thread asks; false when all are handed out or
  // one has failed.
  const auto takePiece = [&](bool worker) {
    const std::size_t p = next.fetch_add(1);
    if (p >= pieces) return false;
    try {
      if (worker && failOnWorker.exchange(false)) {
        g_workerFailures.fetch_add(1);
        throw std::bad_alloc(); // as an allocation in the work would
      }
      work(bound(p), bound(p + 1));
    } catch (...) {
      next.store(pieces);
      {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
      }
      changed.notify_one();
      return false;
    }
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
  {
    Workers pool(next, pieces, workers);
    while (pool.size() < workers && pool.Start([&] { while (takePiece(true)) {} })) {}
    // A thread that could not start leaves its share to the calling thread,
    // which reports progress between its pieces.
    if (pool.size() < workers) {
      while (takePiece(false)) {
        std::unique_lock lock(mutex);
        if (rows != reported) report(lock);
      }
    }
    std::unique_lock lock(mutex);
    while (reported != count && !failure) {
      changed.wait(lock, [&] { return rows != reported || failure; });
      if (!failure) report(lock);
    }
  } // every thread joined
  if (failure) std::rethrow_exception(failure);
}

ScopedWorkerFailure::ScopedWorkerFailure(int pass) {
  g_passesToFailure = pass < 1 ? 1 : pass;
  g_workerFailures = 0;
}

ScopedWorkerFailure::~ScopedWorkerFailure() { g_passesToFailure = 0; }

int ScopedWorkerFailure::failed() const { return g_workerFailures.load(); }

void PercentSteps::Rows(std::size_t done, std::size_t total) {
  (*this)(total == 0 ? 100 : static_cast<int>(std::nearbyint(100.0 * double(done) / double(total))));
}

} // namespace platform
