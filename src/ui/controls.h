// Controls by numeric id at client-pixel rectangles, and the calls every
// kind answers. Ids are positive; NoId makes a control nobody addresses.
// A call on a missing control or a dialog that is gone does nothing and
// returns a neutral value (false, 0, "").
//
// Changes made through these calls raise no notification; only the user's
// actions (and ui::user in tests) do.
#pragma once

#include "ui/picture.h"
#include "ui/types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// ---- creation (false when the dialog is gone) ------------------------------
// Flags: see CtlFlags in types.h; each kind names the ones it reads.

// Centre, Right, Sunken, VCentre, OnTop. Text sits at the top and wraps at
// words (VCentre: one line in the middle, the border taking no extra
// margin); "&&" shows one "&" and a single "&" marks a mnemonic, as on
// buttons.
bool addLabel(Dialog d, int id, std::string_view text, Rect r, unsigned flags = 0);
bool addButton(Dialog d, int id, std::string_view text, Rect r, unsigned flags = 0);
// The picture centred on the button.
bool addImageButton(Dialog d, int id, PictureRef picture, Rect r, unsigned flags = 0);
// A click toggles the box before the Command arrives. MultiLine wraps the
// text at words; LeftText puts the text left of the box, Right aligns it
// against the box.
bool addCheckBox(Dialog d, int id, std::string_view text, Rect r, unsigned flags = 0);
// GroupStart begins a group; later option buttons join the latest group. A
// click checks the button and unchecks the rest of its group.
bool addOptionButton(Dialog d, int id, std::string_view text, Rect r, unsigned flags = 0);
// Drop-down list (read-only). r.h is the height of the opened list, as in
// Windows dialog templates; the closed box is ComboHeight pixels high (or
// r.h when that is smaller). Sorted keeps addItem in order. Editable lets
// the user type the text too; text() then gives what the box shows.
constexpr int ComboHeight = 21;
bool addComboBox(Dialog d, int id, Rect r, unsigned flags = 0);
// Scrolls vertically only: a line wider than the box is cut at its edge.
bool addListBox(Dialog d, int id, Rect r, unsigned flags = 0);
// DigitsOnly, ReadOnly, MultiLine, NoBorder (edits are framed otherwise);
// Centre or Right aligns a single-line edit's text.
bool addEdit(Dialog d, int id, std::string_view text, Rect r, unsigned flags = 0);
// Horizontal, 0 to 100, line size 1, page size 20 until changed. TicksTop,
// TicksBelow or TicksBoth: a tick mark at every line step that has room.
bool addTrackbar(Dialog d, int id, Rect r, unsigned flags = 0);
// A vertical scroll bar used as a spinner: each arrow click delivers Scroll
// with scroll::LineUp (upper arrow) or scroll::LineDown, then EndScroll.
bool addSpinner(Dialog d, int id, Rect r, unsigned flags = 0);
// 0 to 100, no text.
bool addProgressBar(Dialog d, int id, Rect r, unsigned flags = 0);
// Along the bottom of the client area, full width, following its size.
bool addStatusBar(Dialog d, int id);
// A static picture; the control takes the picture's size.
bool addImage(Dialog d, int id, int x, int y, PictureRef picture);
// Holds a picture (see setPicture). Sunken, Stretch. Starts with an opaque
// white picture of r.w x r.h; mouse actions on it arrive as Msg::Mouse.
bool addDrawing(Dialog d, int id, Rect r, unsigned flags = 0);
// Group box with a caption.
bool addFrame(Dialog d, int id, std::string_view text, Rect r);
// Etched line, 2 pixels across: horizontal when r.w >= r.h.
bool addLine(Dialog d, int id, Rect r);

// ---- every kind ------------------------------------------------------------

bool exists(Dialog d, int id);
// Labels, buttons, check and option buttons, edits, frames; a drop-down list
// or list box gives the selected item's text.
void setText(Dialog d, int id, std::string_view text);
std::string text(Dialog d, int id);
// Edits: whether the user changed the text since it was last set (setText)
// or cleared as taken.
bool isEdited(Dialog d, int id);
void clearEdited(Dialog d, int id);
// Sets an edit's text and whether it counts as changed by the user: for a
// text the program only shows again, or puts back as it was.
void setEditedText(Dialog d, int id, std::string_view text, bool edited);
void setChecked(Dialog d, int id, bool on);
bool isChecked(Dialog d, int id);
void enable(Dialog d, int id, bool on);
bool isEnabled(Dialog d, int id);
void show(Dialog d, int id, bool on);
bool isVisible(Dialog d, int id); // shown (as far as the control itself goes)
void setFocus(Dialog d, int id);
int focusedControl(Dialog d); // 0 when no control of d has the focus
void move(Dialog d, int id, Rect r);
Rect rect(Dialog d, int id); // in client pixels
// The control's own client area: its size inside its border.
Size clientSize(Dialog d, int id);
// Point size 0 keeps the size; an empty family keeps the family. Style is a
// FontStyle mix (FontBold, FontUnderline); FontPlain takes both off.
void setFont(Dialog d, int id, int pointSize, unsigned style, std::string_view family = {});
void setTextColour(Dialog d, int id, Colour c);
void setToolTip(Dialog d, int id, std::string_view text);
void redraw(Dialog d, int id);     // later, with the next events
void repaintNow(Dialog d, int id); // at once, inside a long loop too
// Files dropped on the control arrive as Msg::DropFiles with its id.
void acceptFileDrops(Dialog d, int id, bool on);

// Eight integer slots per control, n = 1 to 8, all 0 at creation. Id 0
// addresses the window's own slots.
std::intptr_t userSlot(Dialog d, int id, int n);
void setUserSlot(Dialog d, int id, int n, std::intptr_t value);

} // namespace ui
