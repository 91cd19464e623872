/*
 * Runs the modal toner-order dialog and holds the per-order data that it and the main window
 * share. LookOf picks one of two TonerOrderLook constants. ShowPictures uses that look for the
 * dialog's two image buttons, and ChooseTonerOrder uses it for the main window's logo, the stored
 * code, the tone curves and the message. Each button click applies its order to the parent window
 * at once; OK and the close box only close. On opening, the stored order decides the pictures, and
 * a stored value other than "WF" or "WL" is rewritten as "WL".
 */
#include "windows/shell/dialogs/toner_order_dialog.h"

#include <array>
#include <string>

#include "image/curves/tone_curves.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/media_presets.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/media_presets_apply.h"
#include "windows/shell/page_setup/redraw_from_window.h"
#include "windows/shell/window/close_dialog.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"

namespace shell {

namespace {

using ui::ControlKind;

// Text -1 marks the image buttons, which get no words; their bitmaps come from ShowPictures.
constexpr std::array<ui::ControlRow, 7> kControls = {{
    {ControlKind::Label, TonerSwapNoteLabel, 204, {30, 10, 390, 50}},
    {ControlKind::ImageButton, WhiteLastButton, -1, {265, 68, 170, 50}},
    {ControlKind::RightLabel, WhiteLastLabel, 203, {75, 78, 178, 30}},
    {ControlKind::ImageButton, WhiteFirstButton, -1, {265, 124, 170, 50}},
    {ControlKind::RightLabel, WhiteFirstLabel, 202, {65, 133, 190, 36}},
    {ControlKind::Label, TonerColourNoteLabel, 205, {10, 180, 428, 64}},
    {ControlKind::Button, TonerOrderOkButton, 6, {280, 250, 160, 40}},
}};

// Fields in TonerOrderLook order: code, white-last button bitmap, white-first button bitmap, logo,
// curves text and message text.
constexpr TonerOrderLook kWhiteLast{"WL", 146, 149, 103, image::kWhiteLastCurvesText, 206};
constexpr TonerOrderLook kWhiteFirst{"WF", 148, 147, 106, image::kWhiteFirstCurvesText, 207};

// Both button pictures change with the chosen order, so the pair as a whole shows which order is
// current.
void ShowPictures(ui::Dialog d, TonerOrder order) {
  const TonerOrderLook& look = LookOf(order);
  ui::setImage(d, WhiteLastButton, resources::Bitmap(look.whiteLastPicture));
  ui::setImage(d, WhiteFirstButton, resources::Bitmap(look.whiteFirstPicture));
}

// Carries the main window into the message handler, where each choice is applied.
struct DialogState {
  ui::Dialog parent;
};

void Choose(ui::Dialog d, const DialogState& s, TonerOrder order) {
  ShowPictures(d, order);
  ChooseTonerOrder(s.parent, order);
}

int TonerOrderDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
  case ui::Msg::Command:
    if (m.notify != ui::Notify::Clicked) return 0;
    switch (m.id) {
    case WhiteLastButton: Choose(d, s, TonerOrder::WhiteLast); return 1;
    case WhiteFirstButton: Choose(d, s, TonerOrder::WhiteFirst); return 1;
    case TonerOrderOkButton: CloseDialog(d); return 1;
    default: return 0;
    }
  case ui::Msg::Close: CloseDialog(d); return 1;
  default: return 0;
  }
}

} // namespace

const TonerOrderLook& LookOf(TonerOrder order) {
  // Any order other than WhiteFirst gets the white-last look.
  return order == TonerOrder::WhiteFirst ? kWhiteFirst : kWhiteLast;
}

TonerOrder StoredTonerOrder(std::string_view stored) {
  // Only an exact, case-sensitive "WF" means white first; "wf" or an empty value give white last.
  return stored == "WF" ? TonerOrder::WhiteFirst : TonerOrder::WhiteLast;
}

void ChooseTonerOrder(ui::Dialog mainDialog, TonerOrder order) {
  const TonerOrderLook& look = LookOf(order);
  ui::setImage(mainDialog, LogoImage, resources::Bitmap(look.logo));
  WriteUserSetting("Active", "T_ORDER", look.code);
  // The order's curves text is parsed into the current tone curves in place.
  image::ParseCurvesHex(image::CurrentToneCurves(), look.curves);
  // After the curves, so a preset that sets sliders or boxes has the last word.
  ApplyMediaType(mainDialog, ui::text(mainDialog, MediaTypeCombo), PrinterModel());
  FollowStoredMargins(mainDialog); // the dark foil's preset puts its margins back
  // Redraws only after curves, preset and margins have all changed, so the preview shows them
  // together.
  RedrawFromWindow(mainDialog);
  // The message comes last, after the main window already shows the new order.
  ui::messageBox(Text(look.message), "Quillmere Pro", ui::MsgIcon::Information, ui::MsgButtons::Ok);
}

void ShowTonerOrderDialog(ui::Dialog parent) {
  ui::Dialog d = ui::createDialog(parent, Text(201), {0, 0, 450, 303}, ui::CentreOnOwner);
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  ui::buildControls(d, kControls, [](int n) { return Text(n); });
  const std::string stored = ReadUserSetting("Active", "T_ORDER");
  const TonerOrder order = StoredTonerOrder(stored);
  // The order was read before this rewrite, so an unknown value already shows white last, matching
  // what is written.
  if (stored != "WF" && stored != "WL") WriteUserSetting("Active", "T_ORDER", "WL");
  ShowPictures(d, order);
  DialogState state{parent};
  ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return TonerOrderDialogProc(dlg, m, state); });
}

} // namespace shell
