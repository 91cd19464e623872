// A private CUPS scheduler on loopback receives our raw documents. Its one
// queue hands every job to a capture backend that stores the bytes, which
// must equal the job we built.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <cups/cups.h>

#include "platform/spooler.h"
#include "print/print_command.h"
#include "print_test_support.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kQueue = "qlmraw";

int FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
    port = ntohs(addr.sin_port);
  }
  ::close(s);
  return port;
}

bool Accepts(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(s);
  return ok;
}

std::string FindCupsd() {
  for (const char* path : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd", "/sbin/cupsd"}) {
    if (::access(path, X_OK) == 0) return path;
  }
  return {};
}

class CupsSpoolerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cupsd_ = FindCupsd();
    if (cupsd_.empty()) {
      skipReason_ = "cupsd is not installed";
      return;
    }
    if (::geteuid() != 0) {
      skipReason_ = "the private cupsd runs its backend as root; run the test as root";
      return;
    }
    char pattern[] = "/tmp/qlm-cups-XXXXXX";
    if (!::mkdtemp(pattern)) {
      skipReason_ = "no temporary folder";
      return;
    }
    dir_ = pattern;
    ::chmod(dir_.c_str(), 0755);
    for (const char* sub : {"conf", "spool", "spool/tmp", "log", "state", "cache", "bin/backend", "bin/daemon", "out"}) {
      fs::create_directories(dir_ / sub);
    }
    port_ = FreeLoopbackPort();
    WriteConfiguration();
    StartDaemon();
  }

  static void WriteConfiguration() {
    std::ofstream(dir_ / "conf/cupsd.conf") << "Listen 127.0.0.1:" << port_
                                            << "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    const std::string d = dir_.string();
    std::ofstream(dir_ / "conf/cups-files.conf")
        << "ServerRoot " << d << "/conf\nRequestRoot " << d << "/spool\nTempDir " << d << "/spool/tmp\nStateDir " << d
        << "/state\nCacheDir " << d << "/cache\nServerBin " << d << "/bin\nAccessLog " << d << "/log/access_log\nErrorLog "
        << d << "/log/error_log\nPageLog " << d << "/log/page_log\n";
    std::ofstream(dir_ / "conf/printers.conf")
        << "<Printer " << kQueue << ">\nInfo Raw capture\nMakeModel OKI C711WT(PS)\nDeviceURI qlmcapture:" << d
        << "/out/job\nState Idle\nAccepting Yes\nShared No\nJobSheets none none\nOpPolicy default\n"
           "ErrorPolicy abort-job\n</Printer>\n";
    // The backend stores each job as out/job.<id>; it runs as root (mode 0700).
    const fs::path backend = dir_ / "bin/backend/qlmcapture";
    std::ofstream(backend) << "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nout=\"${DEVICE_URI#*:}.$1\"\n"
                              "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                              "mv \"$out.part\" \"$out\"\n";
    ::chmod(backend.c_str(), 0700);
    std::string serverBin = "/usr/lib/cups";
    if (FILE* p = ::popen("cups-config --serverbin 2>/dev/null", "r")) {
      char line[512] = {};
      if (std::fgets(line, sizeof line, p)) serverBin = std::string(line, std::strcspn(line, "\n"));
      ::pclose(p);
    }
    fs::create_symlink(serverBin + "/daemon/cups-exec", dir_ / "bin/daemon/cups-exec");
  }

  static void StartDaemon() {
    const std::string conf = (dir_ / "conf/cupsd.conf").string(), files = (dir_ / "conf/cups-files.conf").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl(cupsd_.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline && !Accepts(port_)) std::this_thread::sleep_for(50ms);
    if (!Accepts(port_)) {
      skipReason_.clear();
      startFailed_ = true;
      return;
    }
    server_ = "127.0.0.1:" + std::to_string(port_);
    ::setenv("CUPS_SERVER", server_.c_str(), 1);
    cupsSetServer(server_.c_str());
  }

  static void TearDownTestSuite() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      const auto deadline = std::chrono::steady_clock::now() + 10s;
      while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          ::kill(pid_, SIGKILL);
          ::waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(50ms);
      }
      pid_ = -1;
    }
    ::unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_FALSE(startFailed_) << "the private cupsd did not start; see " << (dir_ / "log/error_log");
    for (const auto& entry : fs::directory_iterator(dir_ / "out")) fs::remove(entry.path());
  }

  // Waits for the one job the queue received and returns its bytes.
  static std::string ReceivedJob(std::size_t expectedSize) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      for (const auto& entry : fs::directory_iterator(dir_ / "out")) {
        if (entry.path().extension() == ".part") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() >= expectedSize) return bytes;
      }
      std::this_thread::sleep_for(50ms);
    }
    return {};
  }

  static inline std::string cupsd_, server_, skipReason_;
  static inline fs::path dir_;
  static inline int port_ = 0;
  static inline pid_t pid_ = -1;
  static inline bool startFailed_ = false;
};

TEST_F(CupsSpoolerTest, AnImageJobArrivesByteForByte) {
  PrintRequest r = testing::SmallRequest(600, 400);
  r.printerName = kQueue;
  r.xCopiesText = "2";
  r.page.printableWidthPt = 500;
  std::vector<std::uint8_t> raster = testing::PatternRaster(600, 400);
  std::vector<std::uint8_t> expectedRaster = raster;
  const PrintJob expected = BuildPrintJob(r, expectedRaster, testing::BuiltInLookup());
  const std::string document =
      expected.header + std::string(expectedRaster.begin(), expectedRaster.end()) + expected.trailer + '\x04';
  ASSERT_GT(document.size(), 2u << 20); // more than one write chunk

  std::vector<std::string> errors;
  PrintHooks hooks;
  hooks.showError = [&](std::string_view text) { errors.emplace_back(text); };
  ASSERT_EQ(PrintCurrentImage(r, raster, testing::BuiltInLookup(), hooks), PrintOutcome::Sent)
      << (errors.empty() ? "" : errors[0]);
  const std::string received = ReceivedJob(document.size());
  ASSERT_EQ(received.size(), document.size());
  EXPECT_TRUE(received == document);
  EXPECT_EQ(received.back(), '\x04');
}

TEST_F(CupsSpoolerTest, BlankPageAndPrinterCommandArrive) {
  PrintRequest r = testing::SmallRequest(10, 10);
  r.printerName = kQueue;
  ASSERT_EQ(PrintBlankPage(r, testing::BuiltInLookup(), {}), PrintOutcome::Sent);
  const PrintJob blank = BuildBlankPrintJob(r, testing::BuiltInLookup());
  const std::string document = blank.header + std::string(2000, '\0') + blank.trailer + '\x04';
  EXPECT_TRUE(ReceivedJob(document.size()) == document);

  for (const auto& entry : fs::directory_iterator(dir_ / "out")) fs::remove(entry.path());
  std::string command = "\x1b%-12345X@PJL\r\n@PJL SET OKICMYKCONVERSION=ON\r\n\x1b%-12345X";
  const std::string sent = command + '\x04';
  EXPECT_TRUE(SendRawPrinterJob(kQueue, command).ok);
  EXPECT_TRUE(command.empty());
  EXPECT_EQ(ReceivedJob(sent.size()), sent);
}

TEST_F(CupsSpoolerTest, ListsTheQueueAndReportsAMissingPrinter) {
  platform::SpoolResult result;
  const std::vector<platform::SpoolerPrinter> printers = platform::ListPrinters(&result);
  EXPECT_TRUE(result.ok) << result.error;
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_EQ(printers[0].name, kQueue);
  EXPECT_FALSE(printers[0].makeAndModel.empty()); // CUPS names raw queues itself

  EXPECT_EQ(platform::StartRawDocument("no-such-queue", "x", result), nullptr);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no-such-queue"), std::string::npos) << result.error;

  std::vector<std::string> errors, status;
  PrintHooks hooks;
  hooks.showError = [&](std::string_view text) { errors.emplace_back(text); };
  hooks.status = [&](std::string_view text) { status.emplace_back(text); };
  PrintRequest r = testing::SmallRequest(10, 10);
  r.printerName = "no-such-queue";
  EXPECT_EQ(PrintBlankPage(r, testing::BuiltInLookup(), hooks), PrintOutcome::SpoolerFailed);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(status.back(), "");
}

} // namespace
} // namespace print
