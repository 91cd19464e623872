// The layer's own check box drawing, for the styles Qt's check box lacks:
// the text left of the box, right-aligned text and text wrapped at words.
#include "ui/widgets_internal.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui::detail {

CheckBox::CheckBox(unsigned flags, QWidget* parent) : QCheckBox(parent), flags_(flags) {}

void CheckBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
  const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
  QStyleOptionButton box = opt;
  box.rect = indicator;
  QRect textRect;
  if (flags_ & LeftText) {
    // Mirrored: the box keeps the same distance from the right edge.
    box.rect.moveRight(rect().right() - indicator.left());
    textRect = QRect(0, 0, std::max(0, box.rect.left() - spacing), height());
  } else {
    const int left = indicator.right() + 1 + spacing;
    textRect = QRect(left, 0, std::max(0, width() - left), height());
  }
  p.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
  int align = Qt::AlignVCenter | Qt::TextShowMnemonic | ((flags_ & Right) ? Qt::AlignRight : Qt::AlignLeft);
  if (flags_ & MultiLine) align |= Qt::TextWordWrap;
  p.drawItemText(textRect, align, opt.palette, isEnabled(), text(), QPalette::WindowText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = p.fontMetrics().boundingRect(textRect, align, text()).intersected(textRect).adjusted(-1, 0, 1, 0);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

} // namespace ui::detail
