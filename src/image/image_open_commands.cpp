/*
 * Defines the image-opening commands with empty bodies; LoadImageIntoWindow returns an empty path.
 */
#include "image/image_open_commands.h"

namespace image {

std::string LoadImageIntoWindow(ui::Dialog, const std::string&) { return {}; }
void OpenImageFromDialog(ui::Dialog) {}
void ReopenRecentImage(ui::Dialog) {}
void OpenDroppedImage(ui::Dialog, const std::vector<std::string>&) {}

} // namespace image
