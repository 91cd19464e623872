// A check run in a child process under an address-space limit (`ulimit -v`),
// so that an allocation beyond it fails there as it does for a user with
// such a limit, and an abort ends only the child.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace testsupport {

// Address-space limits do not mix with the sanitizers' shadow memory.
#if defined(QLM_SANITIZE) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryLimitWorks = false;
#else
inline constexpr bool kMemoryLimitWorks = true;
#endif

struct MemoryLimitedRun {
  std::string why;            // not empty: the child could not be set up, and why
  bool exitedCleanly = false; // it ended by itself, not by a signal
  int status = 0;             // its wait status
  std::string output;         // what the check returned
};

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

inline void WriteText(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t k = ::write(fd, text.data() + at, text.size() - at);
    if (k <= 0) return;
    at += static_cast<std::size_t>(k);
  }
}

} // namespace detail

// Runs `check` in a child process whose address space may grow by at most
// `headroom` bytes beyond what it holds when the check starts (what the
// caller made before is shared with the child and already counted). What
// the heap kept free of earlier tests may serve allocations too, so the
// headroom is a floor: a check that must run out of memory asks for far
// more than it. An
// exception that leaves the check is reported as its output; an abort shows
// in the wait status. The child ends with _exit, so nothing of the test
// program's own shutdown runs there.
inline MemoryLimitedRun RunUnderMemoryLimit(std::uint64_t headroom, const std::function<std::string()>& check) {
  MemoryLimitedRun run;
  int ends[2];
  if (::pipe(ends) != 0) {
    run.why = "no pipe";
    return run;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    const std::uint64_t inUse = detail::AddressSpaceInUse();
    const rlimit limit{static_cast<rlim_t>(inUse + headroom), static_cast<rlim_t>(inUse + headroom)};
    if (inUse == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) {
      detail::WriteText(ends[1], "Scannot set the address-space limit");
      ::_exit(0);
    }
    detail::WriteText(ends[1], "L");
    try {
      detail::WriteText(ends[1], check());
    } catch (const std::exception& e) {
      detail::WriteText(ends[1], std::string("exception: ") + e.what());
    } catch (...) {
      detail::WriteText(ends[1], "exception");
    }
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string got;
  char buffer[4096];
  for (ssize_t k; (k = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) break;
    got.append(buffer, static_cast<std::size_t>(k));
  }
  ::close(ends[0]);
  if (child < 0) {
    run.why = "no child process";
    return run;
  }
  while (::waitpid(child, &run.status, 0) < 0 && errno == EINTR) {}
  run.exitedCleanly = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
  if (!got.empty() && got[0] == 'S') run.why = got.substr(1);
  else run.output = got.empty() ? "" : got.substr(1);
  return run;
}

} // namespace testsupport
