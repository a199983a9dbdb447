/*
 * Plays a scripted picture sequence driven by a counter: display takes the current step, advances
 * it, and runPass draws what that step adds. No scene is stored, so later steps paint over what
 * earlier ones left in the frame, and fullRedraw rebuilds the first part once static has covered
 * it. setup must have loaded the shape blocks and rolled the satellite before the first pass;
 * destroy gives the blocks back. Sound and text go through startupHooks, and display tests
 * playSample once on behalf of all the steps.
 */
#include "gui/aStartupWindow.h"

#include <cstdlib>
#include <cstring>

#include "core/PacketFile.h"
#include "core/Random.h"
#include "draw/BlitShape.h"
#include "draw/KitEllipse.h"
#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "draw/KitPixel.h"
#include "gui/GuiGlobals.h"

// Four of the points stand twice, so an even roll of the index picks each of these with chance 2
// in 12 and each of the other four with 1 in 12.
const aStartupPoint satPos[startupSatelliteCount] = {
    {303, 406}, {334, 383}, {382, 336}, {491, 113}, {334, 383}, {382, 336},
    {403, 312}, {419, 293}, {492, 138}, {486, 169}, {492, 138}, {491, 113}};

aStartupHooks startupHooks;

namespace {

// The typed lines, piece by piece.
const char* const bunkerPieces[] = {"Fo", "rw", "ar", "d ", "Co", "mm", "an", "d ", "Bu", "nker"};
// Seven pieces for the seven passes 79 to 85; the other four tables have ten for ten passes. A
// table and its range in runPass must change together, since typePiece indexes without a check.
const char* const satellitePieces[] = {"Co", "mS", "at", " C", "SM", "-4", "3a"};
const char* const protocolPieces[] = {"Es", "ta", "bl", "is", "hi", "ng", " P", "ro", "to", "cols"};
const char* const downlinkPieces[] = {"Es", "ta", "bl", "is", "hi", "ng", " D", "ow", "nl", "ink"};
const char* const fieldPieces[] = {"Fi", "el", "d ", "Si", "te", " L", "in", "ki", "ng", "..."};

constexpr int32_t textColour = 253;
constexpr int32_t uplinkColour = 252;
constexpr int32_t satelliteLineColour = 254;
constexpr float largeScale = 1.6f;
// Shapes are drawn with their hot spot here, in the frame.
constexpr int32_t shapeOriginX = 320;
constexpr int32_t shapeOriginY = 240;
// The field site the downlink ends at, and where its line runs to.
constexpr aStartupPoint fieldSite{243, 257};
constexpr aStartupPoint bunkerLabel{449, 400};

// A row of the pane's clamped rectangle inside its window, or null.
uint8_t* rowOf(const _pane* pane, int32_t y, int32_t* x0, int32_t* columns) {
  const _window* window = pane->window;
  if (window == nullptr || window->buffer == nullptr)
    return nullptr;
  // The pane is cut to the window. With pane->x0 at -5, left is 0 and *x0 becomes 5, the pane
  // column of the first pixel returned.
  const int32_t left = pane->x0 < 0 ? 0 : pane->x0;
  const int32_t right = pane->x1 > window->wnd_x1 ? window->wnd_x1 : pane->x1;
  const int32_t row = pane->y0 + y;
  if (right < left || row < 0 || row > window->wnd_y1 || row > pane->y1)
    return nullptr;
  *x0 = left - pane->x0;
  *columns = right - left + 1;
  // wnd_x1 is the last column, not the width, so one row of the buffer is wnd_x1 + 1 bytes.
  return window->buffer + size_t(row) * size_t(window->wnd_x1 + 1) + size_t(left);
}

} // namespace

aStartupWindow::~aStartupWindow() { destroy(); }

void aStartupWindow::destroy() {
  if (noiseStarted) {
    if (startupHooks.stopSample != nullptr)
      startupHooks.stopSample(noiseSample);
    noiseStarted = false;
  }
  // free accepts null, and clearing the pointers makes a second call, such as the destructor's
  // after an explicit destroy, free nothing.
  std::free(backShapes);
  std::free(uplinkShapes);
  std::free(finalShapes);
  backShapes = uplinkShapes = finalShapes = nullptr;
  backLength = uplinkLength = finalLength = 0;
  aObject::destroy();
}

int32_t aStartupWindow::resize(int32_t, int32_t) { return 0; }

void aStartupWindow::draw() { aObject::draw(); }

void aStartupWindow::setState(int32_t n) { seqStep = n; }

// Leaves *block and *length untouched on every failure: the old block is freed only once the new
// one has been read whole.
int32_t aStartupWindow::loadPacket(int32_t packet, uint8_t** block, size_t* length) {
  if (artFile == nullptr)
    return startupNoArt;
  if (int32_t status = artFile->seekPacket(packet); status != 0)
    return status;
  const int32_t size = artFile->getPacketSize();
  if (size < 0)
    return startupBadPacket;
  // An empty packet still gets a block: it draws nothing.
  auto* bytes = static_cast<uint8_t*>(std::malloc(size_t(size) + 1));
  if (bytes == nullptr)
    return startupNoMemory;
  if (size > 0 && artFile->readPacket(packet, bytes) != size) {
    std::free(bytes);
    return startupBadPacket;
  }
  std::free(*block);
  *block = bytes;
  *length = size_t(size);
  return 0;
}

// Stops at the first failure. Blocks loaded before it stay with the window until destroy or
// another setup replaces them.
int32_t aStartupWindow::setup() {
  if (int32_t status = loadPacket(startupBackPacket, &backShapes, &backLength); status != 0)
    return status;
  if (int32_t status = loadPacket(startupUplinkPacket, &uplinkShapes, &uplinkLength); status != 0)
    return status;
  if (int32_t status = loadPacket(startupFinalPacket, &finalShapes, &finalLength); status != 0)
    return status;
  satellite = RandomNumber(startupSatelliteCount);
  return 0;
}

void aStartupWindow::doStatic() {
  const _pane* pane = frame();
  if (pane == nullptr)
    return;
  const int32_t rows = pane->y1 - pane->y0 + 1;
  for (int32_t y = 0; y < rows; ++y) {
    // rowOf leaves both outputs alone when it returns null, so the zeros here make the colour loop
    // run no times for a row outside the window.
    int32_t x0 = 0;
    int32_t columns = 0;
    uint8_t* row = rowOf(pane, y, &x0, &columns);
    // The second roll is made only when the first fails: of 100 rows about 30 get noise, 35 a copy
    // and 35 stay.
    if (RollDice(30)) {
      for (int32_t x = 0; x < columns; ++x) {
        const int32_t colour = nextRandom() & 31;
        if (row != nullptr)
          row[x] = uint8_t(colour);
      }
    } else if (RollDice(50)) {
      int32_t sx0 = 0;
      int32_t sourceColumns = 0;
      // The source is read from the frame as it is now, so a row above y may already carry this
      // pass's static. Both rows belong to one pane and are cut alike, so columns fits either; the
      // same row is left out because memcpy must not overlap.
      const uint8_t* source = rowOf(pane, RandomNumber(rows), &sx0, &sourceColumns);
      if (row != nullptr && source != nullptr && source != row)
        std::memcpy(row, source, size_t(columns));
    }
  }
}

void aStartupWindow::endStatic() {
  if (frame() != nullptr)
    VFX_pane_wipe(frame(), 0);
}

// Calls playSample without a test. display returns before runPass when the hook is null, and any
// new caller has to keep to that.
void aStartupWindow::sound(uint32_t id) {
  startupHooks.playSample(id, 1);
  if (startupHooks.updateSound != nullptr)
    startupHooks.updateSound();
}

// The pane's corner is added here, whereas line, circle and text hand their coordinates on
// unchanged.
void aStartupWindow::drawShape(const uint8_t* table, size_t length, int32_t shape) {
  const _pane* pane = frame();
  if (pane != nullptr && table != nullptr)
    AG_shape_draw(pane, table, length, shape, pane->x0 + shapeOriginX, pane->y0 + shapeOriginY);
}

void aStartupWindow::line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour) {
  if (frame() != nullptr)
    VFX_line_draw(frame(), x0, y0, x1, y1, lineModeDraw, colour);
}

void aStartupWindow::circle(int32_t x, int32_t y, int32_t radius, int32_t colour) {
  if (frame() != nullptr)
    VFX_ellipse_fill(frame(), x, y, radius, radius, colour);
}

void aStartupWindow::text(int32_t x, int32_t y, const char* words, int32_t colour, bool large) {
  if (startupHooks.printText != nullptr && frame() != nullptr)
    startupHooks.printText(frame(), x, y, words, colour, large ? largeScale : 1.0f, large ? 1 : 0);
}

// typeX is the pen of the current line and lives across passes. If the first two pieces are 14 and
// 11 wide, the third is drawn at x + 25. Without textWidth it stays 0 and the pieces share one
// place.
void aStartupWindow::typePiece(const char* const* pieces, int32_t index, int32_t x, int32_t y) {
  if (index == 0)
    typeX = 0;
  text(x + typeX, y, pieces[index], textColour, false);
  if (startupHooks.textWidth != nullptr)
    typeX += startupHooks.textWidth(pieces[index], 1.0f, 0);
  sound(startupClickSample);
}

// Repaints in one go what passes 0 to 49 built up, with the label as a whole text, and adds the
// line from the satellite to x = 10 under which the later texts are typed.
void aStartupWindow::fullRedraw() {
  const aStartupPoint s = satPos[satellite];
  endStatic();
  drawShape(backShapes, backLength, 0);
  circle(startupBunker.x, startupBunker.y, 3, textColour);
  line(startupBunker.x, startupBunker.y, bunkerLabel.x, bunkerLabel.y, textColour);
  text(450, 395, "Forward Command Bunker", textColour, false);
  text(450, 415, "Uplinking...", uplinkColour, true);
  line(startupBunker.x, startupBunker.y, s.x, s.y, satelliteLineColour);
  line(s.x, s.y, 10, s.y, textColour);
}

// The second roll counts only when the first fails: 10 percent of passes show shape 0, 27 percent
// shape 1, and 63 percent leave the frame alone.
void aStartupWindow::flicker() {
  if (RollDice(10)) {
    doStatic();
    drawShape(finalShapes, finalLength, 0);
  } else if (RollDice(30)) {
    if (startupHooks.updateSound != nullptr)
      startupHooks.updateSound();
    doStatic();
    drawShape(finalShapes, finalLength, 1);
  }
}

// A pass without a branch draws nothing and keeps the picture, which makes the pauses: passes 1 to
// 8 hold the backdrop.
void aStartupWindow::runPass(int32_t pass) {
  const aStartupPoint s = satPos[satellite];
  if (pass >= startupScriptedPasses) {
    flicker();
  } else if (pass == 0) {
    drawShape(backShapes, backLength, 0);
    sound(startupFanfareSample);
  } else if (pass == 9) {
    circle(startupBunker.x, startupBunker.y, 3, textColour);
    sound(startupBeepSample);
  } else if (pass == 19) {
    line(startupBunker.x, startupBunker.y, bunkerLabel.x, bunkerLabel.y, textColour);
    sound(startupClickSample);
  } else if (pass >= 29 && pass <= 38) {
    // The offset turns the pass into a piece index: pass 31 types piece 2, "ar".
    typePiece(bunkerPieces, pass - 29, 455, 395);
  } else if (pass == 39) {
    text(450, 415, "Uplinking...", uplinkColour, true);
    sound(startupClickSample);
  } else if (pass == 49) {
    line(startupBunker.x, startupBunker.y, s.x, s.y, satelliteLineColour);
    sound(startupClickSample);
  } else if (pass == 59) {
    sound(startupBurstSample);
    doStatic();
  } else if (pass >= 60 && pass <= 68) {
    // The order matters: the repaint removes the previous static, new static goes over the
    // picture, and the banner comes last so that it stays readable.
    fullRedraw();
    if (startupHooks.updateSound != nullptr)
      startupHooks.updateSound();
    doStatic();
    drawShape(uplinkShapes, uplinkLength, 0);
  } else if (pass == 69) {
    // The same repaint without static, leaving a clear picture for the following passes to add to.
    fullRedraw();
    if (startupHooks.updateSound != nullptr)
      startupHooks.updateSound();
    drawShape(uplinkShapes, uplinkLength, 0);
    sound(startupClickSample);
    circle(s.x, s.y, 2, uplinkColour);
  } else if (pass >= 79 && pass <= 85) {
    typePiece(satellitePieces, pass - 79, 10, s.y + 10);
  } else if (pass >= 89 && pass <= 98) {
    typePiece(protocolPieces, pass - 89, 10, s.y + 25);
  } else if (pass == 99) {
    sound(startupClickSample);
  } else if (pass >= 109 && pass <= 118) {
    typePiece(downlinkPieces, pass - 109, 10, s.y + 45);
  } else if (pass == 119) {
    line(s.x, s.y, fieldSite.x, fieldSite.y, textColour);
    sound(startupClickSample);
  } else if (pass == 129) {
    circle(fieldSite.x, fieldSite.y, 5, 251);
    sound(startupBeepSample);
  } else if (pass == 139) {
    line(fieldSite.x, fieldSite.y, 27, fieldSite.y, textColour);
    sound(startupClickSample);
  } else if (pass >= 149 && pass <= 158) {
    typePiece(fieldPieces, pass - 149, 27, 260);
  } else if (pass == 159) {
    text(27, 275, "GO", textColour, true);
    sound(startupFanfareSample);
  } else if (pass == 169) {
    // After setState has rewound the sequence the noise may still be playing. It is stopped first,
    // because its handle is overwritten next and destroy could no longer reach it.
    if (noiseStarted && startupHooks.stopSample != nullptr)
      startupHooks.stopSample(noiseSample);
    noiseSample = startupHooks.playSample(startupNoiseSample, 0);
    noiseStarted = true;
    if (startupHooks.updateSound != nullptr)
      startupHooks.updateSound();
    doStatic();
    drawShape(finalShapes, finalLength, 0);
  }
}

void aStartupWindow::display() {
  if (showingFlag == 0 || (hiddenFlag != 0 && slideStep == 0))
    return;
  // The step is taken before the increment: after setState(59) the next display runs pass 59 and
  // leaves seqStep at 60.
  const int32_t pass = seqStep++;
  if (startupHooks.playSample == nullptr)
    return;
  // satellite is a public field and indexes satPos in runPass and fullRedraw, so a value outside 0
  // to 11 falls back to the first point.
  if (satellite < 0 || satellite >= startupSatelliteCount)
    satellite = 0;
  runPass(pass);
}
