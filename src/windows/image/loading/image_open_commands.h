// The image-opening commands of the main window: the open dialog, the reload
// of a recent picture, files dropped on the page preview, and the load glue
// they share (window values in, main window brought up to date).
#pragma once

#include <string>
#include <vector>

#include "ui/types.h"

namespace image {

// The background-removal request, the one the next reload of the picture on
// screen uses. The Background Removal box shows it: the two are only ever
// set together, here.
bool BackgroundRemovalRequested(ui::Dialog main);
void SetBackgroundRemovalRequest(ui::Dialog main, bool on);

// Background removal is offered only for a picture without transparency:
// the box is enabled by the opacity flag of the picture loaded last. A
// reload, a drop and a rebuild of the window with a picture offer it here;
// the open dialog leaves the box as it was.
void OfferBackgroundRemoval(ui::Dialog main);

// The open dialog; the chosen picture is loaded without background removal.
// Cancelled, or a file that does not load, leaves the request and its box
// as they were. The caller redraws the window afterwards, whatever the
// outcome.
void OpenImageFromDialog(ui::Dialog main);

// The file of the picture on screen; recent entry 1 while none is shown.
// The list may hold an older picture (it could not be written) or only the
// first 256 characters of a long path, so a reload never takes it from there
// while the engine knows the file.
std::string CurrentImagePath();

// Reloads the current picture (CurrentImagePath) without background removal.
void ReopenRecentImage(ui::Dialog main);

// Reloads entry 1 (the current picture) or recent entry 2 to 5 without
// background removal. A file that no longer loads leaves the list; the
// picture on screen goes with it only when it was that file. A profile that
// cannot be used keeps the entry. The caller redraws the page preview.
void ReopenRecentEntry(ui::Dialog main, int entry);

// Loads the current picture (CurrentImagePath) again with the window's
// present orientation and the given background request, which the window
// then shows. On failure the picture on screen, its fields, the request and
// the recent list stay as they were and false is returned; the caller puts
// back the control that asked for the reload.
bool ReloadCurrentImage(ui::Dialog main, bool removeBackground);

// The first dropped file, when its extension is one the preview takes.
void OpenDroppedImage(ui::Dialog main, const std::vector<std::string>& paths);

// True when the caption says that no picture is loaded.
bool CaptionShowsNoImage(ui::Dialog main);

// The Print button and the menu items Print and Print Blank page; switching
// them off also switches off Pattern Print.
void OfferPrinting(ui::Dialog main, bool on);

} // namespace image
