// The save and load list as a widget: its restyled scroll bar, the three number labels below
// it, drawing the names, and the mouse (selection, the name field, the double click that runs
// the screen's action button).

#include "frontend/FileScrollPane.h"

#include <algorithm>
#include <cstdio>

#include "app/AppFonts.h"
#include "campaign/LogisticsHeap.h"
#include "draw/KitPane.h"
#include "frontend/GenericScreen.h"
#include "frontend/PortFill.h"
#include "frontend/lButton.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "frontend/lTextObject.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"

namespace {

constexpr const char* trackArt = "logart\\splashscroll.tga";
constexpr const char* upArt = "logart\\splashsupbup.tga";
constexpr const char* downArt = "logart\\splashsdnbup.tga";
// The down arrow's art starts this many rows above the bar's bottom.
constexpr int32_t downArtRows = 15;
// The names stop short of the bar by this much (the bar and a margin).
constexpr int32_t textRightMargin = 18;
constexpr uint8_t listFill = 16;
constexpr uint8_t selectedBand = 20;
// The list's thumb is edged in its own colour; the track art never uses it.
constexpr uint8_t fileListThumbEdge = 192;

// The three labels below the list, relative to the list's top left.
struct LabelPlace {
  // Offsets and size in pixels; makeLabels adds the list's screen position to x and y.
  int32_t x, y, width, height;
};
// In the order operation, mission, points, which makeLabels and drawLabels both rely on. The
// labels span columns 0 to 54, 73 to 127 and 144 to 239, so they never overlap.
constexpr LabelPlace labelPlaces[3] = {{0, 165, 55, 14}, {73, 165, 55, 14}, {144, 165, 96, 14}};

// The caller owns the returned port and must free it with freePort. Art that fails to load gives
// null, which copyArt and restyleBar take as nothing to draw.
lPort* loadArt(const char* name) {
  auto* art = new lPort;
  if (art == nullptr)
    return nullptr;
  if (art->init(name) != 0) {
    freePort(art);
    return nullptr;
  }
  return art;
}

void copyArt(const lPort* art, lPort* target, int32_t y) {
  if (art != nullptr && target != nullptr)
    VFX_pane_copy(art->frame(), 0, 0, target->frame(), 0, y, kitOpaque);
}

// Takes the pointer by reference and nulls it, so a repeated call does nothing.
void destroyObject(lObject*& object) {
  if (object == nullptr)
    return;
  object->destroy();
  delete object;
  object = nullptr;
}

} // namespace

FileScrollPane::~FileScrollPane() { FileScrollPane::destroy(); }

// The art name is ignored, as the look comes from restyleBar. A line is one row taller than the
// font; without a font it is 1, so the division in getFileAtPosition stays valid.
int32_t FileScrollPane::init(int32_t x, int32_t y, int32_t width, int32_t height, const char*) {
  lineHeight = (lgWhiteFont != nullptr ? lgWhiteFont->height() : 0) + 1;
  if (const int32_t status = ScrollPane::init(x, y, width, height, nullptr); status != 0)
    return status;
  restyleBar();
  if (const int32_t status = makeLabels(); status != 0)
    return status;
  // The restyled bar is the clean one the thumb is drawn over.
  if (sliderClean != nullptr && sliderPort != nullptr)
    VFX_pane_copy(sliderPort->frame(), 0, 0, sliderClean->frame(), 0, 0, kitOpaque);
  return 0;
}

void FileScrollPane::restyleBar() {
  if (sliderPort == nullptr)
    return;
  if (lPort* tile = loadArt(trackArt)) {
    const int32_t rows = tile->height();
    // Whole tiles are stacked from row 1, one fewer than would fit, leaving room for the bottom
    // arrow. A 160-row bar with 20-row tiles takes 7, covering rows 1 to 140. Testing rows first
    // keeps a zero-height tile from dividing by zero.
    for (int32_t k = 0; rows > 0 && k < height() / rows - 1; ++k)
      copyArt(tile, sliderPort, k * rows + 1);
    freePort(tile);
  }
  // The arrow art is kept, unlike the tile, because each draw copies it again; the old ports go
  // first so that a second init does not leak them.
  freePort(upArrowArt);
  freePort(downArrowArt);
  upArrowArt = loadArt(upArt);
  downArrowArt = loadArt(downArt);
  restoreArrows();
}

int32_t FileScrollPane::makeLabels() {
  lObject** labels[3] = {&operationLabel, &missionLabel, &pointsLabel};
  // Not children of the list, so they stay put while it scrolls: their screen place is fixed
  // from where the list is now.
  const int32_t left = globalX();
  const int32_t top = globalY();
  for (int32_t i = 0; i < 3; ++i) {
    destroyObject(*labels[i]);
    auto* label = new lObject;
    if (label == nullptr)
      return aObjectNoMemory;
    *labels[i] = label;
    // The label is already stored in its member here, so destroy still frees it when its init
    // fails.
    const LabelPlace& place = labelPlaces[i];
    if (const int32_t status =
            label->init(left + place.x, top + place.y, place.width, place.height, nullptr, nullptr);
        status != 0)
      return status;
    label->FillBox(0, 0, int16_t(place.width - 1), int16_t(place.height - 1), listFill);
  }
  return 0;
}

void FileScrollPane::destroy() {
  freeEntries();
  logFree(startDirectory);
  startDirectory = nullptr;
  if (nameField != nullptr) {
    nameField->destroy();
    delete nameField;
    nameField = nullptr;
  }
  destroyObject(operationLabel);
  destroyObject(missionLabel);
  destroyObject(pointsLabel);
  freePort(upArrowArt);
  freePort(downArrowArt);
  selectedIndex = -1;
  ScrollPane::destroy();
}

void FileScrollPane::setUpSlider() { ScrollPane::setUpSlider(); }

// Without loaded art the arrows already in the bar stay as they are.
void FileScrollPane::restoreArrows() {
  copyArt(upArrowArt, sliderPort, 0);
  copyArt(downArrowArt, sliderPort, height() - downArtRows);
}

// The shared thumb is drawn with the standard edge; this list's thumb has its own.
void FileScrollPane::paintThumbEdges() {
  if (sliderPort == nullptr || thumbLength <= 0)
    return;
  uint8_t* bits = sliderPort->bits();
  for (int32_t row = 0; row < thumbLength; ++row) {
    const int32_t y = thumbY + row;
    if (y < 0 || y >= sliderPort->height())
      continue;
    // The first and last pixel of the row. The arithmetic needs a slider port exactly
    // scrollBarWidth wide, with rows stored without gaps.
    bits[size_t(y) * scrollBarWidth] = fileListThumbEdge;
    bits[size_t(y) * scrollBarWidth + scrollBarWidth - 1] = fileListThumbEdge;
  }
}

// Takes a point relative to the pane and returns the entry there, or -1 for the leftmost column,
// the bar and the space below the last name. With 12-row lines scrolled by 30, y 10 is list row 40
// and so entry 3.
int32_t FileScrollPane::getFileAtPosition(int32_t x, int32_t y) const {
  if (lineHeight <= 0 || x < 1 || x >= objectWidth - scrollBarWidth)
    return -1;
  const int32_t row = y + getScrollOffset();
  if (row < 0)
    return -1;
  const int32_t index = row / lineHeight;
  return index < fileCount ? index : -1;
}

void FileScrollPane::drawFiles() {
  if (displayPort == nullptr || lineHeight <= 0)
    return;
  const int32_t paneHeight = height();
  // A short list still fills the pane: with 12-row lines and a pane of 160 rows, 5 names give 160
  // and 20 names give 240.
  const int32_t wanted = std::max(fileCount * lineHeight, paneHeight);
  if (wanted != displayPort->height()) {
    if (displayPort->resize(objectWidth - textRightMargin, wanted) != 0)
      return;
    setDisplayPort(displayPort, false, true);
  }
  VFX_pane_wipe(displayPort->frame(), listFill);
  for (int32_t i = 0; i < fileCount; ++i) {
    const char* name = fileNames != nullptr && fileNames[i] != nullptr ? fileNames[i] : "";
    aFont* font = lgGreyFont;
    if (i == selectedIndex) {
      // A copy of the pane, so narrowing it leaves the port's own bounds alone.
      _pane band = *displayPort->frame();
      band.x0 = 1;
      // The band starts one row above the text and ends before the next line's band would start:
      // with 12-row lines, entry 2 covers rows 23 to 34 and entry 0 rows 0 to 10.
      band.y0 = std::max(0, i * lineHeight - 1);
      band.x1 = std::min(objectWidth - textRightMargin, displayPort->width() - 1);
      band.y1 = std::min((i + 1) * lineHeight - 2, displayPort->height() - 1);
      if (band.x0 <= band.x1 && band.y0 <= band.y1)
        VFX_pane_wipe(&band, selectedBand);
      font = lgWhiteFont;
    }
    // Tested after the selection, so a selected damaged save keeps its band but is written in red.
    if (isDamaged(i))
      font = lgRedFont;
    if (font != nullptr)
      font->writeString(displayPort->frame(), 1, i * lineHeight, name);
  }
}

void FileScrollPane::drawLabels() {
  lObject* labels[3] = {operationLabel, missionLabel, pointsLabel};
  int32_t values[3] = {-1, -1, -1};
  // Testing operations alone is enough: allocateEntries makes the three arrays together, and
  // getAllFiles frees them all if one fails.
  if (selectedIndex >= 0 && selectedIndex < fileCount && !multiplayerMode &&
      operations != nullptr && !isDamaged(selectedIndex)) {
    values[0] = operations[selectedIndex];
    values[1] = missions[selectedIndex];
    values[2] = points[selectedIndex];
  }
  for (int32_t i = 0; i < 3; ++i) {
    lObject* label = labels[i];
    if (label == nullptr)
      continue;
    label->FillBox(0, 0, int16_t(label->width() - 1), int16_t(label->height() - 1), listFill);
    // The operation number decides for all three labels: at -1 or 0 the mission and points stay
    // blank too, even when the points are known.
    if (values[0] <= 0 || lgWhiteFont == nullptr || label->lport() == nullptr)
      continue;
    char text[16];
    std::snprintf(text, sizeof text, "%i", values[i]);
    lgWhiteFont->writeString(label->lport()->frame(), 2, 2, text);
  }
}

// Paints only the list's and labels' own ports; display copies them out. Arrows and thumb edges go
// on after the names.
void FileScrollPane::draw() {
  if (IsShowing() == 0)
    return;
  if (parent() != nullptr)
    drawLabels();
  drawFiles();
  restoreArrows();
  paintThumbEdges();
}

void FileScrollPane::display() {
  if (IsShowing() != 0 && displayPort != nullptr && frame() != nullptr) {
    paintThumbEdges();
    // The source row is the scroll offset, so scrolling only needs another copy and not a redraw
    // of the names.
    VFX_pane_copy(displayPort->frame(), 0, getScrollOffset(), frame(), 0, 0, 255);
    if (sliderPort != nullptr)
      VFX_pane_copy(sliderPort->frame(), 0, 0, frame(), objectWidth - scrollBarWidth, 0, 255);
  }
  for (lObject* label : {operationLabel, missionLabel, pointsLabel})
    if (label != nullptr && label->lport() != nullptr && label->frame() != nullptr)
      VFX_pane_copy(label->lport()->frame(), 0, 0, label->frame(), 0, 0, kitOpaque);
  // Children come last, so they lie over the names and the bar.
  for (int32_t i = 0; i < numberOfChildren(); ++i)
    child(i)->display();
}
