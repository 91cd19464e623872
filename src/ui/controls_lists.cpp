// Drop-down lists and list boxes: creation, items, sorted adding, prefix
// search and the selection.
#include "ui/control_values.h"
#include "ui/controls.h"

#include "ui/registry_internal.h"
#include "ui/text_internal.h"
#include "ui/widgets_internal.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>

namespace ui {

using namespace detail;

namespace {

// Both kinds seen through one small surface, so the item calls are written
// once.
struct Items {
  QComboBox* combo = nullptr;
  QListWidget* list = nullptr;
  bool sorted = false;

  // False when the id is not a drop-down or list box. Every other member assumes one of the two
  // pointers is set.
  explicit operator bool() const { return combo || list; }
  int count() const { return combo ? combo->count() : list->count(); }
  // Callers check valid first, since the index is used unchecked.
  QString at(int i) const { return combo ? combo->itemText(i) : list->item(i)->text(); }
  void insert(int i, const QString& t) {
    if (list) {
      list->insertItem(i, t);
      return;
    }
    // QComboBox selects the first item put into an empty list; a Windows
    // list stays without a selection until one is made.
    const bool none = combo->currentIndex() < 0;
    combo->insertItem(i, t);
    if (none) combo->setCurrentIndex(-1);
  }
  bool valid(int i) const { return i >= 0 && i < count(); }
};

// Sorted is copied from the control's flags so addItem knows to look for a place.
Items itemsOf(Dialog d, int id) {
  Items it;
  Control* c = controlOf(d, id, {Kind::Combo, Kind::ListBox});
  if (!c) return it;
  it.sorted = (c->flags & Sorted) != 0;
  if (c->kind == Kind::Combo) it.combo = static_cast<QComboBox*>(c->widget.data());
  else it.list = static_cast<QListWidget*>(c->widget.data());
  return it;
}

// Windows' list search: start after `after`, wrap round, each item once.
template <class Match>
int search(const Items& it, int after, Match match) {
  const int n = it.count();
  if (n == 0) return -1;
  // The search starts at after + 1, or at 0 when after is below -1 or past the end. With n 5 and
  // after 3, it checks 4, 0, 1, 2, 3.
  const int start = (after < -1 || after >= n) ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    if (match(it.at(i))) return i;
  }
  return -1;
}

} // namespace

bool addComboBox(Dialog d, int id, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  // The key is predicted with attach's own rule, because ComboBox needs it at construction, before
  // attach assigns it.
  const int key = id > 0 && w->controls.count(id) == 0 ? id : w->nextAnonymousKey;
  auto* cb = new ComboBox(d, key, w->client);
  cb->setEditable(flags & Editable);
  if (cb->lineEdit()) {
    // A typed text stays as typed: no completion, and Enter never adds it
    // to the list (Enter is the dialog's default command).
    cb->setCompleter(nullptr);
    cb->setInsertPolicy(QComboBox::NoInsert);
  }
  const int closed = std::min(r.h, ComboHeight);
  // The opened height becomes a visible-item count of at least 1. With r.h 120, a closed height of
  // 21 and a 14-pixel font (item height 16), 99 / 16 gives 6 items.
  const int itemH = std::max(1, cb->fontMetrics().height() + 2);
  cb->setMaxVisibleItems(std::max(1, (r.h - closed) / itemH));
  Control* c = attach(w, id, Kind::Combo, flags, cb, {r.x, r.y, r.w, closed});
  // listHeight keeps the full r.h passed in; move updates it too.
  c->listHeight = r.h;
  // activated fires only on a user choice, and each one sends SelChange, then SelEndOk.
  QObject::connect(cb, &QComboBox::activated, [d, key](int) {
    notify(d, key, Notify::SelChange);
    notify(d, key, Notify::SelEndOk);
  });
  if (QLineEdit* e = cb->lineEdit())
    QObject::connect(e, &QLineEdit::textEdited, [d, key] { notify(d, key, Notify::EditChange); });
  return true;
}

bool addListBox(Dialog d, int id, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* lb = new QListWidget(w->client);
  lb->setSelectionMode(QAbstractItemView::SingleSelection);
  lb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Control* c = attach(w, id, Kind::ListBox, flags, lb, r);
  const int key = c->key;
  // currentRowChanged also fires on program changes. setSelection, deleteItem and clearItems hold
  // Silence while they change rows.
  QObject::connect(lb, &QListWidget::currentRowChanged, [d, key](int) { notify(d, key, Notify::SelChange); });
  QObject::connect(lb, &QListWidget::itemDoubleClicked, [d, key] { notify(d, key, Notify::DoubleClick); });
  return true;
}

int addItem(Dialog d, int id, std::string_view text) {
  Items it = itemsOf(d, id);
  if (!it) return -1;
  const QString t = qs(text);
  // Sorted lists insert before the first item that compares greater, ignoring case. Adding "b" to
  // [a, B, c] goes to index 2, after the equal "B".
  int at = it.count();
  if (it.sorted) {
    at = 0;
    while (at < it.count() && QString::compare(it.at(at), t, Qt::CaseInsensitive) <= 0) ++at;
  }
  Silence quiet(d);
  it.insert(at, t);
  return at;
}

int insertItem(Dialog d, int id, int index, std::string_view text) {
  Items it = itemsOf(d, id);
  if (!it) return -1;
  // An out-of-range index appends: 5 in a 3-item list gives 3.
  const int at = (index < 0 || index > it.count()) ? it.count() : index;
  Silence quiet(d);
  it.insert(at, qs(text));
  return at;
}

void deleteItem(Dialog d, int id, int index) {
  Items it = itemsOf(d, id);
  if (!it || !it.valid(index)) return;
  Silence quiet(d);
  // takeItem hands the item over to the caller, so it is deleted here.
  if (it.combo) it.combo->removeItem(index);
  else delete it.list->takeItem(index);
}

void clearItems(Dialog d, int id) {
  Items it = itemsOf(d, id);
  if (!it) return;
  Silence quiet(d);
  if (it.combo) it.combo->clear();
  else it.list->clear();
}

int itemCount(Dialog d, int id) {
  Items it = itemsOf(d, id);
  return it ? it.count() : 0;
}

std::string itemText(Dialog d, int id, int index) {
  Items it = itemsOf(d, id);
  return it && it.valid(index) ? ss(it.at(index)) : std::string();
}

int findItem(Dialog d, int id, std::string_view prefix, int after) {
  Items it = itemsOf(d, id);
  if (!it) return -1;
  const QString p = qs(prefix);
  return search(it, after, [&](const QString& s) { return s.startsWith(p, Qt::CaseInsensitive); });
}

int findItemExact(Dialog d, int id, std::string_view text, int after) {
  Items it = itemsOf(d, id);
  if (!it) return -1;
  const QString t = qs(text);
  return search(it, after, [&](const QString& s) { return s.compare(t, Qt::CaseInsensitive) == 0; });
}

void setSelection(Dialog d, int id, int index) {
  Items it = itemsOf(d, id);
  if (!it) return;
  // An invalid index clears the selection rather than being ignored.
  const int at = it.valid(index) ? index : -1;
  Silence quiet(d);
  if (it.combo) it.combo->setCurrentIndex(at);
  else it.list->setCurrentRow(at);
}

int selection(Dialog d, int id) {
  Items it = itemsOf(d, id);
  if (!it) return -1;
  return it.combo ? it.combo->currentIndex() : it.list->currentRow();
}

void setItemData(Dialog d, int id, int index, std::intptr_t value) {
  Items it = itemsOf(d, id);
  if (!it || !it.valid(index)) return;
  // The value is stored as qlonglong, which holds any intptr_t value.
  const QVariant v = QVariant::fromValue<qlonglong>(value);
  if (it.combo) it.combo->setItemData(index, v);
  else it.list->item(index)->setData(Qt::UserRole, v);
}

std::intptr_t itemData(Dialog d, int id, int index) {
  Items it = itemsOf(d, id);
  if (!it || !it.valid(index)) return 0;
  const QVariant v = it.combo ? it.combo->itemData(index) : it.list->item(index)->data(Qt::UserRole);
  // An item with no data gives an invalid QVariant, which converts to 0.
  return static_cast<std::intptr_t>(v.toLongLong());
}

} // namespace ui
