// A check run in a child process under an address-space limit (`ulimit -v`),
// so that an allocation beyond it fails there as it does for a user with
// such a limit, and an abort ends only the child.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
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

} // namespace detail

// Runs `check` in a child process whose address space may grow by at most
// `headroom` bytes beyond what it holds when the check starts (what the
// caller made before is shared with the child and already counted). What
// the heap kept free of earlier tests may serve allocations too, so the
// headroom is a floor: a check that must run out of memory asks for far
// more than it.
inline MemoryLimitedRun RunUnderMemoryLimit(std::uint64_t headroom, const std::function<std::string()>& check) {
  return RunCheckInChild(
      [headroom]() -> std::string {
        const std::uint64_t inUse = detail::AddressSpaceInUse();
        const rlimit limit{static_cast<rlim_t>(inUse + headroom), static_cast<rlim_t>(inUse + headroom)};
        if (inUse == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) return "cannot set the address-space limit";
        return "";
      },
      check);
}

} // namespace testsupport
