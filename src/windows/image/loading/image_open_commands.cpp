#include "windows/image/loading/image_open_commands.h"

#include "image/grids/image_state.h"
#include "image/loading/image_commands.h"
#include "image/loading/load_image_file.h"
#include "platform/number_forms.h"
#include "raster/draw.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/recent_files.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/file_dialogs.h"
#include "ui/menu.h"
#include "ui/message_box.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/page_setup/redraw_from_window.h"
#include "windows/shell/settings/settings_to_controls.h"
#include "windows/shell/window/close_dialog.h"
#include "windows/shell/window/main_menu.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window.h"
#include "windows/shell/window/main_window_geometry.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/typed_sizes.h"

#include <cmath>
#include <filesystem>

namespace image {

namespace {

using namespace shell;

constexpr int kTextNoFile = 1;
constexpr int kTextStatusNoFile = 32;
constexpr int kTextCancelled = 33;
constexpr int kTextLoadAndConvert = 34;
constexpr int kTextUnsuitable = 35;
constexpr int kTextLoaded = 36;
constexpr int kTextSelectFile = 95;

ui::MsgIcon IconOf(MessageIcon icon) {
  switch (icon) {
  case MessageIcon::Error: return ui::MsgIcon::Error;
  case MessageIcon::Warning: return ui::MsgIcon::Warning;
  case MessageIcon::Information: return ui::MsgIcon::Information;
  }
  return ui::MsgIcon::None;
}

void ShowMessages(const UserMessages& messages) {
  for (const UserMessage& m : messages) {
    // A language file may leave a numbered text empty; the English one is
    // better than an empty box.
    std::string text = m.textNumber >= 0 ? Text(m.textNumber) : m.text;
    if (text.empty()) text = m.text;
    ui::messageBox(text, m.caption.empty() ? Text(0) : m.caption, IconOf(m.icon), ui::MsgButtons::Ok);
  }
}

// A picture taken from a file anew (open, drop, a recent entry) is loaded
// without background removal; only Flip and the box itself load the picture
// on screen again with the request the box shows.
constexpr bool kWithoutRemoval = false;

PrepareInputs WindowInputs(ui::Dialog main, bool removeBackground) {
  PrepareInputs in;
  in.backgroundRemovalRequested = removeBackground;
  in.jpegArtifact = static_cast<int>(std::floor(platform::LeadingNumber(ReadUserSetting("Active", "JPEG Artifact"))));
  in.unit = UnitInForce();
  in.printableWidthPt = Page().printableWidthPt;
  in.printableHeightPt = Page().printableHeightPt;
  in.mirror = ui::isChecked(main, MirrorCheck);
  in.flip = ui::isChecked(main, FlipCheck);
  in.profiles.input = ReadUserSetting("Active", "ICM Profile In");
  in.profiles.output = ReadUserSetting("Active", "ICM Profile Out");
  in.progress = [main](int percent) { ui::setProgress(main, ProgressBar, percent); };
  in.status = [main](int number) {
    if (number < 0) {
      ui::setStatusText(main, StatusBar, 0, "");
      return;
    }
    ui::setText(main, StatusLabel, Text(number));
    ui::repaintNow(main); // the load runs no event loop; show the step now
  };
  in.fitImageToPage = [main] { FitImageToPage(main); };
  return in;
}

void ApplyShown(ui::Dialog main, const PrepareOutputs& shown) {
  ui::setChecked(main, RotateCheck, shown.rotateChecked);
  ui::setText(main, ZoomEdit, shown.zoomText);
  ui::setText(main, XSizeEdit, shown.xSizeText);
  ui::setText(main, YSizeEdit, shown.ySizeText);
}

// What a load into the window came to.
struct WindowLoad {
  std::string path;           // "" when it failed
  bool profileFailed = false; // the file may be fine: a profile was not usable
  bool damaged = false;       // the file is there, but the decoder could not read it
  bool notStarted = false;    // no process could be started to read it: the window stays as it was
  bool ended = false;         // out of memory: the main window is closing
};

// What a load resets before it starts. A failed load that leaves the picture
// on screen puts them back, so the crop flag and the copy layout still
// describe that picture.
struct LoadResets {
  std::string crop;
  ShownCopyCounts counts;
};

LoadResets TakeLoadResets(ui::Dialog main) {
  LoadResets kept{ReadUserSetting("Active", "Crop"), TakeShownCopyCounts(main)};
  WriteUserSetting("Active", "Crop", "0");
  ui::setText(main, YCopyEdit, "1");
  ui::setText(main, XCopyEdit, "1");
  return kept;
}

void PutBackLoadResets(ui::Dialog main, const LoadResets& kept) {
  if (kept.crop != "0") WriteUserSetting("Active", "Crop", kept.crop);
  PutBackCopyCounts(main, kept.counts);
}

// A failed load leaves the background request and its box as they were; a
// loaded picture makes them show the request it was loaded with.
WindowLoad LoadIntoWindow(ui::Dialog main, const std::string& path, bool removeBackground) {
  const LoadResets kept = TakeLoadResets(main);
  const LoadOutcome outcome = LoadImageFile(path, WindowInputs(main, removeBackground));
  ShowMessages(outcome.messages);
  if (outcome.loadDefaultSettings) LoadDefaultSettings(main);
  if (outcome.closeProgram) {
    CloseDialog(main);
    WindowLoad ended;
    ended.ended = true;
    return ended;
  }
  if (outcome.path.empty()) {
    if (ImageState().imageLoaded) PutBackLoadResets(main, kept);
    WindowLoad failed;
    failed.profileFailed = outcome.loadDefaultSettings;
    failed.damaged = outcome.damaged;
    failed.notStarted = outcome.notStarted;
    return failed;
  }
  ApplyShown(main, outcome.shown);
  SetBackgroundRemovalRequest(main, removeBackground);
  ui::setUserSlot(main, BackgroundRemovalCheck, ImageOpaqueFlagSlot, ImageState().imageOpaque ? 1 : 0);
  WindowLoad loaded;
  loaded.path = outcome.path;
  return loaded;
}

// What an open command changes on screen before it loads. A load that could
// not even start read nothing of the file, so the window goes back to this.
struct ShownBefore {
  std::string caption, status;
  ShownCopyCounts counts;
};

ShownBefore TakeShownBefore(ui::Dialog main) {
  return {ui::caption(main), ui::text(main, StatusLabel), TakeShownCopyCounts(main)};
}

void PutBackShown(ui::Dialog main, const ShownBefore& shown) {
  ui::setCaption(main, shown.caption);
  ui::setText(main, StatusLabel, shown.status);
  PutBackCopyCounts(main, shown.counts);
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void SetStatus(ui::Dialog main, int number) { ui::setText(main, StatusLabel, Text(number)); }

std::string NoImageCaption() { return Text(0) + " - " + Text(kTextNoFile); }

// The empty page as the window starts with it.
void ShowEmptyPage(ui::Dialog main) {
  raster::BitmapBits bits = ui::picture(main, PreviewGraphic);
  if (bits.Empty()) return;
  FillBackgroundCheckerboard(bits);
  const int previewWidth = MainWindow().layout.previewWidth;
  const ui::Size size = PagePictureSize(previewWidth);
  const raster::BitmapBits page = resources::Bitmap(PagePictureNumber(previewWidth));
  raster::StretchRect(bits, 0, 0, size.w, size.h, page, 0, 0, page.Width(), page.Height());
  ui::setPicture(main, PreviewGraphic, bits);
}

// Nothing loaded any more: no picture to print under a "No File" caption,
// and no background removal to show.
void ShowNoImage(ui::Dialog main) {
  ClearImage(ImageState());
  SetBackgroundRemovalRequest(main, false);
  ui::setCaption(main, NoImageCaption());
  OfferPrinting(main, false);
  ShowEmptyPage(main);
}

// After a successful reload or drop.
void ShowLoadedImage(ui::Dialog main, const std::string& path) {
  UpdateRecentFilesAndMenu(path); // a new menu, so the items are set after it
  OfferPrinting(main, true);
  OfferBackgroundRemoval(main);
  ui::setCaption(main, Text(0) + " - " + FileNameOf(path));
  SetStatus(main, kTextLoaded);
}

ui::FileDialogOptions OpenImageOptions() {
  ui::FileDialogOptions options;
  options.title = Text(kTextSelectFile);
  options.filters = {
      {"Image Files", "*.tif;*.tiff;*.psd;*.png;*.gif;*.jpg;*.jpeg;*.bmp"},
      {"Jpeg files  *.jpg *.jpeg", "*.jpg;*.jpeg"},
      {"Tiff files *.tif", "*.tif;*.tiff"},
      {"PNG Files  *.png", "*.png"},
      {"PSD Files *.psd", "*.psd"},
      {"GIF Files *gif ", "*.gif"},
      {"Windows bitmap *.bmp", "*.bmp"},
  };
  const std::string recent = ReadMostRecentFile();
  if (!recent.empty()) options.folder = std::filesystem::path(recent).parent_path().string();
  return options;
}

} // namespace

bool CaptionShowsNoImage(ui::Dialog main) {
  return ui::caption(main).find(" - " + Text(kTextNoFile)) != std::string::npos;
}

void OfferPrinting(ui::Dialog main, bool on) {
  ui::enable(main, PrintButton, on);
  if (!on) ui::enable(main, PatternPrintButton, false);
  ui::setMenuItemEnabled(main, CmdPrint, on);
  ui::setMenuItemEnabled(main, CmdPrintBlankPage, on);
}

bool BackgroundRemovalRequested(ui::Dialog main) {
  return ui::windowSlot(main, BackgroundRemovalRequestedSlot) != 0;
}

void SetBackgroundRemovalRequest(ui::Dialog main, bool on) {
  ui::setWindowSlot(main, BackgroundRemovalRequestedSlot, on ? 1 : 0);
  ui::setChecked(main, BackgroundRemovalCheck, on);
}

void OfferBackgroundRemoval(ui::Dialog main) {
  ui::enable(main, BackgroundRemovalCheck, ui::userSlot(main, BackgroundRemovalCheck, ImageOpaqueFlagSlot) != 0);
}

void OpenImageFromDialog(ui::Dialog main) {
  ui::setProgress(main, ProgressBar, 0);
  const std::string chosen = ui::chooseOpenFile(main, OpenImageOptions());
  if (chosen.empty()) {
    if (CaptionShowsNoImage(main)) ImageState().imageLoaded = false;
    SetStatus(main, kTextCancelled);
    return;
  }
  const ShownBefore before = TakeShownBefore(main);
  ui::setText(main, YCopyEdit, "1");
  ui::setText(main, XCopyEdit, "1");
  // The caption names the file while it loads; a failed load puts back the
  // caption of the picture that stays, so the print and its report never
  // carry the name of a file that was not loaded.
  ui::setCaption(main, Text(0) + " - " + FileNameOf(chosen));
  SetStatus(main, kTextLoadAndConvert);
  const WindowLoad load = LoadIntoWindow(main, chosen, kWithoutRemoval);
  const std::string& loaded = load.path;
  if (loaded.empty()) {
    if (load.notStarted) {
      PutBackShown(main, before);
      return;
    }
    SetStatus(main, kTextUnsuitable);
    ui::setCaption(main, before.caption);
    if (!ImageState().imageLoaded) ShowNoImage(main);
    return;
  }
  UpdateRecentFilesAndMenu(loaded);
  SetStatus(main, kTextLoaded);
}

std::string CurrentImagePath() {
  const State& state = ImageState();
  if (state.imageLoaded && !state.imagePath.empty()) return state.imagePath;
  return ReadRecentFileEntry("1");
}

void ReopenRecentEntry(ui::Dialog main, int entry) {
  const std::string onScreen = ImageState().imageLoaded ? ImageState().imagePath : std::string();
  const std::string path = entry == 1 ? CurrentImagePath() : ReadRecentFileEntry(std::to_string(entry));
  const WindowLoad load = LoadIntoWindow(main, path, kWithoutRemoval);
  if (!load.path.empty()) {
    ShowLoadedImage(main, load.path);
    return;
  }
  if (load.ended) return;
  // A profile that could not be used says nothing about the file, and a file
  // the decoder could not read, or could not start to read, is still there:
  // its entry stays, and so does whatever picture is on screen.
  if (load.profileFailed || load.damaged || load.notStarted) return;
  // The first entry is the picture on screen only when the list could be
  // written; the entry that names the missing file is the one that goes.
  const int listed = entry == 1 ? FindRecentEntry(path) : entry;
  if (listed != 0) UpdateRecentFilesAndMenu(std::to_string(listed));
  SetStatus(main, kTextStatusNoFile);
  // The picture on screen goes only when it was this file; another entry's
  // file is another picture, and the one on screen stays.
  if (path == onScreen || !ImageState().imageLoaded) ShowNoImage(main);
}

void ReopenRecentImage(ui::Dialog main) { ReopenRecentEntry(main, 1); }

bool ReloadCurrentImage(ui::Dialog main, bool removeBackground) {
  const WindowLoad load = LoadIntoWindow(main, CurrentImagePath(), removeBackground);
  if (!load.path.empty()) return true;
  if (!load.ended && !ImageState().imageLoaded) ShowNoImage(main);
  return false;
}

void OpenDroppedImage(ui::Dialog main, const std::vector<std::string>& paths) {
  const std::vector<std::filesystem::path> names(paths.begin(), paths.end());
  const std::string first = FirstDroppedFile(names);
  if (first.empty() || !IsDroppableImageName(first)) return;
  const ShownBefore before = TakeShownBefore(main);
  const WindowLoad load = LoadIntoWindow(main, first, kWithoutRemoval);
  const std::string& loaded = load.path;
  if (loaded.empty()) {
    if (load.notStarted) {
      PutBackShown(main, before);
      return;
    }
    SetStatus(main, kTextUnsuitable);
    if (!ImageState().imageLoaded) ShowNoImage(main);
    RedrawFromWindow(main); // a failure on the profiles reset the window
    return;
  }
  ShowLoadedImage(main, loaded);
  RedrawFromWindow(main);
  SetStatus(main, kTextLoaded);
}

} // namespace image
