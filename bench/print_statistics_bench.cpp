// Peak memory and time of a print with the cost report against one without:
// a 40-mm picture at 1200 dpi, 4 x 6 copies on A4, sent to a spooler
// stand-in that drops the bytes (so the figures are the program's own). Each
// run is a child process of its own, so the runs share no peak. The last run
// makes the whole sheet at once and measures it, for comparison with what
// the report cost when it needed the sheet. Figures only.
//
//   bench_print_statistics_bench [DPI]
#include "bench_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "print/output/print_command.h"
#include "print/statistics/toner_coverage.h"

namespace {

using Clock = std::chrono::steady_clock;

class DroppingDocument : public platform::RawDocument {
 public:
  platform::SpoolResult Write(const void*, std::size_t) override { return {}; }
  platform::SpoolResult Finish() override { return {}; }
};

// One copy's raster with every toner plane partly covered.
std::vector<std::uint8_t> CopyRaster(int w, int h) {
  std::vector<std::uint8_t> raster(static_cast<std::size_t>(w) * h * 5, 0);
  for (int j = 0; j < h; ++j)
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < w; ++i)
        raster[(static_cast<std::size_t>(j) * 5 + k) * w + i] = static_cast<std::uint8_t>((i * (k + 1) + j) & 0xff);
  return raster;
}

print::PrintRequest Request(int px, float pt, const char* option) {
  print::PrintRequest r;
  r.caption = "Quillmere Pro - bench.png";
  r.programTitle = "Quillmere Pro";
  r.xCopiesText = "4";
  r.yCopiesText = "6";
  r.paperText = "A4";
  r.printerName = "bench";
  r.printerModel = "C711WT";
  r.page.paperWidthPt = 595;
  r.page.paperHeightPt = 842;
  r.page.printableWidthPt = 569;
  r.page.printableHeightPt = 816;
  r.page.printWidthPt = pt;
  r.page.printHeightPt = pt;
  r.page.tileGapXPt = 3;
  r.page.tileGapYPt = 3;
  r.page.imageOffsetXPt = 13;
  r.page.imageOffsetYPt = 13;
  r.statsOption = option;
  r.imageWidthPx = px;
  r.imageHeightPx = px;
  return r;
}

std::string CoverageText(const print::TonerCoverage& c) {
  return "C " + std::to_string(c.cyan) + "% M " + std::to_string(c.magenta) + "% Y " + std::to_string(c.yellow) +
         "% W " + std::to_string(c.white) + "%";
}

// One run, in this process: the print (option "1", "2" or "3"), or with
// option "whole" the sheet made at once and measured.
std::string RunOnce(int px, float pt, const std::string& option) {
  std::vector<std::uint8_t> raster = CopyRaster(px, px);
  const print::PrintRequest r = Request(px, pt, option == "whole" ? "3" : option.c_str());
  std::string told = "no report";
  if (option == "whole") {
    const print::TileResult tiled = print::TileImageCopies(print::TileInputFor(r), raster);
    told = CoverageText(
        print::MeasureTonerCoverage(raster, tiled.layout.widthPx, tiled.layout.heightPx, false));
    return told;
  }
  print::PrintHooks hooks;
  hooks.showStatistics = [&told](const print::TonerCount& sheet, const auto&) { told = CoverageText(sheet.Coverage(false)); };
  hooks.showError = [&told](std::string_view message) { told = "message: " + std::string(message); };
  print::PrintCurrentImage(r, raster, {}, hooks, [](std::string_view, std::string_view, platform::SpoolResult&) {
    return std::unique_ptr<platform::RawDocument>(new DroppingDocument);
  });
  return told;
}

struct ChildFigures {
  long peakKiB = -1;
  double seconds = 0;
  std::string told;
};

ChildFigures InChild(int px, float pt, const std::string& option) {
  ChildFigures figures;
  int ends[2];
  if (::pipe(ends) != 0) return figures;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    const auto t0 = Clock::now();
    const std::string told = RunOnce(px, pt, option);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const std::string line = std::to_string(usage.ru_maxrss) + " " + std::to_string(seconds) + " " + told;
    if (::write(ends[1], line.data(), line.size()) < 0) ::_exit(1);
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string got;
  char buffer[512];
  for (ssize_t k; (k = ::read(ends[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(k));
  ::close(ends[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  char* end = nullptr;
  figures.peakKiB = std::strtol(got.c_str(), &end, 10);
  figures.seconds = std::strtod(end, &end);
  if (*end == ' ') figures.told = end + 1;
  return figures;
}

} // namespace

int main(int argc, char** argv) {
  const double dpi = argc >= 2 ? std::atof(argv[1]) : 1200;
  const float pt = 40 / 25.4f * 72; // 40 mm
  const int px = static_cast<int>(40 / 25.4 * dpi);
  const print::TileLayout layout = print::ComputeTileLayout(print::TileInputFor(Request(px, pt, "3")));
  std::printf("one copy %d x %d pixels (%.1f MiB); sheet of 4 x 6 copies %lld x %lld pixels (%.1f MiB)\n", px, px,
              px * static_cast<double>(px) * 5 / 1048576.0, static_cast<long long>(layout.widthPx),
              static_cast<long long>(layout.heightPx), static_cast<double>(layout.Bytes()) / 1048576.0);
  const struct {
    const char* option;
    const char* name;
  } runs[] = {{"3", "print only"},
              {"2", "print and statistics"},
              {"1", "statistics only"},
              {"whole", "whole sheet made and measured (for comparison)"}};
  for (const auto& run : runs) {
    const ChildFigures f = InChild(px, pt, run.option);
    std::printf("%-48s peak resident %7.1f MiB  %6.3f s  %s\n", run.name, f.peakKiB / 1024.0, f.seconds,
                f.told.c_str());
  }
  return 0;
}
