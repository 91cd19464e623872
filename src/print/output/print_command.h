// The print commands: the image print, the blank page and raw printer
// commands, sent as raw documents through the spooler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spooler.h"
#include "print/job/job_writer.h"
#include "print/statistics/toner_coverage.h"

namespace print {

// The printed size of the sheet as [Stats] "Xpoint" and "Ypoint" give it.
// The report takes it from the job itself, so a [Stats] that could not be
// written does not price the print as a sheet of nothing.
struct SheetSizePt {
  double widthPt = 0, heightPt = 0;
};

// What the commands report back to the window. Every member may be empty.
struct PrintHooks {
  std::function<void(int percent)> progress;            // the progress bar
  std::function<void(std::string_view text)> status;    // the status line
  std::function<void(std::string_view key, std::string_view value)> writeStat; // [Stats]
  std::function<void(std::string_view text)> setCopiesText; // the copies field
  // The cost report of the sheet (statistics option "1" or "2"): its toner
  // sums, counted band by band as the sheet was made, and its printed size.
  std::function<void(const TonerCount& sheet, const SheetSizePt& size)> showStatistics;
  std::function<void(std::string_view message)> showError; // error box, caption text 0
};

// Opens a raw document; the spooler's by default, a stand-in in tests.
using DocumentOpener = std::function<std::unique_ptr<platform::RawDocument>(
    std::string_view printer, std::string_view documentName, platform::SpoolResult& result)>;
DocumentOpener SpoolerOpener();

enum class PrintOutcome {
  Sent,           // the spooler accepted the whole document
  NotSent,        // refused before sending (too large, bad raster, no memory for the report); message shown
  StatisticsOnly, // the cost report was shown instead of printing
  SpoolerFailed,  // the spooler refused or broke off; message shown
};

// The document name of an image print: the caption without text 0 and
// " - ", then " ", the copies across, " x" and the copies down; in UTF-8,
// cut to what the spooler keeps at a whole character.
std::string ImageDocumentName(const PrintRequest& request);

// Runs the print of the current image from its separations (one copy in
// `raster`, sent tiled band by band and released at the end). The cost
// report is counted from the same bands, so it needs no sheet-sized buffer
// either; when even the bands' memory cannot be had, a message says so.
PrintOutcome PrintCurrentImage(const PrintRequest& request, std::vector<std::uint8_t>& raster,
                               const TextLookup& text, const PrintHooks& hooks,
                               const DocumentOpener& open = SpoolerOpener());

// Prints an empty sheet with the window's paper, tray, bin, medium and copies.
PrintOutcome PrintBlankPage(const PrintRequest& request, const TextLookup& text, const PrintHooks& hooks,
                            const DocumentOpener& open = SpoolerOpener());

// Sends a printer command (PJL) as its own raw document "Zup print", with a
// byte 0x04 appended; the command is emptied on return.
platform::SpoolResult SendRawPrinterJob(std::string_view printer, std::string& command,
                                        const DocumentOpener& open = SpoolerOpener());

platform::SpoolResult WritePrinterString(platform::RawDocument& document, std::string_view bytes);
platform::SpoolResult WritePrinterBuffer(platform::RawDocument& document, const void* data, std::size_t size);

} // namespace print
