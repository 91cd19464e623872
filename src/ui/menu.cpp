// Menu bars built from data, and item states by command number.
#include "ui/menu.h"

#include "ui/registry_internal.h"
#include "ui/text_internal.h"
#include "ui/widgets_internal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace ui {

using namespace detail;

namespace {

// Dynamic properties on each QAction: kCommand holds the command number used for lookup, and
// kChecked the check state the program set, which Qt's own toggling never changes.
constexpr const char* kCommand = "qlm_command";
constexpr const char* kChecked = "qlm_checked";

void deliverMenuCommand(Dialog d, QAction* a, int command) {
  // Windows menus never toggle their check marks themselves: undo Qt's.
  a->setChecked(a->property(kChecked).toBool());
  Message m;
  m.kind = Msg::Command;
  m.id = command;
  m.notify = Notify::Menu;
  deliver(d, m);
}

template <class Menu>
void fill(Dialog d, Menu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    // menuCommand("-", 5) becomes a separator with no action, so command 5 is never found later.
    const bool separator = item.kind == MenuItem::Kind::Separator ||
                           (item.kind == MenuItem::Kind::Command && item.text == "-");
    if (separator) {
      menu->addSeparator();
    } else if (item.kind == MenuItem::Kind::Popup) {
      auto* popup = new QMenu(qs(item.text), menu);
      fill(d, popup, item.items);
      // A greyed popup stays in the bar but cannot be opened; its items keep their own states.
      popup->menuAction()->setEnabled(!item.greyed);
      menu->addMenu(popup);
    } else {
      auto* a = new QAction(qs(item.text), menu);
      const int command = item.command;
      a->setProperty(kCommand, command);
      a->setProperty(kChecked, item.checked);
      // Only items created checked are checkable; any other item becomes checkable the first time
      // setMenuItemChecked turns it on.
      a->setCheckable(item.checked);
      a->setChecked(item.checked);
      a->setEnabled(!item.greyed);
      // The lambda holds the action pointer; the action belongs to its menu, which setMenuBar
      // deletes only later.
      QObject::connect(a, &QAction::triggered, [d, a, command] { deliverMenuCommand(d, a, command); });
      menu->addAction(a);
    }
  }
}

} // namespace

QAction* detail::findMenuAction(Dialog d, int command) {
  auto w = window(d);
  if (!w || !w->menuBar) return nullptr;
  // findChildren searches recursively, and popups and their actions are parented down from the
  // bar, so nested items are found too; the first match wins.
  for (QAction* a : w->menuBar->findChildren<QAction*>()) {
    const QVariant v = a->property(kCommand);
    if (v.isValid() && v.toInt() == command) return a;
  }
  return nullptr;
}

namespace {

QAction* findAction(Dialog d, int command) { return findMenuAction(d, command); }

} // namespace

MenuItem menuCommand(std::string text, int command, bool greyed, bool checked) {
  MenuItem m;
  m.text = std::move(text);
  m.command = command;
  m.greyed = greyed;
  m.checked = checked;
  return m;
}

MenuItem menuPopup(std::string text, std::vector<MenuItem> items) {
  MenuItem m;
  m.kind = MenuItem::Kind::Popup;
  m.text = std::move(text);
  m.items = std::move(items);
  return m;
}

MenuItem menuSeparator() {
  MenuItem m;
  m.kind = MenuItem::Kind::Separator;
  return m;
}

void setMenuBar(Dialog d, const std::vector<MenuItem>& bar) {
  auto w = window(d);
  if (!w || !w->top) return;
  auto* top = static_cast<DialogWidget*>(w->top.data());
  QPointer<QMenuBar> old = w->menuBar;
  // Cleared first, so an empty list leaves the window with no bar, passed to setMenuBarWidget as
  // null.
  w->menuBar = nullptr;
  if (!bar.empty()) {
    auto* mb = new QMenuBar(top);
    // Kept inside the window even where the platform has a global menu bar, so its height comes
    // out of the client area.
    mb->setNativeMenuBar(false);
    fill(d, mb, bar);
    w->menuBar = mb;
  }
  top->setMenuBarWidget(w->menuBar);
  if (old) {
    // The old bar may be the one whose command is running right now.
    old->hide();
    old->deleteLater();
  }
}

void setMenuItemEnabled(Dialog d, int command, bool on) {
  if (QAction* a = findAction(d, command)) a->setEnabled(on);
}

bool isMenuItemEnabled(Dialog d, int command) {
  QAction* a = findAction(d, command);
  return a && a->isEnabled();
}

void setMenuItemChecked(Dialog d, int command, bool on) {
  QAction* a = findAction(d, command);
  if (!a) return;
  a->setProperty(kChecked, on);
  // Once checkable, an item stays checkable even after it is unchecked.
  a->setCheckable(on || a->isCheckable());
  a->setChecked(on);
}

bool isMenuItemChecked(Dialog d, int command) {
  QAction* a = findAction(d, command);
  // Reads kChecked, the state the program set, not QAction::isChecked.
  return a && a->property(kChecked).toBool();
}

void setMenuItemText(Dialog d, int command, std::string_view text) {
  if (QAction* a = findAction(d, command)) a->setText(qs(text));
}

std::string menuItemText(Dialog d, int command) {
  QAction* a = findAction(d, command);
  return a ? ss(a->text()) : std::string();
}

bool hasMenuItem(Dialog d, int command) { return findAction(d, command) != nullptr; }

} // namespace ui
