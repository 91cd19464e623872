// The system print spooler: raw documents and the list of printers.
// Linux and macOS use CUPS; Windows uses the Windows spooler (raw datatype).
// Every call reports failure as a value with a message for the user.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SpoolResult {
  bool ok = true;
  std::string error; // a sentence for the user when !ok
  static SpoolResult Failed(std::string message) { return {false, std::move(message)}; }
};

// One raw document on its way to a printer. The bytes pass to the spooler
// unchanged and are not copied first. A document that is destroyed before
// Finish() succeeded is cancelled.
class RawDocument {
 public:
  virtual ~RawDocument() = default;
  virtual SpoolResult Write(const void* data, std::size_t size) = 0;
  virtual SpoolResult Finish() = 0;
};

// Starts a raw document named `documentName` (UTF-8) on `printer` (the name
// the spooler lists, used whole). Returns null with `result` set on failure.
std::unique_ptr<RawDocument> StartRawDocument(std::string_view printer, std::string_view documentName,
                                              SpoolResult& result);

struct SpoolerPrinter {
  std::string name;         // the name jobs are sent to
  std::string makeAndModel; // the printer's make and model, when known
};

// The printers of this computer's spooler, in the spooler's order. Printers
// the spooler only discovers on the network are not listed. An unreachable
// spooler gives an empty list (and `result` set, when given). It returns
// after `wait` at the latest - the window's timer calls it, so by default
// well within half a second: a spooler that takes longer gives an empty
// list now, and the listing it is still making is handed to the next call.
inline constexpr std::chrono::milliseconds kListPrintersWait{400};
std::vector<SpoolerPrinter> ListPrinters(SpoolResult* result = nullptr,
                                         std::chrono::milliseconds wait = kListPrintersWait);

// How long a document's spooler may take over each answer and each write
// before the print gives up with a message (30 seconds; tests shorten it).
void SetSpoolerAnswerTimeout(std::chrono::milliseconds timeout);

} // namespace platform
