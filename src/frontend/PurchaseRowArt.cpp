/*
 * Turns numbers from the data into pictures, words and bars, and paints them into panes supplied
 * by the caller. A numbered picture lives for one drawing: it is loaded, copied and freed again.
 * The rating functions only choose a string number and leave the language offset to tableText.
 * Missing pictures, fonts or shapes lead to an early return, so a row is painted with whatever is
 * available. Diagram drawing borrows the global colour table and has to give it back.
 */
#include "frontend/PurchaseRowArt.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/InventoryList.h"
#include "draw/BlitShape.h"
#include "draw/KitPane.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/Smuti.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"
#include "world/MasterComponent.h"

namespace {

// Weapon range bands of the component list and the range texts.
constexpr float shortRange = 76.0f;
// Both limits belong to the band above them: a range of exactly 76 is medium and one of exactly
// 151 is long.
constexpr float mediumRange = 151.0f;

float longRange(const MasterComponent* row) { return row->range[3]; }

} // namespace

// The pattern must hold exactly one integer conversion, and a name beyond 63 characters is cut.
// The caller owns the port, which may be null, and gives it back through freeArt.
lPort* loadNumberedArt(const char* pattern, int32_t number) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, number);
  return loadRowArt(name);
}

// Clears the caller's pointer as well, so a second call on it does nothing.
void freeArt(lPort*& port) {
  if (port == nullptr)
    return;
  port->destroy();
  delete port;
  port = nullptr;
}

bool drawNumberedArt(const char* pattern, int32_t number, _pane* pane, int32_t x, int32_t y,
                     bool transparent) {
  lPort* art = loadNumberedArt(pattern, number);
  if (art == nullptr)
    return false;
  art->copyTo(pane, x, y, transparent ? 1 : 0);
  freeArt(art);
  return true;
}

std::string tableText(int32_t number) {
  char text[256] = {};
  if (cLoadString(number + languageOffset, text, sizeof text) < 0)
    return {};
  return text;
}

// The limits are exclusive: 39.5 tons gives text 79, while exactly 40 already gives text 80.
std::string tonnageClassText(float tons) {
  if (tons < 40.0f)
    return tableText(79);
  if (tons < 60.0f)
    return tableText(80);
  if (tons < 80.0f)
    return tableText(81);
  return tableText(82);
}

// Here the limits are inclusive, unlike the tonnage classes: 7.0 tons gives text 79 and 7.5 gives
// 101. Texts 79 and 81 also serve tonnageClassText, so rewording them changes both lines.
std::string armourRatingText(float tons) {
  if (tons <= 2.0f)
    return tableText(100);
  if (tons <= 7.0f)
    return tableText(79);
  if (tons <= 12.0f)
    return tableText(101);
  if (tons <= 17.0f)
    return tableText(81);
  return tableText(102);
}

// Uses the same five words as the armour rating, with whole-number limits: 55 gives text 79, 56 to
// 80 give 101.
std::string internalRatingText(int32_t sum) {
  if (sum <= 35)
    return tableText(100);
  if (sum <= 55)
    return tableText(79);
  if (sum <= 80)
    return tableText(101);
  if (sum <= 120)
    return tableText(81);
  return tableText(102);
}

std::string jumpRangeText(int32_t jumpJets) {
  if (jumpJets <= 0)
    return tableText(108);
  // Integer division rounds down: 2 jets reach 1 (text 86), 3 jets reach 2 and 5 reach 3 (both
  // text 85), 6 reach 4 (text 80).
  const int32_t reach = (2 * jumpJets) / 3;
  if (reach <= 1)
    return tableText(86);
  if (reach <= 3)
    return tableText(85);
  return tableText(80);
}

void drawDescription(const char* description, lPort* port, int32_t x, int32_t y, int32_t width,
                     int32_t height) {
  if (description == nullptr || port == nullptr || port->frame() == nullptr)
    return;
  lPort box;
  if (box.init(width, height, true) != 0)
    return;
  // Colour 255 is the one left out by the transparent copy at the end, so only the text lands on
  // the port and the row's background shows between the letters.
  VFX_pane_wipe(box.frame(), 255);
  std::string text = description;
  // Stored in the inventory's colour; the offer shows it in its own.
  if (text.size() > 3 && text.compare(0, 3, "%fc") == 0 && text[3] == '4')
    text[3] = '9';
  smuti.process(text.c_str(), &box, width, 0);
  box.copyTo(port->frame(), x, y, 1);
}

void drawComponentList(InventoryList* components, _pane* pane, int32_t x, int32_t y) {
  const aFont* green = aTableFont(fontRowGreen, fontSizePlain);
  if (components == nullptr || green == nullptr)
    return;
  const int32_t step = green->height() + 1;
  // Captures y by reference, so each written line moves the start of the next one, across both
  // loops.
  auto line = [&](const _LogInventoryItem* item) {
    char text[64];
    std::snprintf(text, sizeof text, "%d %s", item->count, item->name);
    green->writeString(pane, x, y, text, -1);
    y += step;
  };
  // Weapons by range band, then the electronics.
  for (int32_t band = 0; band < 3; ++band)
    for (const _LogInventoryItem* item = components->firstItem; item != nullptr;
         item = item->next) {
      // The whole list is walked once per band, which groups the weapons without sorting and keeps
      // list order inside a band. Items without a master record are passed over.
      const MasterComponent* row = masterComponent(item->masterId);
      if (row == nullptr || !isWeaponForm(row->form))
        continue;
      const float range = longRange(row);
      // A range of 100 is not below 76 but is below 151, so the item gets band 1 and is written in
      // the second pass.
      const int32_t itemBand = range < shortRange ? 0 : range < mediumRange ? 1 : 2;
      if (itemBand == band)
        line(item);
    }
  // These keep list order and are not grouped by form. A component that is neither a weapon nor
  // one of the three forms is not listed.
  for (const _LogInventoryItem* item = components->firstItem; item != nullptr; item = item->next) {
    const MasterComponent* row = masterComponent(item->masterId);
    if (row != nullptr &&
        (row->form == SensorsForm || row->form == ECMForm || row->form == ProbeForm))
      line(item);
  }
}

// The product is taken in 64 bits because a large rating times 80 would overflow 32. A rating of
// 9005 gives a height of 40: the filling covers y 48 to 87, the top edge lies at 47 and the line
// above it at 46.
void drawBattleRatingBar(int32_t rating, _pane* pane) {
  // The rating scales to 80 pixels; a rating beyond the scale (or below 0) keeps to the bar.
  int64_t height = int64_t(rating) * 80 / 18010;
  if (height < 0)
    height = 0;
  if (height > 80)
    height = 80;
  const int32_t h = int32_t(height);
  // Pane corners are inclusive, so equal corners make an area of one pixel. Positions count from
  // the pane's own corner.
  auto pixel = [pane](int32_t x, int32_t y, uint8_t colour) {
    _pane one{pane->window, pane->x0 + x, pane->y0 + y, pane->x0 + x, pane->y0 + y};
    VFX_pane_wipe(&one, colour);
  };
  for (int32_t x = 219; x <= 223; ++x)
    pixel(x, 88, 229);
  for (int32_t x = 218; x <= 224; ++x)
    pixel(x, 87 - h, 227);
  // At height 0 this loop does not run, and only the edges and corner pixels are drawn.
  for (int32_t y = 88 - h; y <= 87; ++y) {
    pixel(218, y, 227);
    pixel(224, y, 229);
    for (int32_t x = 219; x <= 223; ++x)
      pixel(x, y, 228);
  }
  for (int32_t x = 219; x <= 223; ++x)
    pixel(x, 86 - h, 16);
  // These corner pixels come last because they overwrite edge and filling pixels set above.
  pixel(223, 87, 229);
  pixel(219, 88 - h, 227);
  pixel(218, 87 - h, 16);
  pixel(224, 87 - h, 16);
}

void drawDiagramFrame(const LogShapeBuffer& shapes, int32_t frame, uint8_t marker, _pane* pane,
                      int32_t x, int32_t y) {
  if (shapes.data == nullptr || pane == nullptr)
    return;
  // Each colour maps to itself except the marker, so the rest of the diagram keeps its colours.
  uint8_t table[256];
  for (int32_t i = 0; i < 256; ++i)
    table[i] = uint8_t(i);
  table[diagramMarker] = marker;
  // The lookaside table is global and the new one lives on this stack frame. Without putting the
  // old one back, later drawing would read a dead table.
  const uint8_t* previous = lookaside;
  AG_shape_lookaside(table);
  AG_shape_translate_draw(pane, shapes.data, shapes.size, frame, x, y);
  AG_shape_lookaside(previous);
}

void drawDiagramFrames(const LogShapeBuffer& shapes, int32_t first, int32_t last, uint8_t marker,
                       _pane* pane, int32_t x, int32_t y) {
  // Later frames are painted over earlier ones; a first above last draws nothing.
  for (int32_t frame = first; frame <= last; ++frame)
    drawDiagramFrame(shapes, frame, marker, pane, x, y);
}

void writeYellow(_pane* pane, int32_t x, int32_t y, const std::string& text) {
  if (const aFont* font = aTableFont(fontRowYellowDrop, fontSizePlain))
    font->writeString(pane, x, y, text.c_str(), -1);
}

void writeGreen(_pane* pane, int32_t x, int32_t y, const std::string& text) {
  if (const aFont* font = aTableFont(fontRowGreen, fontSizePlain))
    font->writeString(pane, x, y, text.c_str(), -1);
}
