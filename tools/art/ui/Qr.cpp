// The QR code of the store page, drawn crisply module by module.
#include <qrencode.h>

#include <algorithm>
#include <cmath>

#include "Drawings.h"
#include "Shapes.h"

namespace pb::artui {

bool drawQr(cairo_t* cr, int w, int h, const std::string& text) {
  QRcode* qr = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (!qr) return false;
  art::rrectPath(cr, 0, 0, w, h, w * 0.06);
  art::paintFlat(cr, art::hex(0xffffff));
  int n = qr->width;
  // Whole pixels per module keep the code sharp for cameras; the rest is quiet zone.
  int module = std::max(1, static_cast<int>(std::min(w, h) / (n + 8)));
  int ox = (w - module * n) / 2, oy = (h - module * n) / 2;
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (qr->data[y * n + x] & 1) cairo_rectangle(cr, ox + x * module, oy + y * module, module, module);
  art::paintFlat(cr, art::hex(0x1e1430));
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  QRcode_free(qr);
  return true;
}

}  // namespace pb::artui
