#pragma once
// The 410 x 112 picture a purchase row is composed in before it goes into the offer port.

#include <cstdint>

#include "frontend/lPort.h"

class PurchaseRowPicture {
public:
  // Starts from the purchase screen's row background of the tab (colour 16 without one).
  explicit PurchaseRowPicture(int32_t tab);
  bool ready() const { return made; }
  _pane* pane() const { return port.frame(); }
  lPort* lport() { return &port; }
  // Into `target` as row n.
  void copyToRow(lPort* target, int32_t n);
  // A square of colour at (x, y).
  void square(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);

private:
  lPort port;
  bool made = false;
};
