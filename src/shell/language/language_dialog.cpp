/*
 * Runs the modal language dialog: a prompt, a list of the usable language files' display names
 * with the stored language preselected, and Cancel and OK buttons. OK passes the list text and the
 * stored "Active"/"Language" value to DecideLanguageChoice: Keep only closes; Defaults warns and
 * loads the built-in texts; Load reads the chosen file and stores its name. After Defaults or Load
 * the dialog closes and the main window is rebuilt under the same parent. Cancel and the close box
 * only close.
 */
#include "shell/language/language_dialog.h"

#include <array>

#include "resources/bitmaps.h"
#include "shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "shell/window/start_application.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace shell {

namespace {

// The chosen file name is the list text plus this, so it has to match the extension the list code
// filters on.
constexpr std::string_view kExtension = ".lan3";

enum class Kind { Label, List, Button };
struct ControlRow {
  Kind kind;
  int id;
  int text; // language text, -1 none
  ui::Rect r;
};

constexpr std::array<ControlRow, 4> kControls = {{
    {Kind::Label, LanguagePromptLabel, 81, {20, 20, 200, 40}},
    {Kind::List, LanguageList, -1, {230, 20, 150, 150}},
    {Kind::Button, LanguageCancelButton, 5, {40, 74, 130, 35}},
    {Kind::Button, LanguageOkButton, 6, {40, 133, 130, 35}},
}};

std::string StoredLanguageName() {
  const std::string stored = ReadUserSetting("Active", "Language");
  // "English.lan3" gives "English"; a value without a dot is returned whole, and an empty one
  // gives an empty name.
  return stored.substr(0, stored.find('.'));
}

struct DialogState {
  ui::Dialog parent;
  int focus = 0; // the control that had the focus when the dialog was left
};

void BuildControls(ui::Dialog d) {
  for (const ControlRow& c : kControls) {
    // The list row has text -1, so it gets an empty string and no table lookup.
    const std::string text = c.text >= 0 ? Text(c.text) : std::string();
    switch (c.kind) {
    case Kind::Label: ui::addLabel(d, c.id, text, c.r); break;
    case Kind::List: ui::addListBox(d, c.id, c.r); break;
    case Kind::Button: ui::addButton(d, c.id, text, c.r); break;
    }
  }
}

void ChooseSelected(ui::Dialog d, const DialogState& s) {
  const std::string selection = ui::text(d, LanguageList);
  // Stored "English.lan3" with selection "English" gives Keep, since "English" contains the
  // selection; an empty selection also keeps a non-empty stored language.
  switch (DecideLanguageChoice(selection, ReadUserSetting("Active", "Language"))) {
  case LanguageChoice::Keep: CloseDialog(d); return;
  case LanguageChoice::Defaults:
    ui::messageBox("Language file missing\r\nLoading defaults - Please set language again", "Quillmere",
                   ui::MsgIcon::Error, ui::MsgButtons::Ok);
    LoadDefaultTexts();
    break;
  case LanguageChoice::Load: {
    // Selecting "English" loads and stores "English.lan3"; StoredLanguageName strips the extension
    // again when the list is next filled.
    const std::string chosen = selection + std::string(kExtension);
    LoadLanguageFile(chosen);
    WriteUserSetting("Active", "Language", chosen);
    break;
  }
  }
  // Reached after Defaults and Load alike; both rebuild the main window with the newly loaded
  // texts.
  CloseDialog(d);
  // Runs the new main window nested in here; returns when it has ended.
  RestartMainDialog(s.parent);
}

int LanguageDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
  // Saving on deactivation lets the Activate case put the focus back where the user left it.
  case ui::Msg::Deactivate: s.focus = ui::focusedControl(d); return 0;
  case ui::Msg::Activate:
    if (s.focus != 0) ui::setFocus(d, s.focus);
    s.focus = 0;
    return 0;
  case ui::Msg::Command:
    if (m.notify != ui::Notify::Clicked) return 0;
    if (m.id == LanguageOkButton) {
      ChooseSelected(d, s);
      return 1;
    }
    if (m.id == LanguageCancelButton) {
      CloseDialog(d);
      return 1;
    }
    return 0;
  case ui::Msg::Close: CloseDialog(d); return 1;
  default: return 0;
  }
}

} // namespace

void FillLanguageList(ui::Dialog dialog, int listId) {
  ui::clearItems(dialog, listId);
  for (const std::string& name : UsableLanguageNames()) ui::addItem(dialog, listId, name);
  const int found = ui::findItem(dialog, listId, StoredLanguageName());
  // When the stored name is not in the list, findItem gives a negative index and the first item is
  // selected instead.
  ui::setSelection(dialog, listId, found >= 0 ? found : 0);
}

void ShowLanguageDialog(ui::Dialog parent) {
  ui::Dialog d = ui::createDialog(parent, Text(80), {0, 0, 402, 182}, ui::CentreOnOwner);
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  BuildControls(d);
  FillLanguageList(d, LanguageList);
  // The lambda holds state by reference; state lives on this frame for the whole modal run.
  DialogState state{parent, 0};
  ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return LanguageDialogProc(dlg, m, state); });
}

} // namespace shell
