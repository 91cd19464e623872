#include "windows/image/curves/colour_adjust_dialog.h"

#include "image/curves/curve_editor.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <array>
#include <utility>

namespace image {
namespace {

// Language text numbers.
constexpr int kCaptionText = 82;
constexpr int kOkText = 6;
constexpr int kCancelText = 5;
constexpr std::array<int, 4> kChannelTexts = {83, 84, 85, 86}; // All, Cyan, Magenta, Yellow

struct ButtonSpec {
  int id;
  int text;
  ui::Rect rect;
};

constexpr std::array<ButtonSpec, 2> kButtons = {{
    {ColourAdjustOk, kOkText, {10, 180, 150, 30}},
    {ColourAdjustCancel, kCancelText, {10, 230, 150, 30}},
}};
constexpr ui::Rect kChannelListRect = {10, 10, 150, 70};
constexpr ui::Rect kCurveGraphicRect = {190, 10, kCurvePictureSize, kCurvePictureSize};

// What one open dialog works on.
struct ColourAdjustSession {
  ColourAdjustModel model;
  std::function<void()> redrawPreview;
  bool captured = false; // the left button went down on the graphic
};

void RedrawPreview(const ColourAdjustSession& session) {
  if (session.redrawPreview) session.redrawPreview();
}

void ShowPicture(ui::Dialog dlg, const ColourAdjustSession& session) {
  ui::setPicture(dlg, CurveGraphic, session.model.Picture());
}

// The channel is known by the list's text, so a language whose texts
// match none of the four draws in black and edits nothing.
CurveChannel ChannelOfText(const std::string& text) {
  if (text == shell::Text(84)) return CurveChannel::Cyan;
  if (text == shell::Text(85)) return CurveChannel::Magenta;
  if (text == shell::Text(86)) return CurveChannel::Yellow;
  if (text == shell::Text(83)) return CurveChannel::All;
  return CurveChannel::Other;
}

void BuildControls(ui::Dialog dlg, const ColourAdjustSession& session) {
  ui::addComboBox(dlg, ColourChannelList, kChannelListRect);
  for (int number : kChannelTexts) ui::addItem(dlg, ColourChannelList, shell::Text(number));
  ui::setSelection(dlg, ColourChannelList, 0);
  for (const ButtonSpec& b : kButtons) ui::addButton(dlg, b.id, shell::Text(b.text), b.rect);
  ui::addDrawing(dlg, CurveGraphic, kCurveGraphicRect);
  ShowPicture(dlg, session);
}

void DrawCurveChannel(ui::Dialog dlg, ColourAdjustSession& session) {
  session.model.SelectChannel(ChannelOfText(ui::text(dlg, ColourChannelList)));
  ShowPicture(dlg, session);
}

void EndCurveDrag(ui::Dialog dlg, ColourAdjustSession& session) {
  session.captured = false;
  session.model.EndCurveDrag();
  ShowPicture(dlg, session);
  RedrawPreview(session);
}

// Mouse on the curve graphic. The window layer keeps sending moves to the
// graphic while the button that went down on it is held, also outside it,
// so a drag is followed to its end; positions outside are clamped by the
// model.
int CurveGraphicSubclassProc(ui::Dialog dlg, ColourAdjustSession& session, const ui::Message& m) {
  if (m.button != ui::MouseButton::Left) return 0;
  switch (m.mouse) {
  case ui::MouseKind::Down:
  case ui::MouseKind::DoubleClick: // a quick second press picks again
    session.captured = true;
    ui::setFocus(dlg, CurveGraphic);
    session.model.BeginCurveDrag(m.x, m.y);
    return 1;
  case ui::MouseKind::Move:
    if (!session.captured || session.model.DraggedHandle() == 0) return 0;
    session.model.DragCurveHandle(m.x, m.y);
    ShowPicture(dlg, session);
    return 1;
  case ui::MouseKind::Up:
    if (!session.captured) return 0;
    EndCurveDrag(dlg, session);
    return 1;
  }
  return 0;
}

void CloseRestoring(ui::Dialog dlg, ColourAdjustSession& session) {
  session.model.Cancel();
  ui::closeDialog(dlg, 0);
}

int ColourAdjustDialogProc(ui::Dialog dlg, ColourAdjustSession& session, const ui::Message& m) {
  switch (m.kind) {
  case ui::Msg::Command:
    if (m.id == ColourChannelList && m.notify == ui::Notify::SelEndOk) {
      DrawCurveChannel(dlg, session);
      return 1;
    }
    if (m.id == ColourAdjustOk && m.notify == ui::Notify::Clicked) {
      session.model.Accept();
      ui::closeDialog(dlg, 1);
      return 1;
    }
    if (m.id == ColourAdjustCancel) {
      CloseRestoring(dlg, session);
      return 1;
    }
    return 0;
  case ui::Msg::Close:
    CloseRestoring(dlg, session);
    return 1;
  case ui::Msg::Mouse:
    return m.id == CurveGraphic ? CurveGraphicSubclassProc(dlg, session, m) : 0;
  default:
    return 0;
  }
}

} // namespace

void ShowColourAdjustDialog(ui::Dialog parent, std::function<void()> redrawPreview) {
  ShowColourAdjustDialog(parent, std::move(redrawPreview), CurrentToneCurves());
}

void ShowColourAdjustDialog(ui::Dialog parent, std::function<void()> redrawPreview,
                            ToneCurveState& curves) {
  // The model keeps the backup for Cancel and opens on "All" with the cyan
  // curve, leaving the tables that printing reads as they are.
  ColourAdjustSession session{ColourAdjustModel(curves), std::move(redrawPreview)};
  const ui::Dialog dlg =
      ui::createDialog(parent, shell::Text(kCaptionText),
                       {0, 0, kColourAdjustClientWidth, kColourAdjustClientHeight}, ui::CentreOnOwner);
  if (!dlg) return;
  ui::setIcon(dlg, resources::ProgramIcon());
  BuildControls(dlg, session);
  RedrawPreview(session);
  ui::runModal(dlg, [&session](ui::Dialog d, const ui::Message& m) {
    return ColourAdjustDialogProc(d, session, m);
  });
  RedrawPreview(session);
}

} // namespace image
