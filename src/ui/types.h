// The vocabulary shared by every window-layer header: handles, rectangles,
// messages and the callback type. No toolkit type appears here, so the
// subsystem code never sees Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "raster/size.h"

namespace ui {

// A window handle. The number is never reused, so a handle stays safe to
// pass after its window is gone: every call on it is then a no-op.
struct Dialog {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Dialog a, Dialog b) { return a.id == b.id; }
  friend bool operator!=(Dialog a, Dialog b) { return a.id != b.id; }
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

using Size = raster::Size;

// 0xRRGGBB.
using Colour = std::uint32_t;
constexpr Colour rgb(int r, int g, int b) {
  return (static_cast<Colour>(r & 255) << 16) | (static_cast<Colour>(g & 255) << 8) |
         static_cast<Colour>(b & 255);
}

// Controls that are never addressed again (captions, frames, lines) may all
// share this id.
constexpr int NoId = -1;

// Creation flags of controls. Each kind reads the ones that make sense for it.
enum CtlFlags : unsigned {
  Centre = 1u << 0,     // label, single-line edit: text centred
  Right = 1u << 1,      // label, single-line edit, check box: text right-aligned
  Sunken = 1u << 2,     // label, edit, drawing control: sunken border
  DigitsOnly = 1u << 3, // edit: typing accepts the digits 0 to 9 only
  ReadOnly = 1u << 4,   // edit
  MultiLine = 1u << 5,  // edit; check box: the text wraps at words
  Sorted = 1u << 6,     // drop-down list, list box: addItem keeps the order
  GroupStart = 1u << 7, // option button: begins a new group
  TicksTop = 1u << 8,   // trackbar: tick marks above the channel
  Stretch = 1u << 9,    // drawing control: the picture fills the control
  Disabled = 1u << 10,  // created disabled
  NoBorder = 1u << 11,  // edit: no frame at all
  Editable = 1u << 12,  // drop-down list: its text can also be typed
  TicksBelow = 1u << 13, // trackbar: tick marks below the channel
  TicksBoth = TicksTop | TicksBelow,
  LeftText = 1u << 14,  // check box: the text left of the box
  VCentre = 1u << 15,   // label: one line, centred from top to bottom
  OnTop = 1u << 16,     // drawn above every control without it, whatever the order
};

// Font styles for setFont.
enum FontStyle : unsigned {
  FontPlain = 0,
  FontBold = 1u << 0,
  FontUnderline = 1u << 1,
};

// Frame styles of windows.
enum DialogFlags : unsigned {
  Resizable = 1u << 0,   // sizing border; otherwise the frame is fixed
  MinimizeBox = 1u << 1,
  MaximizeBox = 1u << 2,
  CentreOnOwner = 1u << 3, // ignore the rectangle's x and y; centre on the
                           // owner (or the desktop when there is none)
};

// Scroll codes delivered with Msg::Scroll, numbered as the Windows SB_/TB_
// codes so handlers written against those numbers read the same.
namespace scroll {
constexpr int LineUp = 0;
constexpr int LineDown = 1;
constexpr int PageUp = 2;
constexpr int PageDown = 3;
constexpr int ThumbPosition = 4;
constexpr int ThumbTrack = 5;
constexpr int Top = 6;
constexpr int Bottom = 7;
constexpr int EndScroll = 8;
} // namespace scroll

enum class Msg {
  Init,           // built, before it shows
  Command,        // id + notify (menu commands: notify Menu)
  Timer,          // id = timer id
  Size,           // width, height = new client size
  Close,          // close box or Alt+F4; the callback decides
  Activate,
  Deactivate,
  DropFiles,      // id (0 = the window), paths, x, y
  Mouse,          // id, mouse, button, x, y in the control's own pixels
  Scroll,         // id, code, pos
  Destroy,        // the window is going; its controls still answer
  DefaultCommand, // Enter; id = the focused control (0 when none)
};

enum class Notify {
  Clicked,
  SelChange,  // list selection changed by the user
  SelEndOk,   // the user ended a drop-down selection with a choice
  EditChange, // the user changed an edit's text
  SetFocus,
  KillFocus,
  DropDown,   // drop-down list opened
  CloseUp,    // drop-down list closed
  DoubleClick,
  Menu,       // a menu item; id is its command
};

enum class MouseKind { Down, Move, Up, DoubleClick };
enum class MouseButton { None, Left, Right, Middle };

struct Message {
  Msg kind = Msg::Init;
  int id = 0;
  Notify notify = Notify::Clicked;
  int code = 0; // Scroll: a scroll:: code
  int pos = 0;  // Scroll: the trackbar position after the step
  MouseKind mouse = MouseKind::Move;
  MouseButton button = MouseButton::None;
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool shift = false, control = false; // keys held when it happened
  std::vector<std::string> paths;
};

// Returns 1 when the message was handled; the value is informational only.
using DialogProc = std::function<int(Dialog, const Message&)>;

} // namespace ui
