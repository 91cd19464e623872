// CUPS backend of the spooler.
#if !defined(_WIN32)

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/spooler.h"
#include "platform/thread_start.h"

namespace platform {
namespace {

constexpr int kConnectTimeoutMs = 10000;
// The printer list is refilled from the window's one-second timer: a
// scheduler that does not answer at once must not freeze the window. The
// listing runs on a thread of its own; the caller waits only so long.
// A listing that finished this long ago is too old to hand out.
constexpr auto kListFreshFor = std::chrono::seconds(2);
constexpr double kListAnswerSeconds = 10;
// Cancelling a document that broke off must not hold the window long.
constexpr double kCancelAnswerSeconds = 2;
constexpr std::size_t kChunkBytes = 1 << 20;

// How long the scheduler may take over one answer (or to take one write)
// while a document is made.
std::atomic<int> answerTimeoutMs{30000};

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

// A scheduler that is stopped still accepts connections, then never
// answers. Every wait for an answer (and every write) on a connection with
// this limit gives up after `seconds`, and says so.
struct AnswerLimit {
  double seconds = 0;
  bool expired = false;
};

int GiveUpWaiting(http_t*, void* data) {
  static_cast<AnswerLimit*>(data)->expired = true;
  return 0; // no further wait
}

void LimitAnswers(http_t* http, AnswerLimit& limit) { httpSetTimeout(http, limit.seconds, GiveUpWaiting, &limit); }

AnswerLimit PrintAnswerLimit() { return {answerTimeoutMs.load() / 1000.0, false}; }

std::string Reason(std::string_view what, const AnswerLimit& limit) {
  if (!limit.expired) return LastError(what);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", limit.seconds);
  return std::string(what) + ": the printer spooler did not answer within " + seconds + " seconds";
}

struct IppFreer {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// Create-Job on our own connection only. cupsCreateJob would first look the
// printer up through the thread's default connection, which waits a
// minute for every answer, without our limit.
int CreateJob(http_t* http, const std::string& printer, const std::string& title) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   printer.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  const std::string resource = "/printers/" + printer;
  // cupsDoRequest takes the request and frees it.
  const std::unique_ptr<ipp_t, IppFreer> response(cupsDoRequest(http, request, resource.c_str()));
  if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) return 0;
  ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
  return id ? ippGetInteger(id, 0) : 0;
}

class CupsDocument final : public RawDocument {
 public:
  // `limit` is the answer limit set on `http`; the document keeps it alive
  // as long as the connection.
  CupsDocument(HttpPtr http, std::unique_ptr<AnswerLimit> limit, std::string printer, int jobId)
      : limit_(std::move(limit)), http_(std::move(http)), printer_(std::move(printer)), jobId_(jobId) {}

  ~CupsDocument() override {
    // The document's own connection may be in the middle of a request.
    if (finished_) return;
    HttpPtr fresh = ConnectToScheduler();
    if (!fresh) return;
    AnswerLimit cancel{std::min(kCancelAnswerSeconds, limit_->seconds), false};
    LimitAnswers(fresh.get(), cancel);
    cupsCancelJob2(fresh.get(), printer_.c_str(), jobId_, 0);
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
        return SpoolResult::Failed(Reason("The printer spooler stopped taking the print", *limit_));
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
      return SpoolResult::Failed(Reason("The printer spooler did not accept the print", *limit_));
    }
    finished_ = true;
    return {};
  }

 private:
  std::unique_ptr<AnswerLimit> limit_; // before http_: it outlives the connection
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
  auto limit = std::make_unique<AnswerLimit>(PrintAnswerLimit());
  HttpPtr http = ConnectToScheduler();
  if (!http) {
    result = SpoolResult::Failed(LastError("The printer spooler cannot be reached"));
    return nullptr;
  }
  LimitAnswers(http.get(), *limit);
  const std::string name(printer), title(documentName);
  const int jobId = CreateJob(http.get(), name, title);
  if (jobId <= 0) {
    result = SpoolResult::Failed(Reason("The printer \"" + name + "\" cannot be opened", *limit));
    return nullptr;
  }
  // From here the document owns the connection and cancels the job if any
  // later step fails.
  const AnswerLimit& started = *limit;
  auto document = std::make_unique<CupsDocument>(std::move(http), std::move(limit), name, jobId);
  if (!document->Start(title)) {
    result = SpoolResult::Failed(Reason("The printer \"" + name + "\" did not take the print", started));
    return nullptr;
  }
  return document;
}

void SetSpoolerAnswerTimeout(std::chrono::milliseconds timeout) {
  answerTimeoutMs = static_cast<int>(timeout.count());
}

namespace {

struct Listing {
  std::vector<SpoolerPrinter> printers;
  SpoolResult result;
};

Listing AskForPrinters() {
  Listing listing;
  HttpPtr http = ConnectToScheduler(kConnectTimeoutMs);
  if (!http) {
    listing.result = SpoolResult::Failed(LastError("The printer spooler cannot be reached"));
    return listing;
  }
  AnswerLimit limit{kListAnswerSeconds, false};
  LimitAnswers(http.get(), limit);
  // With a connection of our own, CUPS lists the scheduler's queues only and
  // does not browse the network.
  DestsOwner dests;
  dests.count = cupsGetDests2(http.get(), &dests.dests);
  if (dests.count == 0 && limit.expired) {
    listing.result = SpoolResult::Failed(Reason("The printers cannot be listed", limit));
    return listing;
  }
  for (int i = 0; i < dests.count; ++i) {
    const cups_dest_t& dest = dests.dests[i];
    if (dest.instance != nullptr) continue; // saved option sets of a queue, not printers
    const char* model = cupsGetOption("printer-make-and-model", dest.num_options, dest.options);
    listing.printers.push_back({dest.name, model ? model : ""});
  }
  return listing;
}

// The one listing under way (or done and not yet handed out). Its thread
// holds it too, so a caller that stopped waiting loses nothing.
struct PendingListing {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::chrono::steady_clock::time_point finishedAt;
  Listing listing;
};

struct ListingSlot {
  std::mutex mutex;
  std::shared_ptr<PendingListing> pending;
};

// Never destroyed: a listing thread may still run while the program ends.
ListingSlot& Slot() {
  static ListingSlot* slot = new ListingSlot;
  return *slot;
}

std::shared_ptr<PendingListing> JoinOrStartListing() {
  ListingSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (slot.pending) {
    std::lock_guard inner(slot.pending->mutex);
    const bool stale = slot.pending->finished &&
                       std::chrono::steady_clock::now() - slot.pending->finishedAt > kListFreshFor;
    if (!stale) return slot.pending;
  }
  auto pending = std::make_shared<PendingListing>();
  std::thread asker = TryStartThread([pending] {
    Listing listing = AskForPrinters();
    std::lock_guard inner(pending->mutex);
    pending->listing = std::move(listing);
    pending->finished = true;
    pending->finishedAt = std::chrono::steady_clock::now();
    pending->done.notify_all();
  });
  // Asking on the caller's thread could hold the window for as long as the
  // scheduler keeps silent; the next call tries to start a thread again.
  if (!asker.joinable()) return nullptr;
  asker.detach();
  slot.pending = pending;
  return pending;
}

} // namespace

std::vector<SpoolerPrinter> ListPrinters(SpoolResult* result, std::chrono::milliseconds wait) {
  const std::shared_ptr<PendingListing> pending = JoinOrStartListing();
  if (!pending) {
    if (result) *result = SpoolResult::Failed("The printer list cannot be asked for now.");
    return {};
  }
  std::unique_lock lock(pending->mutex);
  if (!pending->done.wait_for(lock, wait, [&] { return pending->finished; })) {
    if (result) *result = SpoolResult::Failed("The printer spooler does not answer.");
    return {};
  }
  Listing listing = pending->listing;
  lock.unlock();
  {
    // Handed out once: the next call asks the spooler again.
    ListingSlot& slot = Slot();
    std::lock_guard slotLock(slot.mutex);
    if (slot.pending == pending) slot.pending.reset();
  }
  if (result) *result = listing.result;
  return std::move(listing.printers);
}

} // namespace platform

#endif
