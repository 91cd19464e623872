// The print road on an A4 sheet at 600 dpi with 2 x 2 copies: separations,
// tiling and job text, and the raw document into a local CUPS queue (to the
// last byte the scheduler accepted). Prints the time of each stage, the bytes
// sent, the throughput to the spooler and the peak memory. Figures only.
//
//   bench_print_job_bench            starts a private cupsd on loopback (root)
//   bench_print_job_bench QUEUE      sends to QUEUE of the running scheduler
#include "bench_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cups/cups.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "image/separation/separation.h"
#include "print/output/print_command.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using benchsupport::StatusKiB;

// Length of the interval from a to b in seconds, as a double; every stage time below comes from
// it.
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A private scheduler with one raw queue whose backend drops what it gets.
struct PrivateCups {
  // Temporary root for the scheduler's configuration, spool, logs and binaries; the destructor
  // removes it only when it is set.
  fs::path dir;
  pid_t pid = -1;
  bool Start() {
    char pattern[] = "/tmp/qlm-bench-cups-XXXXXX";
    if (!::mkdtemp(pattern)) return false;
    dir = pattern;
    ::chmod(dir.c_str(), 0755);
    for (const char* sub : {"conf", "spool/tmp", "log", "state", "cache", "bin/backend", "bin/daemon"}) {
      fs::create_directories(dir / sub);
    }
    // Binding to port 0 (addr's port is zero after value-initialisation) lets the kernel pick a
    // free loopback port, which getsockname reads back; the socket is then closed so cupsd can
    // listen there.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length);
    const int port = ntohs(addr.sin_port);
    ::close(s);
    const std::string d = dir.string();
    // The scheduler listens on that loopback port only, with no browsing, web interface or default
    // authentication, and a default policy made of one Limit All block.
    std::ofstream(dir / "conf/cupsd.conf") << "Listen 127.0.0.1:" << port
                                           << "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                              "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
    // Every root of cupsd points into the temporary directory, so ServerBin finds the backend and
    // cups-exec written below.
    std::ofstream(dir / "conf/cups-files.conf")
        << "ServerRoot " << d << "/conf\nRequestRoot " << d << "/spool\nTempDir " << d << "/spool/tmp\nStateDir " << d
        << "/state\nCacheDir " << d << "/cache\nServerBin " << d << "/bin\nErrorLog " << d << "/log/error_log\n";
    // One queue, bench, the name main uses by default; its device URI scheme qlmdrop is the file
    // name of the backend script, and JobSheets none none adds no banner pages.
    std::ofstream(dir / "conf/printers.conf") << "<Printer bench>\nDeviceURI qlmdrop:/\nState Idle\nAccepting Yes\n"
                                                 "JobSheets none none\n</Printer>\n";
    // With no arguments the script exits at once; otherwise it reads the file named by its sixth
    // argument, or standard input when there is none, and discards it.
    std::ofstream(dir / "bin/backend/qlmdrop") << "#!/bin/sh\n[ $# -eq 0 ] && exit 0\ncat \"${6:-/dev/stdin}\" > /dev/null\n";
    ::chmod((dir / "bin/backend/qlmdrop").c_str(), 0700);
    fs::create_symlink("/usr/lib/cups/daemon/cups-exec", dir / "bin/daemon/cups-exec");
    const std::string conf = d + "/conf/cupsd.conf", files = d + "/conf/cups-files.conf";
    // The child runs cupsd in the foreground (-f), so pid is the scheduler itself and the
    // destructor's SIGTERM reaches it; 127 marks a failed exec.
    pid = ::fork();
    if (pid == 0) {
      ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const std::string server = "127.0.0.1:" + std::to_string(port);
    // Polls up to 300 times at 50 ms, about 15 s, until a TCP connect to the port succeeds.
    for (int i = 0; i < 300; ++i) {
      const int c = ::socket(AF_INET, SOCK_STREAM, 0);
      addr.sin_port = htons(static_cast<std::uint16_t>(port));
      const bool up = ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      ::close(c);
      if (up) {
        cupsSetServer(server.c_str());
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The scheduler is stopped and reaped before its directory is removed; the error_code overload
  // keeps remove_all from throwing out of the destructor.
  ~PrivateCups() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    if (!dir.empty()) fs::remove_all(dir, ignored);
  }
};

} // namespace

int main(int argc, char** argv) {
  PrivateCups cups;
  // With a queue argument no private scheduler starts, so pid stays -1, dir stays empty and the
  // destructor does nothing.
  std::string queue = argc >= 2 ? argv[1] : "bench";
  if (argc < 2 && !cups.Start()) {
    std::fprintf(stderr, "could not start a private cupsd (needs root); give a queue name instead\n");
    return 1;
  }
  // Each copy a quarter of the sheet: 2480 x 3508 pixels at 600 dpi.
  const int width = 2480, height = 3508;
  image::PixelGrid grid;
  grid.Allocate(width, height);
  // Each pixel takes x, y and x ^ y cut to 8 bits, so values wrap every 256 pixels (x = 300 gives
  // 44); the last field is 255.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      grid.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y), 0, 255};
  const image::ToneCurveTables tables = image::BuildCurveTables(image::ParseCurvesHex(image::kWhiteLastCurvesText));
  image::SeparationSettings settings;
  settings.whiteDensity = 100;
  settings.printWhite = true;
  settings.printCmy = true;
  // Resident size after the grid is filled and before any stage, the base the peak is compared
  // against.
  const long baseKiB = StatusKiB("VmRSS:");

  print::PrintRequest r;
  r.caption = "Quillmere Pro - bench.png";
  r.programTitle = "Quillmere Pro";
  r.xCopiesText = "2";
  r.yCopiesText = "2";
  r.paperText = "A4";
  r.printerName = queue;
  r.printerModel = "C711WT";
  // Two copies across take 2 x 280 + 3 = 563 of the 569 printable points, two down 2 x 396 + 3 =
  // 795 of 816.
  r.page.printableWidthPt = 569;
  r.page.printableHeightPt = 816;
  r.page.printWidthPt = 280;
  r.page.printHeightPt = 396;
  r.page.tileGapXPt = 3;
  r.page.tileGapYPt = 3;
  r.page.imageOffsetXPt = 13;
  r.page.imageOffsetYPt = 13;
  r.statsOption = "3";
  r.imageWidthPx = width;
  r.imageHeightPx = height;

  const auto t0 = Clock::now();
  image::PrintRaster raster;
  image::BuildPrintPlanes(settings, image::SeparationSource{&grid, width, height, &tables, nullptr}, raster);
  const auto t1 = Clock::now();
  const double rasterBytes = static_cast<double>(raster.size());
  const print::PrintJob job = print::BuildPrintJob(r, raster, {});
  const auto t2 = Clock::now();
  // Read again after BuildPrintJob was handed the raster; the output reports this size as the
  // tiled raster.
  const double tiledBytes = static_cast<double>(raster.size());
  // One byte 0x04 follows the job's trailer and is counted in the bytes sent.
  std::string trailer = job.trailer + '\x04';
  platform::SpoolResult result;
  // Each write runs only if the step before succeeded, header, raster, trailer, then Finish; t3
  // follows Finish, so the spooler time covers the close.
  auto document = platform::StartRawDocument(queue, "bench.png 2 x2", result);
  if (document) result = print::WritePrinterBuffer(*document, job.header.data(), job.header.size());
  if (result.ok) result = print::WritePrinterBuffer(*document, raster.data(), raster.size());
  if (result.ok) result = print::WritePrinterBuffer(*document, trailer.data(), trailer.size());
  if (result.ok) result = document->Finish();
  const auto t3 = Clock::now();
  if (!result.ok) {
    std::fprintf(stderr, "spooler: %s\n", result.error.c_str());
    return 1;
  }
  const double sent = static_cast<double>(job.header.size() + raster.size() + trailer.size());
  // VmHWM is the peak of the whole process, grid included, which is why the base is subtracted
  // below.
  const long peakKiB = StatusKiB("VmHWM:");
  std::printf("tiled raster %lld x %lld pixels, %.1f MiB; one copy %.1f MiB\n", static_cast<long long>(job.layout.widthPx),
              static_cast<long long>(job.layout.heightPx), tiledBytes / 1048576.0, rasterBytes / 1048576.0);
  std::printf("BuildPrintPlanes %.3f s; BuildPrintJob (tiling and text) %.3f s; spooler %.3f s; total %.3f s\n",
              Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3), Seconds(t0, t3));
  std::printf("sent %.0f bytes (header %zu, trailer %zu); throughput to the spooler %.1f MB/s\n", sent,
              job.header.size(), trailer.size(), sent / 1e6 / Seconds(t2, t3));
  // The last figure divides the growth over the base by both raster sizes, e.g. 1.0 when the peak
  // rose by exactly their sum.
  std::printf("peak resident %.1f MiB, %.1f MiB before the separations (grid); peak less that: %.1f MiB = "
              "%.3f x (raster + tiled raster)\n",
              peakKiB / 1024.0, baseKiB / 1024.0, (peakKiB - baseKiB) / 1024.0,
              (peakKiB - baseKiB) * 1024.0 / (rasterBytes + tiledBytes));
  return 0;
}
