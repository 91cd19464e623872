// CUPS backend of the spooler.
#if !defined(_WIN32)

#include <cups/cups.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/spooler.h"

namespace platform {
namespace {

constexpr int kConnectTimeoutMs = 10000;
// The printer list is refilled from the window's one-second timer: a
// scheduler that does not answer at once must not freeze the window.
constexpr int kListConnectTimeoutMs = 500;
constexpr std::size_t kChunkBytes = 1 << 20;

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpCloser>;

struct DestsOwner {
  int count = 0;
  cups_dest_t* dests = nullptr;
  ~DestsOwner() { cupsFreeDests(count, dests); }
};

std::string LastError(std::string_view what) {
  std::string text(what);
  const char* reason = cupsLastErrorString();
  if (reason && *reason) text += std::string(": ") + reason;
  return text;
}

// A connection of our own to the local scheduler (or $CUPS_SERVER), with a
// bounded wait, so that no call blocks for long on a spooler that is gone.
HttpPtr ConnectToScheduler(int timeoutMs = kConnectTimeoutMs) {
  return HttpPtr(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              timeoutMs, nullptr));
}

class CupsDocument final : public RawDocument {
 public:
  CupsDocument(HttpPtr http, std::string printer, int jobId)
      : http_(std::move(http)), printer_(std::move(printer)), jobId_(jobId) {}

  ~CupsDocument() override {
    // The document's own connection may be in the middle of a request.
    if (finished_) return;
    HttpPtr fresh = ConnectToScheduler();
    if (fresh) cupsCancelJob2(fresh.get(), printer_.c_str(), jobId_, 0);
  }

  bool Start(const std::string& title) {
    const http_status_t status =
        cupsStartDocument(http_.get(), printer_.c_str(), jobId_, title.c_str(), CUPS_FORMAT_RAW, 1);
    return status == HTTP_STATUS_CONTINUE;
  }

  SpoolResult Write(const void* data, std::size_t size) override {
    if (failed_ || finished_) return SpoolResult::Failed("The print document is already closed.");
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
      const std::size_t chunk = std::min(size, kChunkBytes);
      if (cupsWriteRequestData(http_.get(), bytes, chunk) != HTTP_STATUS_CONTINUE) {
        failed_ = true;
        return SpoolResult::Failed(LastError("The printer spooler stopped taking the print"));
      }
      bytes += chunk;
      size -= chunk;
    }
    return {};
  }

  SpoolResult Finish() override {
    if (failed_ || finished_) return SpoolResult::Failed("The print document is already closed.");
    const ipp_status_t status = cupsFinishDocument(http_.get(), printer_.c_str());
    if (status > IPP_STATUS_OK_CONFLICTING) {
      failed_ = true;
      return SpoolResult::Failed(LastError("The printer spooler did not accept the print"));
    }
    finished_ = true;
    return {};
  }

 private:
  HttpPtr http_;
  std::string printer_;
  int jobId_;
  bool failed_ = false;
  bool finished_ = false;
};

} // namespace

std::unique_ptr<RawDocument> StartRawDocument(std::string_view printer, std::string_view documentName,
                                              SpoolResult& result) {
  result = {};
  if (printer.empty()) {
    result = SpoolResult::Failed("No printer is chosen.");
    return nullptr;
  }
  HttpPtr http = ConnectToScheduler();
  if (!http) {
    result = SpoolResult::Failed(LastError("The printer spooler cannot be reached"));
    return nullptr;
  }
  const std::string name(printer), title(documentName);
  const int jobId = cupsCreateJob(http.get(), name.c_str(), title.c_str(), 0, nullptr);
  if (jobId <= 0) {
    result = SpoolResult::Failed(LastError("The printer \"" + name + "\" cannot be opened"));
    return nullptr;
  }
  // From here the document owns the connection and cancels the job if any
  // later step fails.
  auto document = std::make_unique<CupsDocument>(std::move(http), name, jobId);
  if (!document->Start(title)) {
    result = SpoolResult::Failed(LastError("The printer \"" + name + "\" did not take the print"));
    return nullptr;
  }
  return document;
}

std::vector<SpoolerPrinter> ListPrinters(SpoolResult* result) {
  std::vector<SpoolerPrinter> names;
  HttpPtr http = ConnectToScheduler(kListConnectTimeoutMs);
  if (http) httpSetTimeout(http.get(), 1.0, nullptr, nullptr); // the answer, too, within a second
  if (!http) {
    if (result) *result = SpoolResult::Failed(LastError("The printer spooler cannot be reached"));
    return names;
  }
  // With a connection of our own, CUPS lists the scheduler's queues only and
  // does not browse the network.
  DestsOwner dests;
  dests.count = cupsGetDests2(http.get(), &dests.dests);
  for (int i = 0; i < dests.count; ++i) {
    const cups_dest_t& dest = dests.dests[i];
    if (dest.instance != nullptr) continue; // saved option sets of a queue, not printers
    const char* model = cupsGetOption("printer-make-and-model", dest.num_options, dest.options);
    names.push_back({dest.name, model ? model : ""});
  }
  if (result) *result = {};
  return names;
}

} // namespace platform

#endif
