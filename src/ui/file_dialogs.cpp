// The common open and save dialogs, with scripted answers for tests.
#include "ui/file_dialogs.h"

#include "ui/registry_internal.h"
#include "ui/script_internal.h"
#include "ui/text_internal.h"

#include <QApplication>
#include <QFileDialog>

namespace ui {
namespace {

// "Images (*.png *.jpg)" lines from Windows-style "*.png;*.jpg" patterns.
QString filterText(const std::vector<FileFilter>& filters) {
  // {"Images", "*.png;*.jpg"} and {"All", "*.*"} give "Images (*.png *.jpg);;All (*.*)";
  // simplified collapses the double space left by "; ".
  QStringList lines;
  for (const FileFilter& f : filters) {
    QString patterns = detail::qs(f.patterns);
    patterns.replace(u';', u' ');
    lines << QStringLiteral("%1 (%2)").arg(detail::qs(f.name), patterns.simplified());
  }
  return lines.join(QStringLiteral(";;"));
}

std::string runDialog(Dialog owner, const FileDialogOptions& o, bool save) {
  auto w = detail::window(owner);
  // Without a live owner, the dialog is parented to whatever window is active.
  QFileDialog dlg(w ? w->top.data() : QApplication::activeWindow(), detail::qs(o.title),
                  detail::qs(o.folder), filterText(o.filters));
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Open needs an existing file; save accepts any name.
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!o.defaultExt.empty()) dlg.setDefaultSuffix(detail::qs(o.defaultExt));
  if (!o.fileName.empty()) dlg.selectFile(detail::qs(o.fileName));
  if (save && !o.confirmOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  // Cancel, or an accept with nothing selected, gives "".
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return detail::ss(dlg.selectedFiles().front());
}

std::string choose(Dialog owner, const FileDialogOptions& o, bool save) {
  std::string path;
  // A scripted answer wins. Otherwise the real dialog runs only with an application and not
  // headless; in every other case the path stays "".
  if (!detail::takeFileDialogAnswer(path) && QApplication::instance() && !detail::headless())
    path = runDialog(owner, o, save);
  // Every call is recorded with its outcome, cancelled ones included.
  detail::recordFileDialog(save, o, path);
  return path;
}

} // namespace

std::string chooseOpenFile(Dialog owner, const FileDialogOptions& options) {
  return choose(owner, options, false);
}

std::string chooseSaveFile(Dialog owner, const FileDialogOptions& options) {
  return choose(owner, options, true);
}

} // namespace ui
