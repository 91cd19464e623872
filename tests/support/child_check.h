// A check run in a child process that first puts a limit on itself (fewer
// threads, less memory), so that what the limit refuses fails there as it
// does for a user with that limit, and an abort ends only the child.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace testsupport {

struct ChildCheck {
  bool limited = false;       // the limit was set and the check ran under it
  std::string why;            // when not limited: why the limit could not be set
  bool exitedCleanly = false; // it ended by itself, not by a signal
  int status = 0;             // its wait status
  std::string output;         // what the check returned
};

namespace detail {

inline void WriteAll(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t k = ::write(fd, text.data() + at, text.size() - at);
    if (k <= 0) return;
    at += static_cast<std::size_t>(k);
  }
}

} // namespace detail

// Runs `limit` and then `check` in a child process; `limit` returns "" once
// the child is under its limit, or why it could not be. An exception that
// leaves the check is reported as its output; an abort shows in the wait
// status. The child ends with _exit, so nothing of the test program's own
// shutdown runs there.
inline ChildCheck RunCheckInChild(const std::function<std::string()>& limit,
                                  const std::function<std::string()>& check) {
  ChildCheck run;
  int ends[2];
  if (::pipe(ends) != 0) {
    run.why = "no pipe";
    return run;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    if (const std::string why = limit(); !why.empty()) {
      detail::WriteAll(ends[1], "S" + why);
      ::_exit(0);
    }
    // Told first, so that a child that dies in the check fails the test.
    detail::WriteAll(ends[1], "L");
    // Nothing may leave the child: the test program would go on in it.
    try {
      detail::WriteAll(ends[1], check());
    } catch (const std::exception& e) {
      detail::WriteAll(ends[1], std::string("exception: ") + e.what());
    } catch (...) {
      detail::WriteAll(ends[1], "exception");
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
  run.limited = !got.empty() && got[0] == 'L';
  (run.limited ? run.output : run.why) = got.empty() ? "" : got.substr(1);
  return run;
}

} // namespace testsupport
