// Controls that show pictures: image buttons, static images and drawing
// controls, which also give their picture back.
#include "ui/control_values.h"
#include "ui/controls.h"

#include "ui/registry_internal.h"
#include "ui/widgets_internal.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <cstring>

namespace ui {

using namespace detail;

namespace {

// Copies the pixels only when the picture's byte count matches what a BitmapBits of the same width
// and height holds; otherwise the bitmap comes back as constructed, without the picture's bytes.
raster::BitmapBits copyOf(PictureRef p) {
  raster::BitmapBits out(p.width, p.height);
  if (out.PixelBytes() == p.bytes()) std::memcpy(out.Data(), p.bgra, p.bytes());
  return out;
}

QPixmap pixmapOf(PictureRef p) {
  // Built through imageWithAlpha, so icons and static images keep the picture's alpha, while
  // drawings go through opaqueImage instead.
  return QPixmap::fromImage(imageWithAlpha(p.width, p.height, p.bgra));
}

} // namespace

bool addImageButton(Dialog d, int id, PictureRef p, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* b = new QPushButton(w->client);
  b->setAutoDefault(false);
  // An invalid picture still gives a button, just without an icon.
  if (p.valid()) {
    b->setIcon(QIcon(pixmapOf(p)));
    b->setIconSize(QSize(p.width, p.height));
  }
  Control* c = attach(w, id, Kind::ImageButton, flags, b, r);
  const int key = c->key;
  QObject::connect(b, &QPushButton::clicked, [d, key] { notify(d, key, Notify::Clicked); });
  return true;
}

bool addImage(Dialog d, int id, int x, int y, PictureRef p) {
  auto w = window(d);
  if (!w || !w->client) return false;
  auto* l = new QLabel(w->client);
  // Zero size unless the picture is valid; a 32x24 picture at 10,5 gives the rectangle 10,5,32,24.
  Rect r{x, y, 0, 0};
  if (p.valid()) {
    l->setPixmap(pixmapOf(p));
    r.w = p.width;
    r.h = p.height;
  }
  return attach(w, id, Kind::Image, 0, l, r) != nullptr;
}

bool addDrawing(Dialog d, int id, Rect r, unsigned flags) {
  auto w = window(d);
  if (!w || !w->client) return false;
  // The drawing area needs its key before attach runs: a positive id not yet used in this window
  // is taken as it is, otherwise the window's next anonymous key.
  const int key = id > 0 && w->controls.count(id) == 0 ? id : w->nextAnonymousKey;
  auto* area = new DrawingArea(d, key, (flags & Stretch) != 0, w->client);
  if (flags & Sunken) {
    area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    area->setLineWidth(1);
  }
  Control* c = attach(w, id, Kind::Drawing, flags, area, r);
  // Each drawing starts as an opaque white bitmap of the requested size; a zero width or height
  // leaves it empty, and then no image is set.
  c->picture = raster::BitmapBits(r.w, r.h, raster::Rgb(255, 255, 255, 255));
  if (!c->picture.Empty()) area->setImage(opaqueImage(r.w, r.h, c->picture.Data()));
  return true;
}

void setPicture(Dialog d, int id, PictureRef p) {
  Control* c = controlOf(d, id, {Kind::Drawing});
  if (!c || !p.valid()) return;
  // The stored copy is what picture() returns; the widget builds its own image from the caller's
  // bytes.
  c->picture = copyOf(p);
  static_cast<DrawingArea*>(c->widget.data())->setImage(opaqueImage(p.width, p.height, p.bgra));
}

raster::BitmapBits picture(Dialog d, int id) {
  Control* c = controlOf(d, id, {Kind::Drawing});
  return c ? c->picture : raster::BitmapBits{};
}

void setImage(Dialog d, int id, PictureRef p) {
  Control* c = controlOf(d, id, {Kind::Image, Kind::ImageButton});
  if (!c || !p.valid()) return;
  if (c->kind == Kind::Image) {
    auto* l = static_cast<QLabel*>(c->widget.data());
    l->setPixmap(pixmapOf(p));
    l->resize(p.width, p.height);
    return;
  }
  auto* b = static_cast<QPushButton*>(c->widget.data());
  b->setIcon(QIcon(pixmapOf(p)));
  b->setIconSize(QSize(p.width, p.height));
}

} // namespace ui
