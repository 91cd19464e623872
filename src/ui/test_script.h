// The script hook for tests: say beforehand what the next modal dialog,
// message box or file dialog gets, read back what was shown, and act as the
// user would. The user actions raise the same notifications as real clicks
// and keys, because they go through the widgets themselves.
#pragma once

#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/picture.h"
#include "ui/types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::script {

struct ShownMessage {
  std::string text;
  std::string caption;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  int answer = 0;
};

struct ShownFileDialog {
  bool save = false;
  FileDialogOptions options;
  std::string answer; // "" when cancelled
};

// Queued in order; each runModal takes the next action once its window is
// shown and its Init has run. The action usually ends the dialog (a click on
// its OK button, closeDialog); a dialog left open keeps its run going.
void onNextModal(std::function<void(Dialog)> action);
// The answer for the next message box (IdOk, IdCancel, IdYes, IdNo).
void onNextMessageBox(int answer);
// The path the next file dialog returns; "" cancels it.
void onNextFileDialog(std::string path);

const std::vector<ShownMessage>& shownMessages();
const std::vector<ShownFileDialog>& shownFileDialogs();
const std::vector<std::string>& openedDocuments();
int pendingModalActions();

// Forgets every queued action and every record.
void reset();

// The client area as it is painted now, as BGRA rows from the top.
raster::BitmapBits grabClient(Dialog d);

// Counts the paints of control `id` from now on (repaints forced by code
// and those the event loop makes); paintsCounted reads the count so far.
void countPaints(Dialog d, int id);
int paintsCounted(Dialog d, int id);

// What the toolkit's widget of a control says of its look, read from the
// widget itself.
struct ControlLook {
  unsigned textAlign = 0;     // Centre, Right or 0 (left); | VCentre when centred top to bottom
  unsigned ticks = 0;         // trackbar: TicksTop and/or TicksBelow
  unsigned fontStyle = 0;     // FontBold, FontUnderline
  bool typable = false;       // drop-down list with an edit field
  bool horizontalBar = false; // a list or multi-line edit showing a horizontal bar
  int stackIndex = -1;        // among the client's children, 0 = bottom
};
ControlLook look(Dialog d, int id);

} // namespace ui::script

namespace ui::user {

// Each returns false when the user could not have done it: the window or
// control is missing, hidden or disabled, or of a kind that does not take
// the action.
bool click(Dialog d, int id);                         // buttons, check and option buttons
bool selectItem(Dialog d, int id, int index);         // drop-down list, list box
bool typeText(Dialog d, int id, std::string_view text); // edit or typable drop-down: replaces its text, key by key
bool focus(Dialog d, int id);                         // tab or click into a control
bool scroll(Dialog d, int id, int code);              // trackbar or spinner, a scroll:: code
bool moveTrackbar(Dialog d, int id, int pos);         // drag the thumb and let go
bool pressEnter(Dialog d, bool shift = false);        // to the focused control
bool dropFiles(Dialog d, int id, const std::vector<std::string>& paths); // id 0: the window
bool mouse(Dialog d, int id, MouseKind kind, int x, int y,
           MouseButton button = MouseButton::Left); // drawing control, inner pixels
bool menuCommand(Dialog d, int command);
bool closeBox(Dialog d);

} // namespace ui::user
