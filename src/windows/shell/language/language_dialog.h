// The language dialog: lists the usable language files of the program
// folder; choosing another one loads its texts, stores the choice in
// [Active] "Language" and rebuilds the main window.
#pragma once

#include "shell/language/language_dialog_list.h"
#include "ui/types.h"

namespace shell {

enum LanguageDialogControl : int {
  LanguagePromptLabel = 1,
  LanguageList,
  LanguageCancelButton,
  LanguageOkButton,
};

// Fills the dialog's list and selects the stored language (else the first).
void FillLanguageList(ui::Dialog dialog, int listId);

// Builds the dialog over the main window and runs it modally. A change of
// language ends `parent` and runs a new main window before this returns.
void ShowLanguageDialog(ui::Dialog parent);

} // namespace shell
