// The page path (colour conversion, grid fills, separations, the job) splits
// its rows across the machine's cores. The calling thread hands out the
// work, waits for it and reports progress, so callbacks that touch windows
// run on the calling thread only.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Threads for the page path: the number in QLM_THREADS when it is set to a
// whole number from 1 up (tests compare 1 with several), otherwise the
// machine's hardware threads; at least 1.
int PagePathThreads();

// Threads for work over `pixels` pixels: one for small pictures, where
// starting threads costs more than it saves, else PagePathThreads().
int ThreadsForPixels(std::size_t pixels);

using RowRangeFn = std::function<void(std::size_t first, std::size_t last)>;
using RowsDoneFn = std::function<void(std::size_t done)>;

// Runs work(first, last) over contiguous ranges covering [0, count) exactly
// once, on PagePathThreads() threads (inline when that is 1 or the count is
// small). Ranges run in any order and at the same time: work must write only
// what belongs to its own range. `done` is called on the calling thread
// with the rows finished so far, at most about 100 times. A thread that
// cannot be started leaves its share to the calling thread.
// When work throws (memory runs out in it) on any thread, no further range
// is begun, and once every thread is back the caller gets the exception, as
// if it had run all the rows itself; the rows not reached are left undone.
void ParallelRows(std::size_t count, const RowRangeFn& work, const RowsDoneFn& done = {});

// The same with an explicit thread count (1 runs inline).
void ParallelRows(std::size_t count, int threads, const RowRangeFn& work, const RowsDoneFn& done = {});

// For tests: while it lives, the `pass`-th row pass from now that runs on
// started threads (1: the next one) fails in the first range a started
// thread takes, as when an allocation fails there (std::bad_alloc).
class ScopedWorkerFailure {
public:
  explicit ScopedWorkerFailure(int pass = 1);
  ~ScopedWorkerFailure();
  ScopedWorkerFailure(const ScopedWorkerFailure&) = delete;
  ScopedWorkerFailure& operator=(const ScopedWorkerFailure&) = delete;
  // The ranges failed so far.
  int failed() const;
};

// Forwards a percentage only when it differs from the last one forwarded,
// so a loop may report after every row without repainting every time.
class PercentSteps {
public:
  explicit PercentSteps(std::function<void(int)> report) : report_(std::move(report)) {}
  void operator()(int percent) {
    if (percent == last_ || !report_) return;
    last_ = percent;
    report_(percent);
  }
  // round(100 x done / total), halves to even, 100 for an empty total.
  void Rows(std::size_t done, std::size_t total);

private:
  std::function<void(int)> report_;
  int last_ = -1;
};

} // namespace platform
