// Windows backend of the spooler: raw documents through the print spooler
// (datatype "RAW") and the local printers and connections.
#if defined(_WIN32)

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/spooler.h"

namespace platform {
namespace {

// Measures, then converts into a buffer of that exact size; empty input is answered at once since
// a zero length makes the call fail.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
  return out;
}

std::string Utf8(const wchar_t* text) {
  if (!text || !*text) return {};
  // With length -1 the size counts the terminator, which the string's length of size - 1 leaves
  // out.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(size - 1, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

// Reads GetLastError first, so it must run right after the failing call and before anything else
// that could change the thread's last error.
std::string SystemError(std::string_view what) {
  const DWORD code = GetLastError();
  wchar_t* message = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text(what);
  if (message) {
    text += ": " + Utf8(message);
    LocalFree(message);
  }
  return text;
}

class WindowsDocument final : public RawDocument {
 public:
  explicit WindowsDocument(HANDLE printer) : printer_(printer) {}
  // Only a started document is ended here; Finish sets finished_ even when it fails, so the page
  // and document are never ended twice.
  ~WindowsDocument() override {
    if (!finished_) {
      if (docStarted_) {
        EndPagePrinter(printer_);
        EndDocPrinter(printer_);
      }
    }
    ClosePrinter(printer_);
  }

  // The name is kept in a member so pDocName stays valid for the spooler call.
  bool Start(std::wstring name) {
    name_ = std::move(name);
    DOC_INFO_1W info{};
    info.pDocName = name_.data();
    info.pOutputFile = nullptr;
    info.pDatatype = const_cast<wchar_t*>(L"RAW");
    if (StartDocPrinterW(printer_, 1, reinterpret_cast<BYTE*>(&info)) == 0) return false;
    docStarted_ = true;
    // docStarted_ is set before the page starts, so the destructor ends the document even when
    // StartPagePrinter fails.
    return StartPagePrinter(printer_) != 0;
  }

  SpoolResult Write(const void* data, std::size_t size) override {
    const auto* bytes = static_cast<const BYTE*>(data);
    while (size > 0) {
      // Each call takes at most 1 GiB so the count fits a DWORD.
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
      DWORD written = 0;
      // A zero-byte write is a failure too, since the loop would otherwise never finish.
      if (!WritePrinter(printer_, const_cast<BYTE*>(bytes), chunk, &written) || written == 0) {
        return SpoolResult::Failed(SystemError("The printer spooler stopped taking the print"));
      }
      // Advances by what was actually written, so a partial write is resumed on the next turn.
      bytes += written;
      size -= written;
    }
    return {};
  }

  SpoolResult Finish() override {
    const bool ok = EndPagePrinter(printer_) && EndDocPrinter(printer_);
    finished_ = true;
    if (!ok) return SpoolResult::Failed(SystemError("The printer spooler did not accept the print"));
    return {};
  }

 private:
  HANDLE printer_;
  std::wstring name_;
  bool docStarted_ = false;
  bool finished_ = false;
};

} // namespace

std::unique_ptr<RawDocument> StartRawDocument(std::string_view printer, std::string_view documentName,
                                              SpoolResult& result) {
  result = {};
  std::wstring name = Wide(printer);
  HANDLE handle = nullptr;
  if (printer.empty() || !OpenPrinterW(name.data(), &handle, nullptr)) {
    // SystemError runs before the document or handle is touched again, so the error read is that
    // of the failing call.
    result = SpoolResult::Failed(SystemError("The printer \"" + std::string(printer) + "\" cannot be opened"));
    return nullptr;
  }
  auto document = std::make_unique<WindowsDocument>(handle);
  // On failure the document is destroyed on return, after the error was read, and it closes the
  // printer handle.
  if (!document->Start(Wide(documentName))) {
    result = SpoolResult::Failed(SystemError("The printer \"" + std::string(printer) + "\" did not take the print"));
    return nullptr;
  }
  return document;
}

// The Windows spooler runs in a service of its own and queues locally; its
// calls here return without waiting on the printer.
void SetSpoolerAnswerTimeout(std::chrono::milliseconds) {}

std::vector<SpoolerPrinter> ListPrinters(SpoolResult* result, std::chrono::milliseconds) {
  std::vector<SpoolerPrinter> names;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  // The first call, with no buffer, only reports the bytes needed.
  EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  if (needed == 0 || !EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count)) {
    // Zero bytes needed means there are no printers: an empty list without an error.
    if (result) *result = needed == 0 ? SpoolResult{} : SpoolResult::Failed(SystemError("The printers cannot be listed"));
    return names;
  }
  // The buffer starts with `count` PRINTER_INFO_2W records whose strings point further into the
  // same buffer, so it must outlive the loop.
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) names.push_back({Utf8(info[i].pPrinterName), Utf8(info[i].pDriverName)});
  if (result) *result = {};
  return names;
}

} // namespace platform

#endif
