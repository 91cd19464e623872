// ApplyMediaType and the margin backup of the dark foil.
#include "windows/shell/page_setup/media_presets_apply.h"

#include "shell/page_setup/media_presets.h"

#include "platform/number_forms.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/window/main_window_ids.h"

#include <array>
#include <optional>
#include <string>

namespace shell {
namespace {

// The four margin keys in top, left, right, bottom order; each backup key is the same name with "
// Backup" appended, and StoredMargins is built in this order.
constexpr std::array<const char*, 4> kMarginKeys = {"Top Margin", "Left Margin", "Right Margin", "Bottom Margin"};

// The order in which a medium's text is looked for.
constexpr std::array<int, 29> kSearchOrder = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                              111, 112, 113, 114, 115, 116, 117, 195, 118, 119,
                                              120, 141, 142, 170, 194, 196, 198, 199, 257};

// Keeps the trackbar and its percent label in step; for example 50 shows "50%".
void SetThreshold(ui::Dialog d, int value) {
  ui::setPosition(d, WhiteThresholdTrackbar, value);
  ui::setText(d, WhiteThresholdValueLabel, std::to_string(value) + "%");
}

// Resets the controls a preset may change, so nothing carries over from the previous medium: white
// display, black removal and threshold unticked, white display disabled, the other white and
// colour controls enabled, threshold 50 and white density 100.
void CommonStart(ui::Dialog d) {
  ui::setChecked(d, DisplayWhiteCheck, false);
  ui::enable(d, DisplayWhiteCheck, false);
  ui::setChecked(d, BlackRemovalCheck, false);
  ui::setChecked(d, ThresholdOnCheck, false);
  for (int id : {WhiteDensityTrackbar, WhiteThresholdTrackbar, ThresholdOnCheck, PrintWhiteCheck, PrintCmyCheck}) {
    ui::enable(d, id, true);
  }
  SetThreshold(d, 50);
  ui::setText(d, WhiteDensityValueLabel, "100%");
  ui::setPosition(d, WhiteDensityTrackbar, 100);
}

// Both must hold: a model name containing "8432WT" and a stored print order of "WF".
bool WhiteFirstMode(std::string_view printerModel) {
  return printerModel.find("8432WT") != std::string_view::npos && ReadCommonSetting("Active", "T_ORDER") == "WF";
}

void ReplaceMargins(ui::Dialog d) {
  // The flag is raised before the margins are overwritten, so LeaveReplacedMargins knows there is
  // a backup to put back.
  ui::setUserSlot(d, StatusBar, MarginsReplacedFlagSlot, 1);
  // ApplyMediaType calls LeaveReplacedMargins before reaching here, so the values copied to the
  // backup keys are the user's and not a preset's.
  for (const char* key : kMarginKeys) {
    WriteUserSetting("Active", std::string(key) + " Backup", ReadUserSetting("Active", key));
  }
  // The paper name is matched in any letter case, so "a3" and "A3" both pick the first set.
  const bool a3 = platform::AsciiUpper(ui::text(d, PaperSizeCombo)).find("A3") != std::string::npos;
  WriteUserSetting("Active", "Top Margin", a3 ? "3912" : "3855");
  WriteUserSetting("Active", "Bottom Margin", a3 ? "3912" : "3855");
  WriteUserSetting("Active", "Left Margin", a3 ? "3855" : "2834");
  WriteUserSetting("Active", "Right Margin", a3 ? "3855" : "2834");
}

// The extras of a row; `whiteFirst` keeps some white controls usable.
void ApplyExtras(ui::Dialog d, const MediaPreset& p, bool whiteFirst) {
  // The flags are applied in this order, so thresholdSliderOff unticks the threshold box even when
  // thresholdOn ticked it just before.
  if (p.thresholdOn) ui::setChecked(d, ThresholdOnCheck, true);
  if (p.threshold >= 0) SetThreshold(d, p.threshold);
  if (p.thresholdSliderOff) {
    ui::setChecked(d, ThresholdOnCheck, false);
    if (!whiteFirst) ui::enable(d, WhiteThresholdTrackbar, false);
  }
  if (p.displayWhiteOff) ui::setChecked(d, DisplayWhiteCheck, false);
  if (p.blackRemoval) ui::setChecked(d, BlackRemovalCheck, true);
  // A foil disables the white and colour controls; the hot stamp foil also clears the
  // replaced-margins flag, and the dark foil in white-first mode enables all of them again except
  // white density.
  if (p.foil) {
    for (int id : {WhiteDensityTrackbar, WhiteThresholdTrackbar, ThresholdOnCheck, PrintWhiteCheck, PrintCmyCheck}) {
      ui::enable(d, id, false);
    }
    if (p.text == kTextHotStampFoil) ui::setUserSlot(d, StatusBar, MarginsReplacedFlagSlot, 0);
    if (p.text == kTextDarkFoil && whiteFirst) {
      for (int id : {WhiteThresholdTrackbar, ThresholdOnCheck, PrintWhiteCheck, PrintCmyCheck}) ui::enable(d, id, true);
      ui::setChecked(d, ThresholdOnCheck, false);
    }
  }
  if (p.film) ui::setUserSlot(d, BackgroundRemovalCheck, FilmMediaFlagSlot, 1);
  // Runs last, so the flag ReplaceMargins raises is not cleared by the hot stamp foil step above.
  if (p.marginsReplaced) ReplaceMargins(d);
}

// With `white` on, the white display, density, threshold box and print-white are enabled; with it
// off, those except print-white are disabled along with the threshold slider, while print-white
// stays enabled.
void CommonEnd(ui::Dialog d, bool white, bool mirror, int tray, bool lock) {
  if (white) {
    for (int id : {DisplayWhiteCheck, WhiteDensityTrackbar, ThresholdOnCheck, PrintWhiteCheck}) ui::enable(d, id, true);
  } else {
    for (int id : {DisplayWhiteCheck, WhiteDensityTrackbar, ThresholdOnCheck, WhiteThresholdTrackbar}) {
      ui::enable(d, id, false);
    }
    ui::enable(d, PrintWhiteCheck, true);
  }
  // Trays count from 1 and the list from 0, so tray 2 selects item 1; the unmatched path passes 0,
  // giving index -1.
  ui::setSelection(d, TrayCombo, tray - 1);
  ui::setChecked(d, PrintWhiteCheck, white);
  ui::setChecked(d, MirrorCheck, mirror);
  ui::enable(d, TrayCombo, !lock);
}

// Compares the shown text with Text() of each number in kSearchOrder; the first match wins when
// two numbers give the same text.
const MediaPreset* PresetNamed(std::string_view mediaText) {
  for (int number : kSearchOrder) {
    if (Text(number) == mediaText) return FindMediaPreset(number);
  }
  return nullptr;
}

} // namespace

int ApplyMediaType(ui::Dialog mainDialog, std::string_view mediaText, std::string_view printerModel) {
  ui::Dialog d = mainDialog;
  // The reset and the putting back of any preset margins come first, so a new preset starts from
  // neutral controls and the user's own margins.
  CommonStart(d);
  LeaveReplacedMargins(d);
  const bool whiteFirst = WhiteFirstMode(printerModel);
  ui::setStatusText(d, StatusBar, 0, "");
  // The tip and the film flag are cleared here so that a medium without them does not keep those
  // of the last one.
  ui::setUserSlot(d, BackgroundRemovalCheck, FilmMediaFlagSlot, 0);

  const MediaPreset* p = PresetNamed(mediaText);
  if (!p) { // not expected: the text comes from the list
    CommonEnd(d, false, false, 0, false);
    return 0;
  }
  // The page preview reads this text number to decide whether the copies are blended with the
  // page.
  ui::setUserSlot(d, MediaTypeCombo, MediaTextNumberSlot, p->text);
  ui::setStatusText(d, StatusBar, 0, Text(p->tip));
  ApplyExtras(d, *p, whiteFirst);
  // In white-first mode white printing is on for every medium except the hot stamp foil, whatever
  // the preset's own setting is.
  const bool white = whiteFirst ? p->text != kTextHotStampFoil : p->white;
  // UnlessModel8432WT locks the tray only when the model name does not contain "8432WT".
  const bool lock = p->lock == TrayLockRule::Yes ||
                    (p->lock == TrayLockRule::UnlessModel8432WT && printerModel.find("8432WT") == std::string_view::npos);
  CommonEnd(d, white, p->mirror, p->tray, lock);
  return p->text;
}

namespace {

// The backup as margins; nothing when a side is missing or empty (a copy
// that could not be stored, as in a folder that takes no writes: margins of
// 0 would run the page to the paper's edge) or when they would leave no
// printable area or one larger than the paper (a damaged or hand-edited
// settings file).
std::optional<StoredMargins> UsableBackup(const PageGeometry& page) {
  std::array<float, 4> v{};
  for (std::size_t i = 0; i < kMarginKeys.size(); ++i) {
    const std::string text = ReadUserSetting("Active", std::string(kMarginKeys[i]) + " Backup");
    if (text.empty()) return std::nullopt;
    v[i] = MarginTextToPoints(text);
  }
  const StoredMargins m{v[0], v[1], v[2], v[3]};
  if (!AreUsableMargins(m, page.paperWidthPt, page.paperHeightPt)) return std::nullopt;
  return m;
}

void WriteRestoredMargins(const StoredMargins& m) {
  const std::array<float, 4> sides{m.top, m.left, m.right, m.bottom};
  for (std::size_t i = 0; i < kMarginKeys.size(); ++i) {
    // The value written is 100 times the points, so 28.35 pt gives 2835 before formatting; any
    // spaces in the formatted text are erased before it is stored.
    std::string text = platform::PlainNumber(100.0 * static_cast<double>(sides[i]), 15);
    std::erase(text, ' ');
    WriteUserSetting("Active", kMarginKeys[i], text);
  }
}

// An unusable backup gives the default margins; on a paper too small for
// those, none, as a backup that holds nothing does.
StoredMargins RestoreUsableMargins(const PageGeometry& page) {
  // Tried in order: the backup, then DefaultMargins if they fit this paper, then zero margins;
  // each choice is written to the settings, so the stored margins match the returned ones.
  if (const auto backup = UsableBackup(page)) {
    WriteRestoredMargins(*backup);
    return *backup;
  }
  const StoredMargins defaults = DefaultMargins();
  if (AreUsableMargins(defaults, page.paperWidthPt, page.paperHeightPt)) {
    WriteDefaultMargins();
    return defaults;
  }
  // A value-initialised StoredMargins is zero on every side, written in the same text form as a
  // restored backup.
  WriteRestoredMargins({});
  return {};
}

} // namespace

void RestoreMarginsFromBackup(ui::Dialog mainDialog) {
  const PageGeometry& page = Page();
  SetPrintableArea(RestoreUsableMargins(page));
  // Refits only when the restored area is smaller than the printed size; one call covers both
  // directions.
  if (page.printableHeightPt < page.printHeightPt || page.printableWidthPt < page.printWidthPt) {
    FitImageToPage(mainDialog);
  }
  // Copy counts are lowered even when no refit happened, since a smaller area may hold fewer
  // copies.
  LowerCopiesToFit(mainDialog);
}
void LeaveReplacedMargins(ui::Dialog mainDialog) {
  // The flag is kept in the status bar's user slot; 0 means the margins in the settings are the
  // user's own.
  if (ui::userSlot(mainDialog, StatusBar, MarginsReplacedFlagSlot) == 0) return;
  RestoreMarginsFromBackup(mainDialog);
  ui::setUserSlot(mainDialog, StatusBar, MarginsReplacedFlagSlot, 0);
}

void SetMediaTypeComboTexts(ui::Dialog mainDialog) {
  // MediaListOrder is chosen by whether the dark foil's text contains "Dark".
  const bool dark = Text(kTextDarkFoil).find("Dark") != std::string::npos;
  const std::vector<int> order = MediaListOrder(dark);
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Placing at a position replaces what is there, so a second fill leaves
    // the same list.
    const int at = static_cast<int>(i);
    // Positions past the end of the old list are simply inserted; when the new order is shorter
    // than the old list, the items after it are left in place.
    if (at < ui::itemCount(mainDialog, MediaTypeCombo)) ui::deleteItem(mainDialog, MediaTypeCombo, at);
    ui::insertItem(mainDialog, MediaTypeCombo, at, Text(order[i]));
  }
}

} // namespace shell
