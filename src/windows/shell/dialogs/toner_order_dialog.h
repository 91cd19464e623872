// The toner-order dialog of the Pro8432 models: white last or white first.
// A choice stores [Active] "T_ORDER", sets the logo and the tone curves of
// that order and applies the shown medium's preset again.
#pragma once

#include "ui/types.h"

#include <string_view>

namespace shell {

enum TonerOrderControl : int {
  TonerSwapNoteLabel = 1,
  WhiteLastButton,
  WhiteLastLabel,
  WhiteFirstButton,
  WhiteFirstLabel,
  TonerColourNoteLabel,
  TonerOrderOkButton,
};

enum class TonerOrder { WhiteLast, WhiteFirst };

// What each order shows and sets.
struct TonerOrderLook {
  std::string_view code;       // [Active] "T_ORDER"
  int whiteLastPicture;        // bitmap on the white-last button
  int whiteFirstPicture;       // bitmap on the white-first button
  int logo;                    // the main window's logo bitmap
  std::string_view curves;     // tone curves of that order
  int message;                 // language text of the closing message
};
const TonerOrderLook& LookOf(TonerOrder order);

// "WF" is white first; anything else shows white last.
TonerOrder StoredTonerOrder(std::string_view stored);

// The steps of a click on an order's button, on the main window: logo,
// "T_ORDER", curves, the medium's preset again, then the message.
void ChooseTonerOrder(ui::Dialog mainDialog, TonerOrder order);

void ShowTonerOrderDialog(ui::Dialog parent);

} // namespace shell
