#include "platform/printer_list.h"

#include <cups/cups.h>

#include <memory>

namespace platform {

namespace {

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};

// Owns the destination array of one cupsGetDests2 call.
struct Dests {
  int count = 0;
  cups_dest_t* dests = nullptr;
  ~Dests() { cupsFreeDests(count, dests); }
};

} // namespace

std::vector<SpoolerPrinter> ListSpoolerPrinters() {
  std::vector<SpoolerPrinter> printers;
  // Our own connection to the scheduler: CUPS then lists its queues only and
  // does not browse the network for printers.
  std::unique_ptr<http_t, HttpClose> http(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr));
  if (!http) return printers;
  Dests d;
  d.count = cupsGetDests2(http.get(), &d.dests);
  for (int i = 0; i < d.count; ++i) {
    const cups_dest_t& dest = d.dests[i];
    if (dest.instance != nullptr || dest.name == nullptr) continue;
    const char* model = cupsGetOption("printer-make-and-model", dest.num_options, dest.options);
    printers.push_back({dest.name, model ? model : ""});
  }
  return printers;
}

} // namespace platform
