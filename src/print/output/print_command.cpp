#include "print/output/print_command.h"

#include <optional>

#include "platform/number_forms.h"
#include "print/job/job_features.h"
#include "print/job/job_text.h"

namespace print {
namespace {

constexpr int kTextTooLarge = 135;
constexpr int kTextPrinting = 40;
constexpr int kTextSent = 41;
constexpr std::string_view kBadRaster = "The print data does not match the image size.";
constexpr std::string_view kNoMemoryForBands = "There is not enough memory to make the sheet of copies.";
constexpr std::string_view kNoMemoryForReport =
    "The cost report was not made.\nThere is not enough memory to measure the sheet of copies.";
constexpr std::string_view kPictureTooSmall =
    "The print was not sent to the printer.\nThe picture would print less than one point (1/72 inch) wide or "
    "high. Check its resolution and the zoom.";

// The pieces of one document, written in order: header, raster, trailer.
struct DocumentPieces {
  std::string_view header;
  const std::vector<std::uint8_t>* raster;
  std::string_view trailer; // with its final 0x04
  const PrintJob* tiledBy = nullptr; // the raster is one copy, sent tiled by this job's layout
  int widthPx = 0, heightPx = 0;     // of that one copy
  TonerCount* counted = nullptr;     // when set, counts the sheet's bytes as they are sent
};

// The raster as it was built, or tiled band by band straight into the
// document so that no second sheet-sized buffer is made.
platform::SpoolResult WriteRaster(platform::RawDocument& document, const DocumentPieces& pieces) {
  if (!pieces.tiledBy) return WritePrinterBuffer(document, pieces.raster->data(), pieces.raster->size());
  platform::SpoolResult result;
  const StreamEnd end = StreamTiledRaster(pieces.tiledBy->layout, pieces.widthPx, pieces.heightPx, *pieces.raster,
                                          [&](const std::uint8_t* data, std::size_t size) {
                                            result = WritePrinterBuffer(document, data, size);
                                            if (result.ok && pieces.counted) pieces.counted->Add({data, size});
                                            return result.ok;
                                          });
  if (end == StreamEnd::BadRaster) result = platform::SpoolResult::Failed(std::string(kBadRaster));
  if (end == StreamEnd::NoMemory) result = platform::SpoolResult::Failed(std::string(kNoMemoryForBands));
  return result;
}

// The sheet counted for the cost report, band by band as a print would make
// it, without sending it; false when the bands' memory cannot be had.
bool CountSheet(const PrintJob& job, const PrintRequest& request, const std::vector<std::uint8_t>& raster,
                TonerCount& sheet) {
  const StreamEnd end =
      StreamTiledRaster(job.layout, request.imageWidthPx, request.imageHeightPx, raster,
                        [&sheet](const std::uint8_t* data, std::size_t size) {
                          sheet.Add({data, size});
                          return true;
                        });
  return end == StreamEnd::Done;
}

void Progress(const PrintHooks& hooks, int percent) {
  if (hooks.progress) hooks.progress(percent);
}

std::string Text(const TextLookup& text, int number) { return text ? text(number) : std::string(); }

// A failure is shown once; the status line then says nothing was sent.
PrintOutcome ReportSpoolerFailure(const PrintHooks& hooks, const platform::SpoolResult& result) {
  if (hooks.status) hooks.status("");
  Progress(hooks, 0);
  if (hooks.showError) hooks.showError("The print was not sent to the printer.\n" + result.error);
  return PrintOutcome::SpoolerFailed;
}

PrintOutcome SendDocument(const PrintRequest& request, std::string_view documentName, const DocumentPieces& pieces,
                          const TextLookup& text, const PrintHooks& hooks, const DocumentOpener& open) {
  if (hooks.status) hooks.status(Text(text, kTextPrinting));
  platform::SpoolResult result;
  std::unique_ptr<platform::RawDocument> document = open(request.printerName, documentName, result);
  if (!document) return ReportSpoolerFailure(hooks, result);
  Progress(hooks, 10);
  result = WritePrinterBuffer(*document, pieces.header.data(), pieces.header.size());
  if (result.ok) {
    Progress(hooks, 20);
    result = WriteRaster(*document, pieces);
  }
  if (result.ok) {
    Progress(hooks, 90);
    result = WritePrinterBuffer(*document, pieces.trailer.data(), pieces.trailer.size());
  }
  if (result.ok) result = document->Finish();
  if (!result.ok) return ReportSpoolerFailure(hooks, result);
  Progress(hooks, 100);
  if (hooks.status) hooks.status(Text(text, kTextSent));
  return PrintOutcome::Sent;
}

void WriteStats(const PrintJob& job, const PrintHooks& hooks) {
  if (!hooks.writeStat) return;
  hooks.writeStat("Xpixel", StrForm(static_cast<long long>(job.layout.widthPx)));
  hooks.writeStat("Ypixel", StrForm(static_cast<long long>(job.layout.heightPx)));
  hooks.writeStat("Xpoint", StrForm(job.layout.widthPt));
  hooks.writeStat("Ypoint", StrForm(job.layout.heightPt));
}

// The size the report prices: the numbers of the texts [Stats] is given.
SheetSizePt StoredSheetSize(const PrintJob& job) {
  return {platform::LeadingNumber(StrForm(job.layout.widthPt)), platform::LeadingNumber(StrForm(job.layout.heightPt))};
}

void Release(std::vector<std::uint8_t>& raster) {
  raster.clear();
  raster.shrink_to_fit();
}

// Statistics only: the report of the sheet a print would make, nothing sent.
PrintOutcome ShowStatisticsOnly(const PrintRequest& request, const PrintJob& job,
                                const std::vector<std::uint8_t>& raster, const PrintHooks& hooks) {
  if (!hooks.showStatistics) return PrintOutcome::StatisticsOnly;
  TonerCount sheet(job.layout.widthPx, job.layout.heightPx, hooks.progress);
  if (!CountSheet(job, request, raster, sheet)) {
    Progress(hooks, 0);
    if (hooks.showError) hooks.showError(kNoMemoryForReport);
    return PrintOutcome::NotSent;
  }
  hooks.showStatistics(sheet, StoredSheetSize(job));
  return PrintOutcome::StatisticsOnly;
}

} // namespace

DocumentOpener SpoolerOpener() {
  return [](std::string_view printer, std::string_view name, platform::SpoolResult& result) {
    return platform::StartRawDocument(printer, name, result);
  };
}

std::string ImageDocumentName(const PrintRequest& request) {
  std::string name = request.caption;
  const std::string prefix = request.programTitle + " - ";
  for (std::size_t at; !request.programTitle.empty() && (at = name.find(prefix)) != std::string::npos;) {
    name.erase(at, prefix.size());
  }
  name += " " + request.xCopiesText + " x" + request.yCopiesText;
  // The spooler takes UTF-8; the name holds only what the job's code page can.
  return Cp1252ToUtf8(SanitizeJobText(name, kMaxDocumentNameBytes), kMaxDocumentNameBytes);
}

PrintOutcome PrintCurrentImage(const PrintRequest& request, std::vector<std::uint8_t>& raster,
                               const TextLookup& text, const PrintHooks& hooks, const DocumentOpener& open) {
  const std::string documentName = ImageDocumentName(request);
  // A picture that small prints as nothing the eye can find; the job would
  // still be "sent".
  if (!(request.page.printWidthPt >= 1 && request.page.printHeightPt >= 1)) {
    Progress(hooks, 0);
    if (hooks.showError) hooks.showError(kPictureTooSmall);
    return PrintOutcome::NotSent;
  }
  if (hooks.status) hooks.status(Text(text, 39));
  PrintJob job = PlanPrintJob(request, raster.size(), text, hooks.progress);
  if (job.status == JobStatus::TooLarge || job.status == JobStatus::BadRaster) {
    if (hooks.showError) {
      hooks.showError(job.status == JobStatus::TooLarge ? Text(text, kTextTooLarge) : std::string(kBadRaster));
    }
    return PrintOutcome::NotSent;
  }
  WriteStats(job, hooks);
  if (job.status == JobStatus::StatisticsOnly) {
    const PrintOutcome outcome = ShowStatisticsOnly(request, job, raster, hooks);
    Release(raster);
    return outcome;
  }
  if (hooks.setCopiesText) hooks.setCopiesText(job.copiesText);
  job.trailer.push_back('\x04');
  // The report follows a print the spooler accepted, counted from the bands
  // as they were sent.
  const bool report = request.statsOption == "2" && hooks.showStatistics;
  std::optional<TonerCount> sheet;
  if (report) sheet.emplace(job.layout.widthPx, job.layout.heightPx);
  const DocumentPieces pieces{job.header, &raster, job.trailer, &job, request.imageWidthPx, request.imageHeightPx,
                              sheet ? &*sheet : nullptr};
  const PrintOutcome outcome = SendDocument(request, documentName, pieces, text, hooks, open);
  Release(raster);
  if (outcome == PrintOutcome::Sent && sheet) hooks.showStatistics(*sheet, StoredSheetSize(job));
  return outcome;
}

PrintOutcome PrintBlankPage(const PrintRequest& request, const TextLookup& text, const PrintHooks& hooks,
                            const DocumentOpener& open) {
  if (hooks.status) hooks.status(Text(text, 39));
  const std::vector<std::uint8_t> raster = BlankRaster();
  PrintJob job = BuildBlankPrintJob(request, text, hooks.progress);
  job.trailer.push_back('\x04');
  return SendDocument(request, "BC-Blank", {job.header, &raster, job.trailer}, text, hooks, open);
}

platform::SpoolResult SendRawPrinterJob(std::string_view printer, std::string& command, const DocumentOpener& open) {
  command.push_back('\x04');
  platform::SpoolResult result;
  std::unique_ptr<platform::RawDocument> document = open(printer, "Zup print", result);
  if (document) {
    result = WritePrinterString(*document, command);
    if (result.ok) result = document->Finish();
  }
  command.clear();
  return result;
}

platform::SpoolResult WritePrinterString(platform::RawDocument& document, std::string_view bytes) {
  return document.Write(bytes.data(), bytes.size());
}

platform::SpoolResult WritePrinterBuffer(platform::RawDocument& document, const void* data, std::size_t size) {
  return document.Write(data, size);
}

} // namespace print
