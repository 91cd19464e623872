// ui::script::look: a control's look as its toolkit widget reports it, so
// tests check what is shown rather than what the layer meant to show.
#include "ui/test_script.h"

#include "ui/registry_internal.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

namespace ui::script {
namespace {

// A centred alignment wins over right; left alignment sets no horizontal bit.
unsigned alignmentOf(Qt::Alignment a) {
  unsigned out = 0;
  if (a & Qt::AlignHCenter) out |= Centre;
  else if (a & Qt::AlignRight) out |= Right;
  if (a & Qt::AlignVCenter) out |= VCentre;
  return out;
}

unsigned ticksOf(const QSlider* s) {
  const QSlider::TickPosition t = s->tickPosition();
  // Ticks on both sides set both bits.
  return ((t & QSlider::TicksAbove) ? TicksTop : 0u) | ((t & QSlider::TicksBelow) ? TicksBelow : 0u);
}

} // namespace

ControlLook look(Dialog d, int id) {
  ControlLook out;
  QWidget* w = detail::widget(d, id);
  // An unknown id yields a default look.
  if (!w) return out;
  // The casts are tested separately, so a widget matching several types fills every matching
  // field.
  if (auto* l = qobject_cast<QLabel*>(w)) out.textAlign = alignmentOf(l->alignment());
  if (auto* e = qobject_cast<QLineEdit*>(w)) out.textAlign = alignmentOf(e->alignment());
  if (auto* s = qobject_cast<QSlider*>(w)) out.ticks = ticksOf(s);
  if (auto* c = qobject_cast<QComboBox*>(w)) out.typable = c->isEditable();
  if (auto* a = qobject_cast<QAbstractScrollArea*>(w))
    out.horizontalBar = a->horizontalScrollBar()->isVisibleTo(a);
  const QFont f = w->font();
  // The widget's resolved font, inherited ones included, is what is reported.
  out.fontStyle = (f.bold() ? FontBold : 0u) | (f.underline() ? FontUnderline : 0u);
  if (QWidget* parent = w->parentWidget()) {
    int index = 0;
    // Qt reorders children when widgets are raised or lowered; only widget children are counted,
    // so with children [layout, A, B], B gets index 1.
    for (QObject* o : parent->children()) {
      if (o == w) out.stackIndex = index;
      if (o->isWidgetType()) ++index;
    }
  }
  return out;
}

} // namespace ui::script
