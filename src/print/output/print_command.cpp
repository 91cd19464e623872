#include "print/output/print_command.h"

#include "print/job/job_features.h"
#include "print/job/job_text.h"

namespace print {
namespace {

constexpr int kTextTooLarge = 135;
constexpr int kTextPrinting = 40;
constexpr int kTextSent = 41;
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
};

// The raster as it was built, or tiled band by band straight into the
// document so that no second sheet-sized buffer is made.
platform::SpoolResult WriteRaster(platform::RawDocument& document, const DocumentPieces& pieces) {
  if (!pieces.tiledBy) return WritePrinterBuffer(document, pieces.raster->data(), pieces.raster->size());
  platform::SpoolResult result;
  const bool sent = StreamTiledRaster(pieces.tiledBy->layout, pieces.widthPx, pieces.heightPx, *pieces.raster,
                                      [&](const std::uint8_t* data, std::size_t size) {
                                        result = WritePrinterBuffer(document, data, size);
                                        return result.ok;
                                      });
  if (!sent && result.ok) result = platform::SpoolResult::Failed("The print data does not match the image size.");
  return result;
}

// What the cost report reads: the sheet's raster, tiled in place.
void TileForStatistics(const PrintRequest& request, std::vector<std::uint8_t>& raster) {
  TileImageCopies(TileInputFor(request), raster);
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
      hooks.showError(job.status == JobStatus::TooLarge ? Text(text, kTextTooLarge)
                                                        : "The print data does not match the image size.");
    }
    return PrintOutcome::NotSent;
  }
  WriteStats(job, hooks);
  if (job.status == JobStatus::StatisticsOnly) {
    if (hooks.showStatistics) {
      TileForStatistics(request, raster);
      hooks.showStatistics(raster);
    }
    raster.clear();
    raster.shrink_to_fit();
    return PrintOutcome::StatisticsOnly;
  }
  if (hooks.setCopiesText) hooks.setCopiesText(job.copiesText);
  job.trailer.push_back('\x04');
  const DocumentPieces pieces{job.header, &raster, job.trailer, &job, request.imageWidthPx, request.imageHeightPx};
  const PrintOutcome outcome = SendDocument(request, documentName, pieces, text, hooks, open);
  // The report follows a print the spooler accepted, from the raster sent.
  if (outcome == PrintOutcome::Sent && request.statsOption == "2" && hooks.showStatistics) {
    TileForStatistics(request, raster);
    hooks.showStatistics(raster);
  }
  raster.clear();
  raster.shrink_to_fit();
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
