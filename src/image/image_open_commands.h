// The image-opening commands of the main window: the open dialog, the reload
// of the current picture, files dropped on the page preview, and the load
// glue they share (window values in, main window brought up to date).
#pragma once

#include <string>
#include <vector>

#include "ui/types.h"

namespace image {

// Fills the load inputs from the main window and settings, runs the load,
// shows its messages and applies what it returns to the window. Returns the
// loaded path, or "" when the load failed.
std::string LoadImageIntoWindow(ui::Dialog main, const std::string& path);

void OpenImageFromDialog(ui::Dialog main);
void ReopenRecentImage(ui::Dialog main);
// The first dropped file, when its extension is one the preview takes.
void OpenDroppedImage(ui::Dialog main, const std::vector<std::string>& paths);

} // namespace image
