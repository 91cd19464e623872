/*
 * Runs the modal language dialog. FillLanguageList lists the usable language names and selects the
 * stored one. On OK, ChooseSelected asks DecideLanguageChoice whether to keep the language, fall
 * back to default texts or load the selected file. It then closes the dialog and restarts the main
 * window. Cancel and the close box only close. DialogState carries the main window into the
 * handler for that restart.
 */
#include "windows/shell/language/language_dialog.h"

#include <array>

#include "resources/bitmaps.h"
#include "windows/shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "windows/shell/window/start_application.h"
#include "ui/control_table.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace shell {

namespace {

// Appended to the selected name to form the file name that is loaded and stored.
constexpr std::string_view kExtension = ".lan3";

using ui::ControlKind;

constexpr std::array<ui::ControlRow, 4> kControls = {{
    {ControlKind::Label, LanguagePromptLabel, 81, {20, 20, 200, 40}},
    {ControlKind::ListBox, LanguageList, -1, {230, 20, 150, 150}},
    {ControlKind::Button, LanguageCancelButton, 5, {40, 74, 130, 35}},
    {ControlKind::Button, LanguageOkButton, 6, {40, 133, 130, 35}},
}};

std::string StoredLanguageName() {
  const std::string stored = ReadUserSetting("Active", "Language");
  // Cuts at the first dot, so "English.lan3" is looked up as "English"; a name without a dot stays
  // whole.
  return stored.substr(0, stored.find('.'));
}

struct DialogState {
  ui::Dialog parent;
};

void ChooseSelected(ui::Dialog d, const DialogState& s) {
  const std::string selection = ui::text(d, LanguageList);
  // The selection has no extension, while the stored name is passed whole, extension included.
  switch (DecideLanguageChoice(selection, ReadUserSetting("Active", "Language"))) {
  // Keep closes without a restart.
  case LanguageChoice::Keep: CloseDialog(d); return;
  case LanguageChoice::Defaults:
    ui::messageBox("Language file missing\r\nLoading defaults - Please set language again", "Quillmere",
                   ui::MsgIcon::Error, ui::MsgButtons::Ok);
    // The stored language is left as it was; only the texts in memory fall back to the defaults.
    LoadDefaultTexts();
    break;
  case LanguageChoice::Load: {
    const std::string chosen = selection + std::string(kExtension);
    LoadLanguageFile(chosen);
    // Stored with its extension, the form StoredLanguageName strips and the About dialog looks up
    // on disk.
    WriteUserSetting("Active", "Language", chosen);
    break;
  }
  }
  // The dialog closes before the restart, because the restart runs the new main window nested
  // inside this call.
  CloseDialog(d);
  // Runs the new main window nested in here; returns when it has ended.
  RestartMainDialog(s.parent);
}

int LanguageDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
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
  // A stored name missing from the list selects the first item.
  ui::setSelection(dialog, listId, found >= 0 ? found : 0);
}

void ShowLanguageDialog(ui::Dialog parent) {
  ui::Dialog d = ui::createDialog(parent, Text(80), {0, 0, 402, 182}, ui::CentreOnOwner);
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  ui::buildControls(d, kControls, [](int n) { return Text(n); });
  FillLanguageList(d, LanguageList);
  DialogState state{parent};
  ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return LanguageDialogProc(dlg, m, state); });
}

} // namespace shell
