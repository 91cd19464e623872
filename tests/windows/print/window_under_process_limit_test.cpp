// The main window's Open and Print for a user under a per-user process limit
// (`ulimit -u`): at any limit each ends with a picture or a job, or with a
// message, and never hangs. The window runs in a program of its own
// (tests/limited) as a user that owns no other process, offscreen and on an
// X server of the test's own; a run that does not end in time is killed and
// fails.
#include "windows/shell/main_window_scenarios.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "cups_window_fixture.h"
#include "support/thread_limit.h"

using namespace std::chrono_literals;

namespace {

// Sets an environment variable for its lifetime.
class ScopedVariable {
public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  const char* name_;
  std::optional<std::string> old_;
};

// An X server of the test's own (Xvfb) on a free display, open to every
// user; stopped by its process id.
class PrivateXServer {
public:
  PrivateXServer() {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) return;
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      const std::string fd = std::to_string(ends[1]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-ac", "-nolisten", "tcp", "-screen", "0",
              "1600x1200x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ends[1]);
    // Xvfb writes its display number once it takes connections.
    char number[16] = {};
    const ssize_t k = pid_ > 0 ? ::read(ends[0], number, sizeof number - 1) : -1;
    ::close(ends[0]);
    if (k > 0) display_ = ":" + std::string(number, std::strcspn(number, "\n"));
  }
  ~PrivateXServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // "" when none could be started.
  const std::string& display() const { return display_; }

private:
  pid_t pid_ = -1;
  std::string display_;
};

class WindowUnderProcessLimitTest : public printtest::CupsWindowTest<WindowUnderProcessLimitTest> {
public:
  static constexpr const char* kQueue = "OKI_C711WT_limited";

protected:
  void SetUp() override {
    CupsWindowTest::SetUp();
    if (HasFatalFailure()) return;
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run the window as a user of its own";
    shelltest::InstallProfiles(folders.program());
    picture_ = folders.root() / "large.bmp";
    shelltest::WriteTestBmp(picture_, 2000, 2000, 300);
  }

  // The test's folders become the user's, as a user's own folders are.
  void GiveFoldersTo(uid_t uid) const {
    ::chown(folders.root().c_str(), uid, uid);
    ::chmod(folders.root().c_str(), 0700); // also its runtime folder
    for (const auto& e : std::filesystem::recursive_directory_iterator(folders.root()))
      ::lchown(e.path().c_str(), uid, uid);
  }

  // The line of the step `step` ("start", "open", "print"), without its name.
  static std::string Step(const std::string& output, const std::string& step) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(step + ": ")) return line.substr(step.size() + 2);
    }
    return "";
  }

  static std::string Tail(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
  }

  // From a limit that leaves the program no thread beside its own up to one
  // with room for every worker. Each run is a user of its own, so nothing a
  // run left behind counts against the next; users no one has, a range of
  // their own per test process and platform.
  void OpenAndPrintAtEveryLimit(uid_t firstUser) {
    const std::filesystem::path errors = folders.root() / "errors.txt";
    uid_t uid = firstUser + static_cast<uid_t>(::getpid() % 10000) * 16;
    for (const int tasks : {1, 2, 3, 4, 5, 6, 8, 10, 16, 40}) {
      SCOPED_TRACE("tasks " + std::to_string(tasks));
      GiveFoldersTo(uid);
      listener_->Forget();
      const testsupport::LimitedProgram run = testsupport::RunProgramUnderProcessLimit(
          uid++, tasks, {QLM_WINDOW_UNDER_LIMIT, picture_.string(), "print"}, 60s, errors.string());
      if (!run.why.empty()) GTEST_SKIP() << "no process limit here: " << run.why;
      if (run.timedOut) {
        ADD_FAILURE() << "the window hung; it said:\n" << run.output << "\n" << Tail(errors);
        continue;
      }
      EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status << "\n" << Tail(errors);
      const std::string started = Step(run.output, "start"), opened = Step(run.output, "open"),
                        printed = Step(run.output, "print");
      if (opened.starts_with("picture ")) {
        if (printed == "sent") {
          EXPECT_TRUE(listener_->NextJob(30s).has_value()) << "the job never arrived";
        } else {
          EXPECT_TRUE(printed.starts_with("messages [")) << "print: " << printed;
        }
      } else if (!started.empty()) {
        EXPECT_TRUE(started.starts_with("messages [")) << "start: " << started;
      } else {
        EXPECT_TRUE(opened.starts_with("messages [")) << "open: " << opened;
      }
      // No thread beside the program's own: no window could paint, and the
      // program says so instead of showing one.
      if (tasks == 1) EXPECT_NE(started.find("cannot be shown"), std::string::npos) << "start: " << started;
      // With room to spare, the picture opens and prints.
      if (tasks == 40) EXPECT_EQ(opened + " / " + printed, "picture 2000x2000 / sent");
    }
  }

  std::filesystem::path picture_;
};

TEST_F(WindowUnderProcessLimitTest, OpenAndPrintEndAtEveryLimitOffscreen) { OpenAndPrintAtEveryLimit(100000); }

// On a display the desktop's accessibility bridge starts a thread of its own
// too, the first time a control gets its text.
TEST_F(WindowUnderProcessLimitTest, OpenAndPrintEndAtEveryLimitOnAnXServer) {
  const PrivateXServer server;
  if (server.display().empty()) GTEST_SKIP() << "no X server (Xvfb) to run the window on";
  const ScopedVariable display("DISPLAY", server.display()), platform("QT_QPA_PLATFORM", "xcb");
  OpenAndPrintAtEveryLimit(300000);
}

} // namespace
