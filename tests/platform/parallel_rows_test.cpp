// Sharing rows out among threads: every row exactly once, progress on the
// calling thread in a few rising steps, and the thread count of the
// environment.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/parallel_rows.h"
#include "support/thread_count.h"

namespace {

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
    const testsupport::ThreadCount set(value);
    EXPECT_EQ(platform::PagePathThreads(), expected) << (value ? value : "(unset)");
  }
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
