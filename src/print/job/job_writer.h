// The printer job: header and trailer text around the raster.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "print/job/copy_tiling.h"
#include "print/job/media_type_feature.h"
#include "shell/page_setup/page_geometry.h"

namespace print {

// What the print takes from the main window at the moment it runs. The
// window glue fills it; everything below works on these values alone.
struct PrintRequest {
  std::string caption;      // the main window's caption (UTF-8)
  std::string programTitle; // language text 0, removed from the document name
  std::string xCopiesText = "1", yCopiesText = "1"; // copies across and down
  std::string copiesText = "1";                     // sheets
  std::string paperText;    // the paper list's text
  bool customPaper = false; // that text names one of the user's own papers
  std::string trayText;
  std::string mediaText;
  bool faceUpExit = false;
  bool optimalLayout = false;
  std::string printerName;  // as the spooler names it, used whole
  std::string printerModel; // PrinterModel
  int printerFamily = 0;    // PrinterFamily
  shell::PageGeometry page; // paper, print and printable sizes, gaps, offsets
  std::string statsOption;  // [Stats] "Option"
  std::tm localTime{};      // when the job is made
  int imageWidthPx = 0, imageHeightPx = 0; // one copy of the raster
};

enum class JobStatus {
  Ready,          // header and trailer are set; send header, raster, trailer
  TooLarge,       // the tiled raster would exceed the limit; nothing to send
  StatisticsOnly, // [Stats] "Option" is "1": show the cost report, send nothing
  BadRaster,      // the raster does not match the image size; nothing to send
};

struct PrintJob {
  JobStatus status = JobStatus::Ready;
  std::string header;  // up to and including "beginimage" and its CR LF
  std::string trailer; // without the final 0x04, which the sender adds
  TileLayout layout;   // the tiled sizes (image job)
  int copies = 1;      // the sheet count the job carries
  std::string copiesText; // its plain form, for the copies field
};

// The title of the job: the caption without "Quillmere Pro - ", cleaned for
// the job's code page, as much of it as its comment line can hold.
std::string JobTitle(const std::string& caption);

// Builds the image job: tiles `raster` in place (it stays as it came unless
// the status is Ready or StatisticsOnly), then writes header and trailer.
// Progress moves as the steps complete.
PrintJob BuildPrintJob(const PrintRequest& request, std::vector<std::uint8_t>& raster,
                       const TextLookup& text, const ProgressFn& progress = {});

// The same job without tiling the raster: the layout, header and trailer
// for a raster of `rasterBytes` (one copy), with the same statuses. The
// sender then hands the raster over tiled (StreamTiledRaster).
PrintJob PlanPrintJob(const PrintRequest& request, std::size_t rasterBytes, const TextLookup& text,
                      const ProgressFn& progress = {});

// The copies, gaps and sizes of the request, as the tiling takes them.
TileInput TileInputFor(const PrintRequest& request);

// The blank page: a 20 x 20 raster of zeros printed one inch square.
std::vector<std::uint8_t> BlankRaster();
PrintJob BuildBlankPrintJob(const PrintRequest& request, const TextLookup& text,
                            const ProgressFn& progress = {});

// The trailer text (614 bytes), the same for every job.
std::string JobTrailer();

} // namespace print
