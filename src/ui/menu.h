// The menu bar of a window, built from data. A chosen item arrives as
// Msg::Command with its command number as id and notify Menu. The bar may
// be rebuilt at any time, also while one of its own commands is handled.
#pragma once

#include "ui/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct MenuItem {
  enum class Kind { Command, Popup, Separator };
  Kind kind = Kind::Command;
  // "&" marks the mnemonic; text after a tab is shown at the right as a
  // shortcut hint only (no key is bound). A command item whose text is
  // exactly "-" is shown as a separator.
  std::string text;
  int command = 0;
  bool checked = false;
  bool greyed = false;
  std::vector<MenuItem> items; // the entries of a popup
};

MenuItem menuCommand(std::string text, int command, bool greyed = false, bool checked = false);
MenuItem menuPopup(std::string text, std::vector<MenuItem> items);
MenuItem menuSeparator();

// Replaces the window's whole menu bar. The frame keeps its outer size, so
// the client area shrinks by the bar's height (and grows back when the bar
// is removed with an empty list), as Windows does.
void setMenuBar(Dialog d, const std::vector<MenuItem>& bar);

// By command number; the first item carrying it. Neutral results when the
// window or the item does not exist.
void setMenuItemEnabled(Dialog d, int command, bool on);
bool isMenuItemEnabled(Dialog d, int command);
void setMenuItemChecked(Dialog d, int command, bool on);
bool isMenuItemChecked(Dialog d, int command);
void setMenuItemText(Dialog d, int command, std::string_view text);
std::string menuItemText(Dialog d, int command);
bool hasMenuItem(Dialog d, int command);

} // namespace ui
