// The common open and save dialogs.
#pragma once

#include "ui/types.h"

#include <string>
#include <vector>

namespace ui {

struct FileFilter {
  std::string name;     // "Images"
  std::string patterns; // "*.png;*.jpg" (Windows form; spaces also work)
};

struct FileDialogOptions {
  std::string title;
  std::vector<FileFilter> filters;
  std::string folder;     // where it opens; "" for the default
  std::string fileName;   // proposed name
  std::string defaultExt; // "png": added to a typed name without extension
  bool confirmOverwrite = false; // save: ask before replacing a file
};

// The chosen path, or "" when cancelled. The owner may be a null handle.
std::string chooseOpenFile(Dialog owner, const FileDialogOptions& options);
std::string chooseSaveFile(Dialog owner, const FileDialogOptions& options);

} // namespace ui
