// Load-to-grids benchmark for one A4 picture at 600 dpi (4960 x 7016).
// Prints the time of the whole load (decode, preparation, colour conversion,
// grids), of the image library's decode alone and of one colour transform of
// the same pixels alone, their ratio, and the peak resident memory; then ten
// loads in a row with the resident memory after each.
#include "image/colour/icc_profiles.h"
#include "image/loading/image_library.h"
#include "image/loading/load_image_file.h"

#include <IL/il.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 4960, kHeight = 7016;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double PeakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}

// Smooth gradients, a few soft blobs and sensor-like noise, so the file
// compresses about as a photograph does. Written in a child process so that
// its memory does not count.
bool WritePhotoPng(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<std::uint8_t> rgb(std::size_t(kWidth) * kHeight * 3);
    std::mt19937 rng(1);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double u = double(x) / kWidth, v = double(y) / kHeight;
        const double blob = std::exp(-((u - 0.4) * (u - 0.4) + (v - 0.3) * (v - 0.3)) * 12);
        const int noise = int(rng() % 9) - 4;
        std::uint8_t* p = &rgb[(std::size_t(y) * kWidth + x) * 3];
        p[0] = std::uint8_t(std::clamp(40 + 180 * u + 30 * blob + noise, 0.0, 255.0));
        p[1] = std::uint8_t(std::clamp(60 + 150 * v * (1 - u) + 60 * blob + noise, 0.0, 255.0));
        p[2] = std::uint8_t(std::clamp(200 - 120 * v + 20 * std::sin(u * 40) + noise, 0.0, 255.0));
      }
    }
    image::InitImageLibrary();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    ilTexImage(kWidth, kHeight, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data());
    ilEnable(IL_FILE_OVERWRITE);
    const bool ok = ilSave(IL_PNG, path.c_str());
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main() {
  const auto root = std::filesystem::temp_directory_path() / ("qlm-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "user");
  setenv("QLM_USER_DATA_DIR", (root / "user").c_str(), 1);
  setenv("QLM_COMMON_DATA_DIR", (root / "common").c_str(), 1);
  // QLM_BENCH_PICTURE names an already written picture to use instead.
  const char* given = std::getenv("QLM_BENCH_PICTURE");
  const std::string png = given ? std::string(given) : (root / "a4-600dpi.png").string();
  if (!given && !WritePhotoPng(png)) {
    std::fprintf(stderr, "could not write the test picture\n");
    return 1;
  }
  std::printf("picture: %d x %d, %.1f MB PNG\n", kWidth, kHeight, std::filesystem::file_size(png) / 1048576.0);

  image::PrepareInputs in;
  in.unit = "M";
  in.printableWidthPt = 569.08f;
  in.printableHeightPt = 815.97f;
  in.jpegArtifact = 5;

  // Warm the file cache, then the whole load.
  { std::ifstream warm(png, std::ios::binary); std::vector<char> b(1 << 20); while (warm.read(b.data(), b.size())) {} }
  auto t0 = std::chrono::steady_clock::now();
  const auto outcome = image::LoadImageFile(png, in);
  const double whole = Seconds(t0);
  if (outcome.path.empty()) {
    std::fprintf(stderr, "load failed: %s\n", outcome.messages.empty() ? "" : outcome.messages[0].text.c_str());
    return 1;
  }
  const double peakAfterLoad = PeakMb();

  std::printf("ten loads in a row, resident memory after each (MB):");
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) {
    if (image::LoadImageFile(png, in).path.empty()) return 1;
    std::printf(" %.0f", ResidentMb());
  }
  const double reload = Seconds(t0) / 10;
  std::printf("\npeak resident memory over the eleven loads: %.0f MB (after the first: %.0f MB)\n", PeakMb(),
              peakAfterLoad);
  image::ClearImage(image::ImageState());

  // The library's decode alone.
  ILuint name = 0;
  ilGenImages(1, &name);
  ilBindImage(name);
  t0 = std::chrono::steady_clock::now();
  ilLoad(IL_PNG, png.c_str());
  const double decode = Seconds(t0);
  std::vector<std::uint8_t> rgba(std::size_t(kWidth) * kHeight * 4);
  ilCopyPixels(0, 0, 0, kWidth, kHeight, 1, IL_RGBA, IL_UNSIGNED_BYTE, rgba.data());
  ilDeleteImages(1, &name);

  // One colour transform of the same pixels alone.
  std::string error;
  const auto transform = image::ColourTransform::Open({}, true, error);
  if (!transform) {
    std::fprintf(stderr, "no transform: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::uint8_t> cmyk(std::size_t(kWidth) * kHeight * 4);
  t0 = std::chrono::steady_clock::now();
  cmsDoTransform(transform.get(), rgba.data(), cmyk.data(), cmsUInt32Number(std::size_t(kWidth) * kHeight));
  const double convert = Seconds(t0);

  std::printf("load to grids:         %.3f s\n", whole);
  std::printf("library decode alone:  %.3f s\n", decode);
  std::printf("colour transform alone: %.3f s\n", convert);
  std::printf("ratio load / (decode + transform): %.2f (target <= 1.30)\n", whole / (decode + convert));
  std::printf("reload of the same picture, mean of ten: %.3f s, ratio %.2f\n", reload, reload / (decode + convert));
  if (!std::getenv("QLM_BENCH_KEEP")) std::filesystem::remove_all(root); else std::printf("kept %s\n", png.c_str());
  return 0;
}
