// Message boxes, with the scripted and headless answers for tests.
#include "ui/message_box.h"

#include "platform/user_messages.h"
#include "ui/script_internal.h"
#include "ui/text_internal.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace ui {
namespace {

int firstButton(MsgButtons b) {
  // The answer assumed for a box nobody answers: Yes for boxes that have Yes, Ok for all others.
  return b == MsgButtons::YesNo || b == MsgButtons::YesNoCancel ? IdYes : IdOk;
}

QMessageBox::StandardButtons buttonsOf(MsgButtons b) {
  switch (b) {
  case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
  case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
  case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  case MsgButtons::Ok: break;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(MsgIcon i) {
  switch (i) {
  case MsgIcon::Error: return QMessageBox::Critical;
  case MsgIcon::Warning: return QMessageBox::Warning;
  case MsgIcon::Information: return QMessageBox::Information;
  case MsgIcon::Question: return QMessageBox::Question;
  case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

int codeOf(int standardButton, MsgButtons buttons) {
  switch (standardButton) {
  case QMessageBox::Ok: return IdOk;
  case QMessageBox::Yes: return IdYes;
  case QMessageBox::No: return IdNo;
  case QMessageBox::Cancel: return IdCancel;
  // A result that is none of these buttons counts as Ok for a lone Ok box and as Cancel for any
  // other box.
  default: return buttons == MsgButtons::Ok ? IdOk : IdCancel;
  }
}

int showBox(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons) {
  // The active modal dialog comes first, so the box stacks above it; then the active window; if
  // neither exists, the box has no owner.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  // Texts written for Windows break lines with CR LF; Qt wants LF alone.
  QString body = detail::qs(text);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(iconOf(icon), detail::qs(caption), body, buttonsOf(buttons), owner);
  // Plain text, so a message containing < or & is shown as written.
  box.setTextFormat(Qt::PlainText);
  // The default button, taken by Enter, is the one firstButton names, the same answer a headless
  // run gives.
  box.setDefaultButton(firstButton(buttons) == IdYes ? QMessageBox::Yes : QMessageBox::Ok);
  // An Ok-only box has no Cancel, so Escape is bound to Ok and gives IdOk.
  if (buttons == MsgButtons::Ok) box.setEscapeButton(QMessageBox::Ok);
  return codeOf(box.exec(), buttons);
}

} // namespace

int messageBox(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons) {
  int answer = 0;
  // A queued scripted answer is used without showing anything.
  if (!detail::takeMessageBoxAnswer(answer)) {
    if (!QApplication::instance() || detail::headless())
      answer = firstButton(buttons); // nobody could press a button
    else
      answer = showBox(text, caption, icon, buttons);
  }
  // Every box is recorded with the answer it produced, however that answer came.
  detail::recordMessage(text, caption, icon, buttons, answer);
  return answer;
}

void messageWithoutWindow(std::string_view text, std::string_view caption) {
  // A string_view need not end in a NUL, so each length goes with %.*s; the line reads "caption:
  // text".
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(), static_cast<int>(text.size()),
               text.data());
  // Recorded as an error box answered Ok, as a shown box would be.
  detail::recordMessage(text, caption, MsgIcon::Error, MsgButtons::Ok, IdOk);
}

namespace {

MsgIcon iconOfKind(platform::MessageKind kind) {
  switch (kind) {
  case platform::MessageKind::Error: return MsgIcon::Error;
  case platform::MessageKind::Warning: return MsgIcon::Warning;
  case platform::MessageKind::Information: return MsgIcon::Information;
  case platform::MessageKind::Plain: break;
  }
  return MsgIcon::None;
}

// Engine messages offer only Ok, so the answer is dropped.
void showEngineMessage(std::string_view text, std::string_view caption, platform::MessageKind kind) {
  messageBox(text, caption, iconOfKind(kind), MsgButtons::Ok);
}

// Every program that links the window layer shows the engine's messages as
// boxes: this file is linked whenever anything shows a box.
const bool kEngineMessagesAsBoxes = (platform::SetMessageShower(&showEngineMessage), true);

} // namespace

} // namespace ui
