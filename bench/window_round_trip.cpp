// What a user waits for, measured through the real main window (offscreen):
// a photo of an A4 sheet at 600 dpi dropped on the page preview until the
// status reads "Loaded", and the Print button until the last byte of the job
// has reached the "printer" behind a private CUPS raw queue. Beside each the
// part we cannot go below: the image library's decode alone of the same file
// and the same job bytes sent alone through the same queue. Prints figures
// per round, their median and minimum, the ratios and the peak resident
// memory of the process (the received jobs go to files, not into it).
// Figures only; nothing is asserted.
//
//   bench_window_round_trip [rounds]     (default 3; needs cupsd installed)
//
// The thread count of the page path follows QLM_THREADS when it is set.
#include "bench_support.h"

#include <IL/il.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pattern/library/master_shape_library.h"
#include "platform/parallel_rows.h"
#include "platform/spooler.h"
#include "print/private_cups.h"
#include "shell/language/language_texts.h"
#include "windows/shell/main_window_scenarios.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/start_application.h"
#include "ui/application.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/test_script.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kQueue = "OKI_C711WT_bench";
constexpr int kWidth = 4960, kHeight = 7016; // A4 at 600 dpi

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The "printer": takes each connection on a loopback port into a file, so
// the received job does not count towards the memory measured here.
class FileListener {
public:
  explicit FileListener(fs::path folder) : folder_(std::move(folder)) {}
  ~FileListener() { Stop(); }

  bool Start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
      return false;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
    return true;
  }
  void Stop() {
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
  }
  int port() const { return port_; }

  // The file of the next job that arrived completely, and its size.
  std::optional<std::pair<fs::path, std::size_t>> NextJob(std::chrono::seconds timeout) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, timeout, [this] { return !jobs_.empty(); })) return std::nullopt;
    auto job = jobs_.front();
    jobs_.pop_front();
    return job;
  }

private:
  void Run() {
    for (int n = 0;; ++n) {
      const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) return;
      const fs::path file = folder_ / ("job" + std::to_string(n));
      std::ofstream out(file, std::ios::binary);
      std::vector<char> buffer(1 << 16);
      std::size_t size = 0;
      for (ssize_t got; (got = ::read(peer, buffer.data(), buffer.size())) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        out.write(buffer.data(), got);
        size += static_cast<std::size_t>(got);
      }
      out.close();
      ::close(peer);
      std::lock_guard lock(mutex_);
      jobs_.emplace_back(file, size);
      arrived_.notify_all();
    }
  }

  fs::path folder_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::pair<fs::path, std::size_t>> jobs_;
};

using benchsupport::StatusKiB;

// A photo-like picture: smooth colour fields with fine texture, so the JPEG
// is of a photo's size and every colour path of the profiles is taken.
std::vector<ILubyte> PhotoPixels() {
  std::vector<ILubyte> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    ILubyte* row = rgb.data() + static_cast<std::size_t>(y) * kWidth * 3;
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = static_cast<int>(noise >> 29) - 4;
      const double fx = double(x) / kWidth, fy = double(y) / kHeight;
      const double r = 128 + 110 * std::sin(6.0 * fx + 2.0 * fy);
      const double g = 128 + 110 * std::sin(4.0 * fy - 3.0 * fx + 1.0);
      const double b = 128 + 110 * std::cos(5.0 * (fx * fy) + 2.5 * fx);
      row[3 * x] = static_cast<ILubyte>(std::clamp(int(r) + grain, 0, 255));
      row[3 * x + 1] = static_cast<ILubyte>(std::clamp(int(g) + grain, 0, 255));
      row[3 * x + 2] = static_cast<ILubyte>(std::clamp(int(b) + grain, 0, 255));
    }
  }
  return rgb;
}

// Writes the photo as a JPEG and marks it 600 dots per inch in its JFIF
// header, so it loads at the size of an A4 sheet.
bool WritePhoto(const fs::path& path) {
  std::vector<ILubyte> rgb = PhotoPixels();
  ILuint name = 0;
  ilGenImages(1, &name);
  ilBindImage(name);
  ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
  ilEnable(IL_ORIGIN_SET);
  ilEnable(IL_FILE_OVERWRITE);
  const bool ok = ilTexImage(kWidth, kHeight, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data()) &&
                  ilSave(IL_JPG, path.c_str());
  ilDeleteImages(1, &name);
  if (!ok) return false;
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  char head[18] = {};
  f.read(head, sizeof head);
  if (std::memcmp(head + 6, "JFIF", 4) == 0) {
    const char density[5] = {1, 600 >> 8, 600 & 255, 600 >> 8, 600 & 255};
    f.seekp(13);
    f.write(density, sizeof density);
  }
  return true;
}

double DecodeAlone(const fs::path& path) {
  const auto t0 = Clock::now();
  ILuint name = 0;
  ilGenImages(1, &name);
  ilBindImage(name);
  const bool ok = ilLoadImage(path.c_str());
  const auto t1 = Clock::now();
  ilDeleteImages(1, &name);
  return ok ? Seconds(t0, t1) : -1;
}

// The same bytes as one raw document through the same queue, read from the
// file a piece at a time, until the listener has them all.
double SendAlone(const fs::path& job, std::size_t size, FileListener& listener) {
  const auto t0 = Clock::now();
  platform::SpoolResult result;
  auto document = platform::StartRawDocument(kQueue, "bench alone", result);
  if (!document) return -1;
  std::ifstream in(job, std::ios::binary);
  std::vector<char> piece(std::size_t{4} << 20);
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    if (!document->Write(piece.data(), static_cast<std::size_t>(in.gcount())).ok) return -1;
  }
  if (!document->Finish().ok) return -1;
  const auto received = listener.NextJob(120s);
  const auto t1 = Clock::now();
  if (received) fs::remove(received->first);
  return received && received->second == size ? Seconds(t0, t1) : -1;
}

struct Round {
  double decode = -1, load = -1, print = -1, alone = -1;
  std::size_t jobBytes = 0;
};

// The highest resident memory of the program's own work (drop and print) in
// any round; the bench's own decode alone does not count.
long programPeakKiB = 0;

void ForgetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

Round RunRound(ui::Dialog d, const fs::path& photo, FileListener& listener) {
  Round r;
  r.decode = DecodeAlone(photo);
  ForgetPeak();
  ui::setText(d, shell::StatusLabel, "");
  auto t0 = Clock::now();
  const bool dropped = ui::user::dropFiles(d, shell::PreviewGraphic, {photo.string()});
  auto t1 = Clock::now();
  if (!dropped || ui::text(d, shell::StatusLabel) != shell::Text(36)) {
    std::printf("  the drop did not end in \"%s\" (status \"%s\")\n", shell::Text(36).c_str(),
                ui::text(d, shell::StatusLabel).c_str());
    return r;
  }
  r.load = Seconds(t0, t1);
  shell::RunPrintStateTimer(d);
  t0 = Clock::now();
  if (!ui::user::click(d, shell::PrintButton)) {
    std::printf("  the Print button could not be clicked\n");
    return r;
  }
  const auto job = listener.NextJob(300s);
  t1 = Clock::now();
  if (!job) {
    std::printf("  no job arrived\n");
    return r;
  }
  r.print = Seconds(t0, t1);
  r.jobBytes = job->second;
  programPeakKiB = std::max(programPeakKiB, StatusKiB("VmHWM:"));
  r.alone = SendAlone(job->first, job->second, listener);
  fs::remove(job->first);
  return r;
}

void Summary(const char* label, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("%-34s median %7.3f  min %7.3f\n", label, v[v.size() / 2], v.front());
}

} // namespace

int main(int argc, char* argv[]) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char pattern[] = "/tmp/qlm-roundtrip-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const fs::path root = pattern;
  for (const char* sub : {"user", "common", "program"}) fs::create_directories(root / sub);
  ::setenv("QLM_USER_DATA_DIR", (root / "user").c_str(), 1);
  ::setenv("QLM_COMMON_DATA_DIR", (root / "common").c_str(), 1);
  ::setenv("QLM_PROGRAM_DIR", (root / "program").c_str(), 1);
  shelltest::InstallProfiles(root / "program");
  pattern::WriteMasterShapeLibrary(root / "common" / "shape.lib");

  FileListener listener(root);
  printtest::PrivateCups cups;
  const std::string started = listener.Start() ? cups.Start(kQueue, listener.port()) : "no loopback port";
  if (!started.empty()) {
    std::printf("cannot start the private scheduler: %s\n", started.c_str());
    fs::remove_all(root);
    return 1;
  }

  ilInit();
  const fs::path photo = root / "photo.jpg";
  if (!WritePhoto(photo)) {
    std::printf("cannot write the photo\n");
    return 1;
  }
  // The photo's making is no part of the program: its peak is forgotten.
  ForgetPeak();
  std::printf("photo %d x %d, %.1f MB JPEG; %u cores, page path threads %d\n", kWidth, kHeight,
              double(fs::file_size(photo)) / 1e6, std::thread::hardware_concurrency(), platform::PagePathThreads());

  ui::Application application(argc, argv);
  std::vector<Round> results;
  ui::script::onNextModal([&](ui::Dialog d) {
    for (int i = 0; i < rounds; ++i) {
      const Round r = RunRound(d, photo, listener);
      std::printf("round %d: decode %.3f s, drop->Loaded %.3f s, Print->last byte %.3f s, alone %.3f s (%zu bytes)\n",
                  i + 1, r.decode, r.load, r.print, r.alone, r.jobBytes);
      std::fflush(stdout);
      if (r.decode < 0 || r.load < 0 || r.print < 0 || r.alone < 0) break;
      results.push_back(r);
    }
    ui::closeDialog(d);
  });
  shell::StartApplication();

  if (!results.empty()) {
    std::vector<double> a, b, c, dd, ba, cd;
    for (const Round& r : results) {
      a.push_back(r.decode), b.push_back(r.load), c.push_back(r.print), dd.push_back(r.alone);
      ba.push_back(r.load / r.decode), cd.push_back(r.print / r.alone);
    }
    Summary("(a) decode alone, s", a);
    Summary("(b) drop -> \"Loaded\", s", b);
    Summary("(c) Print -> last byte, s", c);
    Summary("(d) same bytes alone, s", dd);
    Summary("(f) b/a", ba);
    Summary("(f) c/d", cd);
  }
  std::printf("(e) peak resident memory of drop and print: %.0f MB (of the whole run, with the decodes alone: %.0f MB)\n",
              programPeakKiB / 1024.0, StatusKiB("VmHWM:") / 1024.0);
  cups.Stop();
  listener.Stop();
  fs::remove_all(root);
  return results.size() == static_cast<std::size_t>(rounds) ? 0 : 1;
}
