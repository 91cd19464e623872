// Papers and hardware margins of a printer. CUPS: the destination's media
// database (cupsCopyDestInfo); Windows: the printer driver's paper list and
// a printer device context.
#include "platform/spooler_margins.h"

#if !defined(_WIN32)

#include <cups/cups.h>

#include <memory>

namespace platform {
namespace {

// Connecting to the scheduler gives up after this many milliseconds, so a spooler that is gone
// cannot hold the margins dialog long.
constexpr int kConnectTimeoutMs = 5000;
// 2540 hundredths of a millimetre make an inch; handing this out as the resolution lets callers
// treat CUPS margins as device units, e.g. a left margin of 635 gives 635 x 72 / 2540 = 18 points.
constexpr int kHundredthsOfMmPerInch = 2540;

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
struct DestFreer {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFreer {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

// Appends the scheduler's reason for its last failure, when it gives one, after a colon.
std::string LastError(std::string_view what) {
  std::string text(what);
  const char* reason = cupsLastErrorString();
  if (reason && *reason) text += std::string(": ") + reason;
  return text;
}

// The scheduler connection, the printer and its capabilities, owned
// together; `ok` is false (with `error`) when any of them is missing.
struct DestQuery {
  std::unique_ptr<http_t, HttpCloser> http;
  std::unique_ptr<cups_dest_t, DestFreer> dest;
  std::unique_ptr<cups_dinfo_t, InfoFreer> info;
  SpoolResult result;

  // Each step runs only when the one before it succeeded and stops at the first failure, so
  // `result` names that step, and the members after it stay null.
  explicit DestQuery(std::string_view printer) {
    if (printer.empty()) {
      result = SpoolResult::Failed("No printer is chosen.");
      return;
    }
    http.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                            nullptr));
    if (!http) {
      result = SpoolResult::Failed(LastError("The printer spooler cannot be reached"));
      return;
    }
    // Sets a 5-second limit on the connection's waits for the scheduler.
    httpSetTimeout(http.get(), 5.0, nullptr, nullptr);
    const std::string name(printer);
    dest.reset(cupsGetNamedDest(http.get(), name.c_str(), nullptr));
    if (!dest) {
      result = SpoolResult::Failed(LastError("The printer \"" + name + "\" is not known to the spooler"));
      return;
    }
    info.reset(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info) result = SpoolResult::Failed(LastError("The printer \"" + name + "\" does not describe its papers"));
  }

  // Valid only when `result` is ok: it needs the connection, the destination and its info.
  int MediaCount() { return cupsGetDestMediaCount(http.get(), dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT); }
  bool MediaAt(int index, cups_size_t& size) {
    return cupsGetDestMediaByIndex(http.get(), dest.get(), info.get(), index, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
  }
};

} // namespace

// Numbers follow the media index plus one, so GetPrinterPaperMargins finds the same entry with
// MediaAt(number - 1).
std::vector<PrinterPaper> ListPrinterPaperNames(std::string_view printer, SpoolResult* result) {
  std::vector<PrinterPaper> papers;
  DestQuery q(printer);
  if (result) *result = q.result;
  if (!q.result.ok) return papers;
  const int count = q.MediaCount();
  for (int i = 0; i < count; ++i) {
    cups_size_t size{};
    // A skipped entry keeps its index, so the numbers after it still match their media.
    if (!q.MediaAt(i, size)) continue;
    const char* shown = cupsLocalizeDestMedia(q.http.get(), q.dest.get(), q.info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size);
    // The localized name when CUPS gives a non-empty one, else the raw media name.
    papers.push_back({i + 1, shown && *shown ? shown : size.media});
  }
  return papers;
}

SpoolResult GetPrinterPageMargins(std::string_view printer, int paperNumber, PrinterPageMargins& out) {
  out = {};
  DestQuery q(printer);
  if (!q.result.ok) return q.result;
  cups_size_t size{};
  // Short-circuiting keeps MediaAt from running on an index out of range; 0 or a number past the
  // list leaves `listed` false.
  const bool listed = paperNumber >= 1 && paperNumber <= q.MediaCount() && q.MediaAt(paperNumber - 1, size);
  // An unlisted or unreadable paper falls back to the printer's default media; only when that
  // fails too is there no answer.
  if (!listed && !cupsGetDestMediaDefault(q.http.get(), q.dest.get(), q.info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size))
    return SpoolResult::Failed("The printer \"" + std::string(printer) + "\" does not report its margins.");
  // CUPS margins are already in hundredths of a millimetre, so the units per inch are 2540 both
  // ways.
  out = {kHundredthsOfMmPerInch, kHundredthsOfMmPerInch, size.left, size.top, size.right, size.bottom};
  return {};
}

} // namespace platform

#else // Windows

#include <windows.h>

#include <cwchar>
#include <vector>

namespace platform {
namespace {

// Measures first, then converts into a buffer of exactly that size; an empty input returns at once
// because a zero length would make the measuring call fail.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// `length` is explicit and excludes any terminator, so the result holds exactly the converted
// characters.
std::string Utf8(const wchar_t* text, int length) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
  return out;
}

// The driver's paper numbers and names (64 characters each, not always
// terminated).
struct DriverPapers {
  std::vector<WORD> numbers;
  std::vector<std::string> names;
};
DriverPapers ReadDriverPapers(const std::wstring& printer) {
  DriverPapers p;
  // With a null output buffer the call returns how many papers the driver lists.
  const int count = DeviceCapabilitiesW(printer.c_str(), nullptr, DC_PAPERS, nullptr, nullptr);
  if (count <= 0) return p;
  p.numbers.resize(static_cast<std::size_t>(count));
  // The driver writes each name into a fixed 64-character slot, one per paper.
  std::vector<wchar_t> names(static_cast<std::size_t>(count) * 64);
  // DC_PAPERS writes WORD paper numbers, passed through the wide-string parameter type the call
  // declares.
  if (DeviceCapabilitiesW(printer.c_str(), nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(p.numbers.data()), nullptr) != count ||
      DeviceCapabilitiesW(printer.c_str(), nullptr, DC_PAPERNAMES, names.data(), nullptr) != count) {
    // On any mismatch the numbers are cleared and no names are read, so callers never index names
    // past numbers.
    p.numbers.clear();
    return p;
  }
  for (int i = 0; i < count; ++i) {
    const wchar_t* name = names.data() + static_cast<std::size_t>(i) * 64;
    // wcsnlen stops at 64 so an untermintated name does not run into the next slot.
    p.names.push_back(Utf8(name, static_cast<int>(wcsnlen(name, 64))));
  }
  return p;
}

} // namespace

std::vector<PrinterPaper> ListPrinterPaperNames(std::string_view printer, SpoolResult* result) {
  std::vector<PrinterPaper> papers;
  const DriverPapers p = ReadDriverPapers(Wide(printer));
  // Numbers start at 1 in the driver's order, matching what GetPrinterPageMargins looks up.
  for (std::size_t i = 0; i < p.numbers.size(); ++i) papers.push_back({static_cast<int>(i + 1), p.names[i]});
  if (result) *result = papers.empty() ? SpoolResult::Failed("The printer lists no papers.") : SpoolResult{};
  return papers;
}

SpoolResult GetPrinterPageMargins(std::string_view printer, int paperNumber, PrinterPageMargins& out) {
  out = {};
  const std::wstring name = Wide(printer);
  const DriverPapers papers = ReadDriverPapers(name);
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  // Only a number the driver lists picks a paper; otherwise dmFields stays zero and the driver's
  // default paper is used.
  if (paperNumber >= 1 && static_cast<std::size_t>(paperNumber) <= papers.numbers.size()) {
    mode.dmFields = DM_PAPERSIZE;
    mode.dmPaperSize = static_cast<short>(papers.numbers[static_cast<std::size_t>(paperNumber - 1)]);
  }
  // A DEVMODE is passed only when a paper was chosen.
  HDC dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, mode.dmFields ? &mode : nullptr);
  if (!dc) return SpoolResult::Failed("The printer cannot be opened.");
  out.unitsPerInchX = GetDeviceCaps(dc, LOGPIXELSX);
  out.unitsPerInchY = GetDeviceCaps(dc, LOGPIXELSY);
  out.left = GetDeviceCaps(dc, PHYSICALOFFSETX);
  out.top = GetDeviceCaps(dc, PHYSICALOFFSETY);
  // Right margin is the page width less the left offset and the printable width, e.g. 5100 - 100 -
  // 4900 = 100 device units.
  out.right = GetDeviceCaps(dc, PHYSICALWIDTH) - out.left - GetDeviceCaps(dc, HORZRES);
  out.bottom = GetDeviceCaps(dc, PHYSICALHEIGHT) - out.top - GetDeviceCaps(dc, VERTRES);
  DeleteDC(dc);
  return {};
}

} // namespace platform

#endif
