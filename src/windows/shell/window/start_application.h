// The program's start and end.
#pragma once

#include <string>

#include "ui/types.h"

namespace shell {

inline constexpr const char* kInstanceName = "QuillmerePro";

// Start-up steps, the main window until it ends, then the exit settings.
// A second instance returns at once without showing or writing anything.
void StartApplication();

// True when another instance holds the single-instance lock of that name.
bool IsAlreadyRunning(const std::string& name);

// Ends the main window and runs a new one (after a language change); returns
// when the new window has ended. The exit settings are not written here.
void RestartMainDialog(ui::Dialog mainDialog);

// The shape-library install status as the user sees it ("" for 0).
std::string ShapeLibraryStatusText(int status);

} // namespace shell
