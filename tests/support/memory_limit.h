// A check run in a child process under an address-space limit (`ulimit -v`),
// so that an allocation beyond it fails there as it does for a user with
// such a limit, and an abort ends only the child.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/child_check.h"

namespace testsupport {

// Address-space limits do not mix with the sanitizers' shadow memory.
#if defined(QLM_SANITIZE) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryLimitWorks = false;
#else
inline constexpr bool kMemoryLimitWorks = true;
#endif

using MemoryLimitedRun = ChildCheck;

namespace detail {

// The address space in use now, in bytes (0 when unknown).
inline std::uint64_t AddressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long long pages = 0;
  const bool read = std::fscanf(statm, "%llu", &pages) == 1;
  std::fclose(statm);
  return read ? pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

// Takes for good what the heap of the calling thread holds free (what
// earlier tests gave back), so that it cannot serve the allocations of a
// check beyond its headroom. Only the bookkeeping of the blocks is written.
inline void TakeHeapLeftovers() {
  constexpr std::size_t kSmallest = std::size_t{64} << 10;
  for (std::size_t ask = ::mallinfo2().fordblks; ask >= kSmallest;) {
    const std::size_t before = ::mallinfo2().fordblks;
    void* taken = std::malloc(ask);
    if (taken && ::mallinfo2().fordblks + ask / 2 <= before) continue; // it came from the leftovers
    std::free(taken);
    ask /= 2;
  }
}

} // namespace detail

// Runs `check` in a child process whose address space may grow by at most
// `headroom` bytes beyond what it holds when the check starts (what the
// caller made before is shared with the child and already counted). The
// free memory the heap kept from earlier tests is taken first. The heaps
// that earlier tests' threads reserved (64 MiB each, already counted) can
// still serve blocks below that size beyond the headroom, so a check that
// must run out of memory asks for blocks larger than that, or runs in a
// test program of its own, as ctest runs each test.
inline MemoryLimitedRun RunUnderMemoryLimit(std::uint64_t headroom, const std::function<std::string()>& check) {
  return RunCheckInChild(
      [headroom]() -> std::string {
        detail::TakeHeapLeftovers();
        const std::uint64_t inUse = detail::AddressSpaceInUse();
        const rlimit limit{static_cast<rlim_t>(inUse + headroom), static_cast<rlim_t>(inUse + headroom)};
        if (inUse == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) return "cannot set the address-space limit";
        return "";
      },
      check);
}

} // namespace testsupport
