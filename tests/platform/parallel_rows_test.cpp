// Sharing rows out among threads: every row exactly once, progress on the
// calling thread in a few rising steps, and the thread count of the
// environment.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/parallel_rows.h"
#include "platform/thread_start.h"
#include "support/child_check.h"
#include "support/thread_limit.h"

namespace {

using testsupport::ThreadsVariable;

// Runs `count` rows on `threads` threads and says what went wrong: a row
// done twice or never, progress off the calling thread, not rising or not
// ending at the count. Empty when all is well.
std::string RunAndCheck(std::size_t count, int threads) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::atomic<int>> visits(count);
  std::vector<std::size_t> done;
  bool doneElsewhere = false;
  platform::ParallelRows(
      count, threads, [&](std::size_t first, std::size_t last) { for (std::size_t i = first; i < last; ++i) ++visits[i]; },
      [&](std::size_t rows) {
        doneElsewhere |= std::this_thread::get_id() != caller;
        done.push_back(rows);
      });
  for (std::size_t i = 0; i < count; ++i)
    if (visits[i] != 1) return "row " + std::to_string(i) + " done " + std::to_string(visits[i]) + " times";
  if (doneElsewhere) return "progress reported off the calling thread";
  if (done.empty() || done.back() != count) return "progress does not end at the count";
  for (std::size_t i = 1; i < done.size(); ++i)
    if (done[i - 1] >= done[i]) return "progress does not rise";
  return "";
}

TEST(ParallelRows, EveryRowOnceAndProgressRisesToTheCountOnTheCallingThread) {
  const std::thread::id caller = std::this_thread::get_id();
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{100}, std::size_t{101},
                            std::size_t{7016}}) {
    for (int threads : {1, 3, 8}) {
      std::vector<std::atomic<int>> visits(count);
      std::vector<std::size_t> done;
      bool doneElsewhere = false;
      platform::ParallelRows(
          count, threads,
          [&](std::size_t first, std::size_t last) {
            ASSERT_LE(first, last);
            ASSERT_LE(last, count);
            for (std::size_t i = first; i < last; ++i) ++visits[i];
          },
          [&](std::size_t rows) {
            doneElsewhere |= std::this_thread::get_id() != caller;
            done.push_back(rows);
          });
      const std::string where = std::to_string(count) + " rows, " + std::to_string(threads) + " threads";
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(visits[i].load(), 1) << where << ", row " << i;
      EXPECT_FALSE(doneElsewhere) << where;
      if (count == 0) {
        EXPECT_TRUE(done.empty());
        continue;
      }
      ASSERT_FALSE(done.empty()) << where;
      EXPECT_EQ(done.back(), count) << where;
      EXPECT_LE(done.size(), 100u) << where;
      for (std::size_t i = 1; i < done.size(); ++i) EXPECT_LT(done[i - 1], done[i]) << where;
    }
  }
}

TEST(ParallelRows, ThreadCountFromTheEnvironmentOrTheMachine) {
  const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::pair<const char*, int> cases[] = {{nullptr, machine}, {"1", 1},   {"4", 4},      {"0", machine},
                                               {"-2", machine},    {"x", machine}, {"3x", machine}, {"", machine}};
  for (const auto& [value, expected] : cases) {
    const testsupport::ThreadsVariable set(value);
    EXPECT_EQ(platform::PagePathThreads(), expected) << (value ? value : "(unset)");
  }
}

// A thread that cannot start (a process limit, no memory) leaves its rows
// to the calling thread: whether none, one or two of eight start, every row
// is done once and progress still rises to the count.
TEST(ParallelRows, ThreadsThatCannotStartLeaveTheirRowsToTheCaller) {
  for (int every : {1, 2, 3}) {
    for (std::size_t count : {std::size_t{101}, std::size_t{7016}}) {
      const platform::ScopedThreadStartFailure refuse(every);
      EXPECT_EQ(RunAndCheck(count, 8), "") << "every " << every << "th start fails, " << count << " rows";
      EXPECT_GT(refuse.refused(), 0);
    }
  }
}

// Rows the caller took over may fail (memory runs out for both): the error
// reaches the caller and the threads that did start are joined, not lost.
TEST(ParallelRows, AFailureInTheCallersShareReachesTheCaller) {
  const platform::ScopedThreadStartFailure refuse(2);
  const std::thread::id caller = std::this_thread::get_id();
  // The worker that did start holds its first piece until the caller has
  // taken one, so the caller always has a share of its own to fail in.
  std::mutex mutex;
  std::condition_variable changed;
  bool callerTookOne = false;
  EXPECT_THROW(platform::ParallelRows(7016, 4,
                                      [&](std::size_t, std::size_t) {
                                        std::unique_lock lock(mutex);
                                        if (std::this_thread::get_id() == caller) {
                                          callerTookOne = true;
                                          changed.notify_all();
                                          throw std::bad_alloc();
                                        }
                                        changed.wait_for(lock, std::chrono::seconds(30), [&] { return callerTookOne; });
                                      }),
               std::bad_alloc);
  EXPECT_GT(refuse.refused(), 0);
}

// Work that fails on a started thread (memory runs out in a range): the
// caller gets the exception once every thread is back, no range is begun
// after it and none runs twice. Run in a child, so that an exception left on
// a thread, which ends the program, fails only this test.
TEST(ParallelRows, AFailureOnAStartedThreadReachesTheCaller) {
  const testsupport::ChildCheck run = testsupport::RunCheckInChild([] { return std::string(); }, [] {
    std::string told;
    for (int threads : {2, 8}) {
      for (std::size_t count : {std::size_t{101}, std::size_t{7016}}) {
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<std::atomic<int>> visits(count);
        std::atomic<int> running{0}, failedOn{0};
        std::size_t lastDone = 0;
        const auto work = [&](std::size_t first, std::size_t last) {
          ++running;
          for (std::size_t i = first; i < last; ++i) ++visits[i];
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          --running;
          if (first <= count / 2 && count / 2 < last) {
            failedOn = std::this_thread::get_id() == caller ? 1 : 2;
            throw std::bad_alloc();
          }
        };
        std::string what = "no failure";
        try {
          platform::ParallelRows(count, threads, work, [&](std::size_t rows) { lastDone = rows; });
        } catch (const std::bad_alloc&) {
          what = "bad_alloc";
        }
        const int afterReturn = running.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::size_t done = 0, twice = 0;
        for (const auto& v : visits) {
          done += v > 0;
          twice += v > 1;
        }
        told += std::to_string(threads) + " threads, " + std::to_string(count) + " rows: " + what + ", on " +
                (failedOn == 2 ? "a started thread" : "the caller") + (afterReturn || running ? ", still running" : "") +
                (twice ? ", rows twice" : "") + (done == count ? ", every row done" : "") +
                (lastDone >= count ? ", progress at the end" : "") + "\n";
      }
    }
    return told;
  });
  EXPECT_TRUE(run.exitedCleanly) << "wait status " << run.status;
  EXPECT_EQ(run.output, "2 threads, 101 rows: bad_alloc, on a started thread\n"
                        "2 threads, 7016 rows: bad_alloc, on a started thread\n"
                        "8 threads, 101 rows: bad_alloc, on a started thread\n"
                        "8 threads, 7016 rows: bad_alloc, on a started thread\n");
}

// The test hook fails the chosen pass only, on a started thread; the passes
// before and after it run whole.
TEST(ParallelRows, TheWorkerFailureHookFailsOnePass) {
  const platform::ScopedWorkerFailure fail(2);
  EXPECT_EQ(RunAndCheck(7016, 4), "");
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> onCaller{false};
  EXPECT_THROW(platform::ParallelRows(7016, 4,
                                      [&](std::size_t, std::size_t) {
                                        if (std::this_thread::get_id() == caller) onCaller = true;
                                      }),
               std::bad_alloc);
  EXPECT_FALSE(onCaller);
  EXPECT_EQ(fail.failed(), 1);
  EXPECT_EQ(RunAndCheck(7016, 4), "");
  EXPECT_EQ(fail.failed(), 1);
}

// The same under a real per-user process limit: a child process allowed two
// threads asks for eight.
TEST(ParallelRows, UnderAProcessLimitEveryRowIsStillDoneOnce) {
  const testsupport::LimitedRun run = testsupport::RunUnderThreadLimit(2, [] {
    const std::string one = RunAndCheck(7016, 8);
    return one.empty() ? RunAndCheck(100000, 8) : one;
  });
  if (!run.limited && !run.why.empty()) GTEST_SKIP() << "no process limit here: " << run.why;
  EXPECT_TRUE(run.exitedCleanly) << "wait status " << run.status;
  EXPECT_EQ(run.output, "");
}

TEST(PercentSteps, ForwardsOnlyChangedValues) {
  std::vector<int> shown;
  platform::PercentSteps steps([&shown](int p) { shown.push_back(p); });
  for (std::size_t row = 1; row <= 1000; ++row) steps.Rows(row, 1000);
  steps(100);
  steps.Rows(0, 0); // an empty operation is complete
  ASSERT_EQ(shown.size(), 101u);
  for (int p = 0; p <= 100; ++p) EXPECT_EQ(shown[static_cast<std::size_t>(p)], p);
}

} // namespace
