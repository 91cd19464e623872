// Inside the window layer only (includes Qt): the table of live windows and
// their controls, looked up by handle on every call, so a stale handle finds
// nothing and the call does nothing.
#pragma once

#include "ui/picture.h"
#include "ui/types.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <climits>
#include <initializer_list>
#include <cstdint>
#include <map>
#include <memory>

class QAction;
class QEventLoop;
class QMenuBar;
class QTimer;

namespace ui::detail {

enum class Kind {
  Label, Button, ImageButton, Check, Option, Combo, ListBox, Edit, MultiEdit,
  Trackbar, Spinner, Progress, StatusBar, Image, Drawing, Frame, Line,
};

struct Control {
  int key = 0; // the id, or a negative key for controls without one
  Kind kind = Kind::Label;
  unsigned flags = 0;
  QPointer<QWidget> widget;
  std::array<std::intptr_t, 8> userSlots{};
  int group = 0;           // option buttons: their group number
  raster::BitmapBits picture; // drawing controls: the bits as last set
  std::vector<int> parts;  // status bar: part widths, -1 = the rest
  int listHeight = 0;      // drop-down lists: height of the opened list
};

struct Window {
  Dialog handle;
  unsigned flags = 0;
  QPointer<QWidget> top;    // the frame window
  QPointer<QWidget> client; // the client area, parent of every control
  QPointer<QMenuBar> menuBar;
  DialogProc proc;
  std::array<std::intptr_t, 8> userSlots{};
  std::map<int, std::unique_ptr<Control>> controls;
  std::map<int, QPointer<QTimer>> timers;
  QEventLoop* loop = nullptr;
  int result = 0;
  bool running = false;
  bool ended = false;
  int savedFocus = 0; // control key that had the focus at deactivation
  int silent = 0;     // > 0 while the program itself changes controls
  int currentGroup = 0;
  int groupCounter = 0;
  int nextAnonymousKey = INT_MIN;
};

std::shared_ptr<Window> window(Dialog d);
Control* control(const std::shared_ptr<Window>& w, int id);
Control* control(Dialog d, int id);
QWidget* widget(Dialog d, int id); // id 0: the client area

std::shared_ptr<Window> registerWindow(unsigned flags);
void unregisterWindow(Dialog d);

// Calls the dialog's callback; nothing when the dialog is gone or has none.
int deliver(Dialog d, Message m);
// A Command notification from the user; dropped while the program itself
// is changing the dialog's controls.
void notify(Dialog d, int key, Notify n);

// Every widget the layer makes carries its dialog and key, so events can be
// routed back without a pointer table.
void tag(QWidget* w, Dialog d, int key);
bool tagOf(const QObject* o, Dialog& d, int& key);

// While one lives, signals the controls raise are not passed on.
class Silence {
public:
  explicit Silence(Dialog d);
  ~Silence();
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;

private:
  std::shared_ptr<Window> w_;
};

QObject* eventRouter(); // installed on every control and window

// Registers a new control widget (already a child of the client area):
// key, tag, event routing, rectangle, Disabled flag. Ids already in use or
// not positive give a key nobody can address.
Control* attach(const std::shared_ptr<Window>& w, int id, Kind kind, unsigned flags,
                QWidget* widget, Rect r);

// The first menu item of the window's bar with that command, or nullptr.
QAction* findMenuAction(Dialog d, int command);

// The control of that kind, or nullptr (missing, gone, other kind).
Control* controlOf(Dialog d, int id, std::initializer_list<Kind> kinds);

} // namespace ui::detail
