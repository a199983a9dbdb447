/*
 * Plays a movie in a GUI window, either remapped to the game palette or in its own colours. The
 * free startSmackerMovie opens the file, finds or creates the player, hands it the decoder and
 * attaches it to screenWindow. After that, display drives playback: it decodes a frame when one is
 * due and, in windowed mode, copies movieBuffer to the window's pane. In direct mode there is no
 * movieBuffer, and movieFrame supplies the decoded picture as RGB. The player owns both decoder
 * and buffer until destroy.
 */
#include "gui/aSmackerWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "draw/KitPane.h"
#include "gui/GuiHeap.h"

namespace {

constexpr int32_t movieDepth = 100;

// The game palette the remap aims at: the display's colours, grey steps without a display.
void gamePalette(uint8_t* rgb) {
  Display* display = screenDisplay();
  for (int32_t i = 0; i < 256; ++i) {
    if (display != nullptr) {
      std::memcpy(rgb + 3 * i, display->lookup().colour(static_cast<uint8_t>(i)), 3);
    } else {
      rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = static_cast<uint8_t>(i);
    }
  }
}

} // namespace

// Picks the palette entry with the smallest squared RGB distance for each movie colour. For movie
// colour (10, 0, 0), entries (0, 0, 0) and (12, 0, 0) score 100 and 4, so the second wins. Ties
// keep the lower index, and an exact match ends the search.
void buildColourRemap(const uint8_t* movie, const uint8_t* palette, uint8_t* table) {
  for (int32_t i = 0; i < 256; ++i) {
    int32_t best = 0;
    int32_t bestDistance = INT32_MAX;
    for (int32_t j = 0; j < 256 && bestDistance != 0; ++j) {
      const int32_t dr = movie[3 * i] - palette[3 * j];
      const int32_t dg = movie[3 * i + 1] - palette[3 * j + 1];
      const int32_t db = movie[3 * i + 2] - palette[3 * j + 2];
      const int32_t distance = dr * dr + dg * dg + db * db;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = j;
      }
    }
    table[i] = static_cast<uint8_t>(best);
  }
}

aSmackerWindow::~aSmackerWindow() { destroy(); }

// The rect's right and bottom are passed on as width and height, not as edges; only left and top
// are shifted by the origin. A null origin means no shift.
int32_t aSmackerWindow::init(const RECT* rect, const POINT* origin) {
  const int32_t dx = origin != nullptr ? origin->x : 0;
  const int32_t dy = origin != nullptr ? origin->y : 0;
  return aObject::init(rect->left + dx, rect->top + dy, rect->right, rect->bottom);
}

// Takes ownership of the decoder even when it fails; the decoder then stays with the window until
// destroy.
int32_t aSmackerWindow::startSmackerMovie(std::unique_ptr<MovieDecoder> opened, int direct) {
  directMode = direct;
  movieRecord = std::move(opened);
  movieOver = 0;
  if (directMode == 0) {
    _pane* own = frame();
    if (own == nullptr || own->x1 < 0 || own->y1 < 0)
      return smackerNoBuffer;
    movieBuffer = static_cast<_pane*>(guiMalloc(sizeof(_pane)));
    auto* window = static_cast<_window*>(guiMalloc(sizeof(_window)));
    // Pane edges are inclusive, so x1 = 319 and y1 = 199 need 320 * 200 = 64000 bytes.
    const size_t bytes = static_cast<size_t>(own->x1 + 1) * static_cast<size_t>(own->y1 + 1);
    auto* pixels = static_cast<uint8_t*>(guiMalloc(bytes));
    if (movieBuffer == nullptr || window == nullptr || pixels == nullptr) {
      guiFree(pixels);
      guiFree(window);
      guiFree(movieBuffer);
      movieBuffer = nullptr;
      return smackerNoBuffer;
    }
    *window = _window{pixels, own->x1, own->y1, nullptr, nullptr};
    *movieBuffer = _pane{window, own->x0, own->y0, own->x1, own->y1};
    // display may copy the buffer before any frame is decoded, so it starts as index 0 instead of
    // leftover heap contents.
    std::memset(pixels, 0, bytes);
    checkSmackerPalette();
    return 0;
  }
  // The display's movie mode: the movie's own colours, whatever the game palette holds.
  resetDisplay(gWidth, gHeight, 16);
  surfaceType = 1;
  return 0;
}

void aSmackerWindow::wipeTarget() {
  if (directMode != 0) {
    if (OffScreenPointer != nullptr)
      std::memset(OffScreenPointer, 0, static_cast<size_t>(gWidth) * gHeight);
  } else if (movieBuffer != nullptr) {
    VFX_pane_wipe(movieBuffer, 0);
  }
}

void aSmackerWindow::display() {
  // A hidden window is still displayed while it is sliding.
  if (showingFlag == 0 || (hiddenFlag != 0 && slideStep == 0))
    return;
  if (movieRecord == nullptr) {
    wipeTarget();
    return;
  }
  if (width() < movieRecord->width() || height() < movieRecord->height()) {
    // One bad file does not end the game: the movie ends, with a line saying why.
    std::fprintf(stderr, "%08X - Movie is too big for its window\n", smackerTooBig);
    // This destroys the window's contents, so display must return without using the decoder or
    // buffer again.
    endSmackerMovie();
    return;
  }
  if (clearPending != 0) {
    wipeTarget();
    clearPending = 0;
  }
  // doAdvance also returns 0 for the last frame, so movieOver can be set while that frame is still
  // copied to the window below.
  if (movieRecord->frameDue() && doAdvance() == 0)
    movieOver = 1;
  // Copied on every pass, not just when a new frame was decoded, so the current picture stays in
  // the pane between frames.
  if (directMode == 0 && movieBuffer != nullptr && frame() != nullptr)
    VFX_pane_copy(movieBuffer, 0, 0, frame(), 0, 0, -1);
}

int32_t aSmackerWindow::doAdvance() {
  if (movieRecord == nullptr || !movieRecord->decode())
    return 0; // no frame at all: the movie is over
  frameShown = true;
  if (directMode == 0) {
    // The table must be rebuilt before the pixels are translated, or a frame that brings a new
    // palette would show in the old colours.
    checkSmackerPalette();
    remapFrame();
  }
  return movieRecord->lastFrame() ? 0 : 1;
}

void aSmackerWindow::remapFrame() {
  int32_t pitch = 0;
  const uint8_t* pixels = movieRecord->indices(&pitch);
  if (pixels == nullptr || movieBuffer == nullptr)
    return;
  // A frame larger than the buffer is cropped at the right and bottom; a smaller one leaves the
  // remaining pixels as they were. Nothing is scaled.
  const int32_t rows = std::min(movieRecord->frameHeight(), movieBuffer->y1 - movieBuffer->y0 + 1);
  const int32_t columns =
      std::min(movieRecord->frameWidth(), movieBuffer->x1 - movieBuffer->x0 + 1);
  _window* target = movieBuffer->window;
  const int32_t targetPitch = target->wnd_x1 + 1;
  for (int32_t y = 0; y < rows; ++y) {
    const uint8_t* from = pixels + static_cast<ptrdiff_t>(y) * pitch;
    uint8_t* to = target->buffer + static_cast<ptrdiff_t>(y + movieBuffer->y0) * targetPitch +
                  movieBuffer->x0;
    for (int32_t x = 0; x < columns; ++x)
      to[x] = remap[from[x]];
  }
}

void aSmackerWindow::checkSmackerPalette() {
  // The mode is tested before the decoder is asked, so direct mode never queries for a palette
  // change.
  if (movieRecord == nullptr || directMode != 0 || !movieRecord->takePaletteChange())
    return;
  uint8_t game[768];
  gamePalette(game);
  buildColourRemap(movieRecord->palette(), game, remap);
}

// Yields a picture only in direct mode and after a first successful decode. On false, out is left
// unwritten.
bool aSmackerWindow::movieFrame(MovieFrame* out) {
  if (directMode == 0 || movieRecord == nullptr || !frameShown)
    return false;
  int32_t pitch = 0;
  const uint8_t* rgb =
      movieRecord->rgb(movieRecord->frameWidth(), movieRecord->frameHeight(), &pitch);
  if (rgb == nullptr)
    return false;
  *out = MovieFrame{rgb, pitch, movieRecord->frameWidth(), movieRecord->frameHeight(),
                    RgbFrameFormat::Rgb24};
  return true;
}

void aSmackerWindow::draw() {
  if (movieRecord != nullptr)
    aObject::draw();
}

void aSmackerWindow::endSmackerMovie() {
  movieRecord.reset();
  movieOver = 1;
  destroy();
}

void aSmackerWindow::freeBuffer() {
  if (movieBuffer == nullptr)
    return;
  // Freed from the inside out, because the pixel pointer is reachable only through the window, and
  // the window only through the pane.
  if (movieBuffer->window != nullptr) {
    guiFree(movieBuffer->window->buffer);
    guiFree(movieBuffer->window);
  }
  guiFree(movieBuffer);
  movieBuffer = nullptr;
}

// Can run twice, as when endSmackerMovie is followed by the destructor: the decoder reset and
// freeBuffer both do nothing the second time.
void aSmackerWindow::destroy() {
  movieRecord.reset();
  freeBuffer();
  // Leaves screenWindow too.
  aObject::destroy();
}

int32_t startSmackerMovie(const char* file, uint32_t, aObject* window, int exclusive) {
  int32_t status = 0;
  std::unique_ptr<MovieDecoder> movie =
      file != nullptr ? MovieDecoder::openFile(file, true, &status) : nullptr;
  if (movie == nullptr)
    return smackerNoMovie;
  aSmackerWindow* player = nullptr;
  if (window == nullptr) {
    player = new aSmackerWindow;
    if (player == nullptr)
      return aObjectNoMemory;
    // Centres the movie: 320 by 200 on a 640 by 480 display gives left 160 and top 140. The last
    // two fields hold the size, matching the init call below.
    const RECT frame{(gWidth - movie->width()) / 2, (gHeight - movie->height()) / 2, movie->width(),
                     movie->height()};
    if (const int32_t error =
            player->aObject::init(frame.left, frame.top, frame.right, frame.bottom, "Movie Time");
        error != 0) {
      delete player;
      return error;
    }
  } else {
    player = dynamic_cast<aSmackerWindow*>(window);
    // A window of another class is refused with the same code as a failed allocation; the opened
    // movie is released on return.
    if (player == nullptr)
      return aObjectNoMemory;
  }
  smackWindowPointer = player;
  // The global pointer is already set during the start and is cleared again on failure. Only a
  // player created here is deleted; a window passed in stays with the caller.
  if (const int32_t error = player->startSmackerMovie(std::move(movie), exclusive); error != 0) {
    smackWindowPointer = nullptr;
    if (window == nullptr)
      delete player;
    return error;
  }
  if (exclusive != 0)
    smackerWindow = player;
  player->setDepth(movieDepth);
  if (screenWindow != nullptr)
    screenWindow->addChild(player);
  player->draw();
  return 0;
}
