#include "frontend/ScrollPane.h"

#include <algorithm>
#include <cmath>

#include "draw/KitPane.h"
#include "frontend/PortFill.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"

int32_t ScrollPane::arrowState = 0;
bool ScrollPane::thumbDragging = false;
int32_t ScrollPane::lastDragY = -1;

namespace {

constexpr const char* trackArt = "logart\\scroll.tga";
constexpr const char* upArt = "logart\\supbup.tga";
constexpr const char* downArt = "logart\\sdnbup.tga";
// The down arrow's art starts this many rows above the bar's bottom.
constexpr int32_t downArtRows = 15;
constexpr int32_t paneDepth = 100;
// A float a hair under a whole pixel must not lose that pixel when truncated.
constexpr double offsetSlack = 1e-6;

// Loads an art file into a temporary port; null when it cannot be had.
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

// One thumb row of the given pane row, 13 colours wide.
void thumbRow(uint8_t* row, bool first, bool last) {
  const uint8_t body = first ? 28 : last ? 23 : 26;
  row[0] = scrollThumbEdge;
  row[1] = 16;
  for (int32_t x = 2; x <= 10; ++x)
    row[x] = body;
  if (!first && !last) {
    row[2] = 28;
    row[10] = 23;
  }
  row[11] = 16;
  row[12] = scrollThumbEdge;
}

} // namespace

ScrollPane::~ScrollPane() { ScrollPane::destroy(); }

int32_t ScrollPane::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* artName) {
  lPort* art = artName != nullptr ? loadArt(artName) : nullptr;
  displayPort = makeFilledPort(width - scrollBarWidth, height, scrollPaneFill);
  if (displayPort == nullptr) {
    freePort(art);
    return portNoMemory;
  }
  const int32_t status = lObject::init(x, y, width, height, nullptr, displayPort);
  if (status != 0) {
    freePort(art);
    return status;
  }
  // The display port is the pane's own from here on; destroy hands it back separately.
  parentPort = nullptr;
  ownPort = displayPort;
  objectPort = displayPort;
  if (art != nullptr) {
    freePort(backgroundPort_);
    backgroundPort_ = art;
  }
  sliderPort = makeFilledPort(scrollBarWidth, height, scrollPaneFill);
  if (sliderPort == nullptr)
    return portNoMemory;
  if (lPort* tile = loadArt(trackArt)) {
    // The track tiled down from row 1; the arrows cover both ends.
    for (int32_t row = 1; tile->height() > 0 && row < height; row += tile->height())
      VFX_pane_copy(tile->frame(), 0, 0, sliderPort->frame(), 0, row, kitOpaque);
    freePort(tile);
  }
  drawBarArt(upArt, 0);
  drawBarArt(downArt, height - downArtRows);
  sliderClean = makeFilledPort(scrollBarWidth, height, scrollPaneFill);
  if (sliderClean == nullptr)
    return portNoMemory;
  VFX_pane_copy(sliderPort->frame(), 0, 0, sliderClean->frame(), 0, 0, kitOpaque);
  pixelsPerPercent = displayPort->height() * 0.01;
  maxPercent = (displayPort->height() - height) / pixelsPerPercent;
  setUpSlider();
  setScrollPos(0);
  ShowGUIWindow(0);
  setDepth(paneDepth);
  return 0;
}

void ScrollPane::destroy() {
  // lObject would free the display port as its own; it goes with the pane's other ports.
  ownPort = nullptr;
  if (guiInput.grab == this) {
    arrowState = 0;
    thumbDragging = false;
    lastDragY = -1;
  }
  lObject::destroy();
  freePort(sliderClean);
  freePort(displayPort);
  freePort(sliderPort);
  thumbLength = -1;
}

void ScrollPane::drawBarArt(const char* name, int32_t y) {
  if (sliderPort == nullptr)
    return;
  if (lPort* art = loadArt(name)) {
    VFX_pane_copy(art->frame(), 0, 0, sliderPort->frame(), 0, y, kitOpaque);
    freePort(art);
  }
}

void ScrollPane::setUpSlider() {
  const int32_t paneHeight = height();
  const int32_t track = paneHeight - 2 * scrollArrowRows;
  thumbY = scrollArrowRows;
  if (displayPort == nullptr || paneHeight >= displayPort->height() || track < 3) {
    thumbLength = 0;
    maxThumbY = scrollArrowRows;
    return;
  }
  thumbLength = std::max(3, int32_t(double(paneHeight) / displayPort->height() * track));
  maxThumbY = paneHeight - thumbLength - scrollArrowRows;
}

int32_t ScrollPane::getScrollOffset() const {
  if (displayPort == nullptr)
    return 0;
  const int64_t most = std::max(0, displayPort->height() - objectHeight);
  const auto offset = int64_t(std::floor(scrollPercent * pixelsPerPercent + offsetSlack));
  return int32_t(std::clamp<int64_t>(offset, 0, most));
}

void ScrollPane::setChildren() {
  const int32_t offset = getScrollOffset();
  const int32_t delta = lastScrollOffset - offset;
  if (delta != 0)
    for (int32_t i = 0; i < numberOfChildren(); ++i) {
      aObject* row = child(i);
      row->moveTo(row->x(), row->y() + delta, 1);
    }
  lastScrollOffset = offset;
}

void ScrollPane::eraseSlider() {
  if (sliderClean == nullptr || sliderPort == nullptr || thumbLength <= 0)
    return;
  // Only the track: an arrow held down keeps its pressed art while the pane steps.
  _pane track = *sliderClean->frame();
  track.y0 = scrollArrowRows - 1;
  track.y1 = height() - scrollArrowRows;
  VFX_pane_copy(&track, 0, 0, sliderPort->frame(), 0, track.y0, kitOpaque);
}

void ScrollPane::drawThumb() {
  if (sliderPort == nullptr || thumbLength <= 0)
    return;
  uint8_t* bits = sliderPort->bits();
  for (int32_t row = 0; row < thumbLength; ++row) {
    const int32_t y = thumbY + row;
    if (y < 0 || y >= sliderPort->height())
      continue;
    thumbRow(bits + size_t(y) * scrollBarWidth, row == 0, row == thumbLength - 1);
  }
}

// The thumb's travel stands for the whole scroll range. Its length is at least 3 rows, so
// on a very tall port the travel is shorter than the track: measuring along the track would
// leave the thumb at its bottom short of the content's end.
void ScrollPane::setScrollPos(double percent) {
  scrollPercent = std::clamp(percent, 0.0, std::max(0.0, maxPercent));
  if (thumbLength <= 0)
    return;
  eraseSlider();
  setChildren();
  const int32_t travel = maxThumbY - scrollArrowRows;
  thumbY = scrollArrowRows;
  if (maxPercent > 0.0)
    thumbY += int32_t(travel * (scrollPercent / maxPercent) + offsetSlack);
  thumbY = std::clamp(thumbY, scrollArrowRows, maxThumbY);
  drawThumb();
}

void ScrollPane::setSliderPos(int32_t y) {
  if (thumbLength <= 0)
    return;
  eraseSlider();
  thumbY = std::clamp(y, scrollArrowRows, maxThumbY);
  const int32_t travel = maxThumbY - scrollArrowRows;
  scrollPercent = travel > 0 ? double(thumbY - scrollArrowRows) / travel * maxPercent : 0.0;
  setChildren();
  drawThumb();
}

void ScrollPane::setDisplayPort(lPort* port, bool freeOld, bool resetToTop) {
  const int32_t oldOffset = getScrollOffset();
  if (freeOld && displayPort != port)
    freePort(displayPort);
  displayPort = port;
  ownPort = port;
  objectPort = port;
  if (port == nullptr || port->height() <= 0) {
    thumbLength = 0;
    scrollPercent = 0.0;
    return;
  }
  pixelsPerPercent = port->height() * 0.01;
  maxPercent = (port->height() - height()) / pixelsPerPercent;
  const double kept = resetToTop || port->height() < height() ? 0.0 : oldOffset / pixelsPerPercent;
  lastScrollOffset = 0;
  if (sliderClean != nullptr && sliderPort != nullptr)
    VFX_pane_copy(sliderClean->frame(), 0, 0, sliderPort->frame(), 0, 0, kitOpaque);
  setUpSlider();
  setScrollPos(0);
  if (kept != 0.0)
    setScrollPos(kept);
}

void ScrollPane::display() {
  if (!IsShowing() || displayPort == nullptr || frame() == nullptr)
    return;
  _pane* screen = frame();
  if (backgroundPort_ != nullptr)
    VFX_pane_copy(backgroundPort_->frame(), 0, 0, screen, 0, 0, 255);
  VFX_pane_copy(displayPort->frame(), 0, getScrollOffset(), screen, 0, 0, 255);
  if (sliderPort != nullptr)
    VFX_pane_copy(sliderPort->frame(), 0, 0, screen, width() - scrollBarWidth, 0, 255);
}
