// Thread counts for tests: QLM_THREADS set for a scope, and a check or a
// program run in a child process under a real per-user process limit, where
// thread starts fail as they do for a user limited by `ulimit -u`.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/child_check.h"

namespace testsupport {

// Sets QLM_THREADS (or unsets it, for nullptr) for its lifetime.
class ThreadsVariable {
public:
  explicit ThreadsVariable(const char* value) {
    if (const char* old = std::getenv("QLM_THREADS")) old_ = old;
    if (value) ::setenv("QLM_THREADS", value, 1);
    else ::unsetenv("QLM_THREADS");
  }
  explicit ThreadsVariable(int n) : ThreadsVariable(std::to_string(n).c_str()) {}
  ~ThreadsVariable() {
    if (old_) ::setenv("QLM_THREADS", old_->c_str(), 1);
    else ::unsetenv("QLM_THREADS");
  }
  ThreadsVariable(const ThreadsVariable&) = delete;
  ThreadsVariable& operator=(const ThreadsVariable&) = delete;

private:
  std::optional<std::string> old_;
};

using LimitedRun = ChildCheck;

namespace detail {

// How many threads can be started (up to `most`), all alive at once.
inline int StartableThreads(int most) {
  std::mutex mutex;
  std::condition_variable release;
  bool go = false;
  std::vector<std::thread> started;
  for (int i = 0; i < most; ++i) {
    try {
      started.emplace_back([&] {
        std::unique_lock lock(mutex);
        release.wait(lock, [&] { return go; });
      });
    } catch (const std::system_error&) {
      break;
    }
  }
  {
    std::lock_guard lock(mutex);
    go = true;
  }
  release.notify_all();
  for (std::thread& t : started) t.join();
  return static_cast<int>(started.size());
}

// In the child: becomes `uid`, a user that owns no process (root ignores
// the limit), allowed `tasks` processes and threads in all. Empty when that
// worked.
inline std::string DropToUser(uid_t uid, int tasks) {
  const rlimit limit{static_cast<rlim_t>(tasks), static_cast<rlim_t>(tasks)};
  if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0) return "cannot change the group";
  if (::setrlimit(RLIMIT_NPROC, &limit) != 0) return "cannot set the process limit";
  if (::setuid(uid) != 0) return "cannot change the user";
  if (StartableThreads(tasks + 4) > tasks - 1) return "the process limit is not enforced";
  return "";
}

// The same for a user of its own, allowed itself and `threads` more tasks.
inline std::string DropToLimitedUser(int threads) {
  return DropToUser(61000 + static_cast<uid_t>(::getpid() % 4000), threads + 1);
}

} // namespace detail

// Runs `check` in a child process that may start at most `threads` threads
// at once and hands back its text. The child ends with _exit, so nothing of
// the test program's own shutdown runs there.
inline LimitedRun RunUnderThreadLimit(int threads, const std::function<std::string()>& check) {
  return RunCheckInChild([threads] { return detail::DropToLimitedUser(threads); }, check);
}

struct LimitedProgram {
  std::string why;       // not empty: the child could not be set up, and why
  bool timedOut = false; // it was still running at the deadline and was killed
  int status = 0;        // its wait status
  std::string output;    // its standard output
};

// Runs the program `argv` (a path first) in a child process as user `uid`,
// allowed `tasks` processes and threads in all, with its standard error in
// `errorFile`. A child that has not ended by `timeout` is killed, with all it
// started: a run that hangs fails its test instead of holding it up.
inline LimitedProgram RunProgramUnderProcessLimit(uid_t uid, int tasks, const std::vector<std::string>& argv,
                                                  std::chrono::milliseconds timeout, const std::string& errorFile) {
  LimitedProgram run;
  int out[2], setup[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(setup, O_CLOEXEC) != 0) {
    run.why = "no pipe";
    return run;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // A group of its own, so the deadline reaches what it started too.
    ::setpgid(0, 0);
    const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string why = err < 0 || ::dup2(err, 2) < 0 || ::dup2(out[1], 1) < 0 ? "no output files" : "";
    if (why.empty()) why = detail::DropToUser(uid, tasks);
    if (why.empty()) {
      ::execv(args[0], args.data());
      why = "cannot start " + argv[0];
    }
    detail::WriteAll(setup[1], why);
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(setup[1]);
  // The set-up pipe closes on the program's start, or tells why it did not.
  char buffer[4096];
  for (ssize_t k; (k = ::read(setup[0], buffer, sizeof buffer)) != 0;) {
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) break;
    run.why.append(buffer, static_cast<std::size_t>(k));
  }
  ::close(setup[0]);
  if (child < 0) run.why = "no child process";
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool ended = child < 0, outputEnded = false;
  while (!ended || !outputEnded) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      break;
    }
    pollfd ready{out[0], POLLIN, 0};
    if (!outputEnded && ::poll(&ready, 1, 50) > 0) {
      const ssize_t k = ::read(out[0], buffer, sizeof buffer);
      if (k > 0) run.output.append(buffer, static_cast<std::size_t>(k));
      else if (k == 0 || errno != EINTR) outputEnded = true;
    } else if (outputEnded) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Whatever it started and left behind may hold the output open.
    if (!ended && ::waitpid(child, &run.status, WNOHANG) == child) ended = true;
    if (ended && !outputEnded) outputEnded = ::poll(&ready, 1, 0) == 0;
  }
  ::close(out[0]);
  if (child > 0) {
    ::kill(-child, SIGKILL);
    if (!ended) ::waitpid(child, &run.status, 0);
  }
  return run;
}

} // namespace testsupport
