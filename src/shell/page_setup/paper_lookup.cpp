#include "shell/page_setup/paper_lookup.h"

#include "platform/number_forms.h"

namespace shell {
namespace {

// A paper taller than this feeds from the MultiPurpose Tray only.
constexpr int kTallestTrayPaperPt = 1008;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

NamedPaper BuiltIn(const PaperSizeEntry& entry) {
  NamedPaper paper;
  paper.widthPt = entry.widthPt;
  paper.heightPt = entry.heightPt;
  paper.trayLock = entry.trayLock;
  return paper;
}

} // namespace

std::optional<NamedPaper> LookUpPaper(std::string_view name) {
  const std::string_view wanted = Trim(name);
  const PaperSizeEntry* entry = FindPaperSize(wanted);
  if (entry && IsBuiltInPaperName(wanted)) return BuiltIn(*entry);
  // The user's paper is the one chosen, even when its name begins like a
  // key of the built-in table ("Mug 90 cup", "A4BC label").
  if (auto record = FindCustomPaper(wanted)) {
    NamedPaper paper;
    if (IsUsableCustomPaperSize(*record)) {
      paper.widthPt = static_cast<int>(platform::RoundHalfEven(record->widthPt));
      paper.heightPt = static_cast<int>(platform::RoundHalfEven(record->heightPt));
      paper.trayLock = paper.heightPt > kTallestTrayPaperPt;
    }
    paper.custom = std::move(record);
    return paper;
  }
  if (entry) return BuiltIn(*entry);
  return std::nullopt;
}

} // namespace shell
