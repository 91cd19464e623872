// A private CUPS scheduler for the spooler tests, and the "printer" its raw
// queue sends to: a listener of the test's own on a loopback port that
// keeps every job it receives.
//
// The scheduler runs in the foreground as a child of the test, with its own
// folder for configuration, spool, logs and its control socket; it listens
// on that socket only (no network port). Its one raw queue uses the socket
// backend with the device socket://127.0.0.1:PORT. Everything the test
// started is stopped by its process id.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <cups/cups.h>

namespace printtest {

// Accepts connections on 127.0.0.1 (a free port) in a thread of its own;
// the bytes of each connection, up to the sender's end, are one job.
class CaptureListener {
public:
  CaptureListener() = default;
  CaptureListener(const CaptureListener&) = delete;
  CaptureListener& operator=(const CaptureListener&) = delete;
  ~CaptureListener() { Stop(); }

  bool Start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
      return false;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
    return true;
  }

  void Stop() {
    if (thread_.joinable()) {
      const char stop = 1;
      [[maybe_unused]] const ssize_t ignored = ::write(wake_[1], &stop, 1);
      thread_.join();
    }
    for (int* fd : {&listener_, &wake_[0], &wake_[1]}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }

  int port() const { return port_; }

  // The next job that arrived completely, waiting up to `timeout`.
  std::optional<std::string> NextJob(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, timeout, [this] { return !jobs_.empty(); })) return std::nullopt;
    std::string job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
  }

  void Forget() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
  }

private:
  // One connection at a time, as a printer's raw port takes them.
  void Run() {
    for (;;) {
      pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
      if (fds[1].revents) return;
      if (!(fds[0].revents & POLLIN)) continue;
      const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) continue;
      std::string job;
      if (Receive(peer, job)) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        arrived_.notify_all();
      }
      ::close(peer);
    }
  }

  bool Receive(int peer, std::string& job) {
    char buffer[1 << 16];
    for (;;) {
      pollfd fds[2] = {{peer, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) return false;
      if (fds[1].revents) return false;
      const ssize_t n = ::read(peer, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) return true;
      job.append(buffer, static_cast<std::size_t>(n));
    }
  }

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> jobs_;
};

class PrivateCups {
public:
  PrivateCups() = default;
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;
  ~PrivateCups() { Stop(); }

  // "" when the scheduler runs with the queue `queue` sending to
  // socket://127.0.0.1:port; otherwise why it could not start. The queue
  // reports `makeModel`.
  std::string Start(const std::string& queue, int port, const std::string& makeModel = "OKI C711WT(PS)") {
    const std::string cupsd = FindCupsd();
    if (cupsd.empty()) return "cupsd is not installed";
    char pattern[] = "/tmp/qlm-cups-XXXXXX";
    if (!::mkdtemp(pattern)) return "no temporary folder";
    dir_ = pattern;
    ::chmod(dir_.c_str(), 0755); // the backend may run as another user
    for (const char* sub : {"conf", "spool", "spool/tmp", "log", "state", "cache", "bin/backend", "bin/daemon"}) {
      std::filesystem::create_directories(dir_ / sub);
    }
    socket_ = (dir_ / "cups.sock").string();
    if (std::string e = WriteConfiguration(queue, port, makeModel); !e.empty()) return e;
    pid_ = ::fork();
    if (pid_ < 0) return "cannot start cupsd";
    if (pid_ == 0) {
      const std::string conf = (dir_ / "conf/cupsd.conf").string(), files = (dir_ / "conf/cups-files.conf").string();
      ::execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (!WaitForScheduler(std::chrono::seconds(15))) {
      return "the private cupsd did not start; see " + (dir_ / "log/error_log").string();
    }
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
    cupsSetServer(socket_.c_str());
    return {};
  }

  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGCONT); // a paused scheduler cannot end
      ::kill(pid_, SIGTERM);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      int status = 0;
      while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          ::kill(pid_, SIGKILL);
          ::waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      pid_ = -1;
      ::unsetenv("CUPS_SERVER");
      cupsSetServer(nullptr);
    }
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    dir_.clear();
  }

  const std::filesystem::path& folder() const { return dir_; }

  // Stops the scheduler where it stands (it still accepts connections but
  // answers nothing) and lets it go on again.
  bool Pause() { return pid_ > 0 && ::kill(pid_, SIGSTOP) == 0; }
  bool Resume() { return pid_ > 0 && ::kill(pid_, SIGCONT) == 0; }

private:
  static std::string FindCupsd() {
    for (const char* path : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd", "/sbin/cupsd"}) {
      if (::access(path, X_OK) == 0) return path;
    }
    return {};
  }

  static std::string ServerBin() {
    std::string serverBin = "/usr/lib/cups";
    if (FILE* p = ::popen("cups-config --serverbin 2>/dev/null", "r")) {
      char line[512] = {};
      if (std::fgets(line, sizeof line, p)) serverBin = std::string(line, std::strcspn(line, "\n"));
      ::pclose(p);
    }
    return serverBin;
  }

  // Run as root, cupsd hands jobs to its default user; run as anyone else,
  // everything runs as that user.
  static std::string UserLines() {
    if (::geteuid() == 0) return {};
    const passwd* user = ::getpwuid(::geteuid());
    const group* grp = ::getgrgid(::getegid());
    if (!user || !grp) return {};
    return std::string("User ") + user->pw_name + "\nGroup " + grp->gr_name + "\nSystemGroup " + grp->gr_name + "\n";
  }

  std::string WriteConfiguration(const std::string& queue, int port, const std::string& makeModel) {
    const std::string d = dir_.string();
    const std::string backend = ServerBin() + "/backend/socket";
    if (::access(backend.c_str(), X_OK) != 0) return "the CUPS socket backend is not installed (" + backend + ")";
    std::ofstream(dir_ / "conf/cupsd.conf")
        << "Listen " << socket_ << "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
        << "JobRetryInterval 1\nPreserveJobFiles No\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ofstream(dir_ / "conf/cups-files.conf")
        << UserLines() << "ServerRoot " << d << "/conf\nRequestRoot " << d << "/spool\nTempDir " << d
        << "/spool/tmp\nStateDir " << d << "/state\nCacheDir " << d << "/cache\nServerBin " << d
        << "/bin\nPrintcap " << d << "/state/printcap\nAccessLog " << d << "/log/access_log\nErrorLog " << d
        << "/log/error_log\nPageLog " << d << "/log/page_log\n";
    // No driver: the queue is raw and the document goes out as it came.
    std::ofstream(dir_ / "conf/printers.conf")
        << "<Printer " << queue << ">\nInfo Raw capture\nMakeModel " << makeModel << "\nDeviceURI socket://127.0.0.1:"
        << port << "\nState Idle\nAccepting Yes\nShared No\nJobSheets none none\nOpPolicy default\n"
        << "ErrorPolicy abort-job\n</Printer>\n";
    std::error_code ec;
    std::filesystem::create_symlink(backend, dir_ / "bin/backend/socket", ec);
    if (!ec) std::filesystem::create_symlink(ServerBin() + "/daemon/cups-exec", dir_ / "bin/daemon/cups-exec", ec);
    return ec ? "cannot prepare the backends: " + ec.message() : std::string();
  }

  bool WaitForScheduler(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) { // it ended
        pid_ = -1;
        return false;
      }
      if (http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 200, nullptr)) {
        httpClose(http);
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::filesystem::path dir_;
  std::string socket_;
  pid_t pid_ = -1;
};

} // namespace printtest
