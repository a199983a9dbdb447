/*
 * Plays a movie in a window of its own, one decoded frame at a time. startIndeoMovie builds the
 * window, has init open and start the decoder, and hangs it under screenWindow; from then on
 * display passes drive it through doAdvance, and movieFrame hands out the picture. The end is only
 * signalled through movieOver; destroy releases the decoder.
 */
#include "sound/renderer/aIndeoWindow.h"

#include <algorithm>

aIndeoWindow* indeoWindowPointer = nullptr;

namespace {

constexpr int32_t screenColumns = 640;
constexpr int32_t screenRows = 480;
constexpr int32_t movieDepth = 100;

} // namespace

aIndeoWindow::aIndeoWindow() {
  movieOver = 0;
  // The movie's colours, not the game palette's; the screen starts black.
  resetDisplay(gWidth, gHeight, 16);
}

aIndeoWindow::~aIndeoWindow() { destroy(); }

int32_t aIndeoWindow::init(const char* path, const RECT*, const POINT* where, int) {
  stream = path != nullptr ? MovieDecoder::openFile(path, true) : nullptr;
  if (stream == nullptr)
    return -1;
  // 640 columns, the rows that keep the movie's shape (at most the screen's), centred.
  const int64_t rows = static_cast<int64_t>(screenColumns) * stream->height() / stream->width();
  // A 320 x 200 movie gets 640 * 200 / 320 = 400 rows and starts at row 40; a 320 x 480 one would
  // need 960 and is cut to 480, which squeezes its shape.
  const int32_t height = static_cast<int32_t>(std::clamp<int64_t>(rows, 1, screenRows));
  const int32_t top = (screenRows - height) / 2;
  m_videoSrcRect = RECT{0, top, screenColumns, top + height};
  const int32_t x = where != nullptr ? where->x : 0;
  const int32_t y = where != nullptr ? where->y : 0;
  const int32_t result = aObject::init(x, y, screenColumns, screenRows);
  stream->start();
  return result;
}

void aIndeoWindow::display() {
  // A hidden window goes on playing while slideStep is not 0.
  if (showingFlag == 0 || (hiddenFlag != 0 && slideStep == 0) || stream == nullptr)
    return;
  if (stream->frameDue())
    doAdvance();
}

int32_t aIndeoWindow::doAdvance() {
  // A frame that fails to decode ends the movie just as the last frame does.
  if (stream == nullptr || !stream->decode()) {
    movieOver = -1;
    return 0;
  }
  frameShown = true;
  if (stream->lastFrame()) {
    movieOver = -1;
    return 0;
  }
  return -1;
}

bool aIndeoWindow::movieFrame(MovieFrame* frame) {
  if (stream == nullptr || !frameShown)
    return false;
  const int32_t width = m_videoSrcRect.right - m_videoSrcRect.left;
  const int32_t height = m_videoSrcRect.bottom - m_videoSrcRect.top;
  int32_t pitch = 0;
  const uint8_t* rgb = stream->rgb(width, height, &pitch);
  if (rgb == nullptr)
    return false;
  // The display centres it on a black screen: a 352-row frame lands at row 64.
  *frame = MovieFrame{rgb, pitch, width, height, RgbFrameFormat::Rgb24};
  return true;
}

void aIndeoWindow::destroy() {
  stream.reset();
  frameShown = false;
  // Cleared only while it still points here, so tearing down an older window leaves a newer one
  // registered.
  if (indeoWindowPointer == this)
    indeoWindowPointer = nullptr;
  // Leaves screenWindow too.
  aObject::destroy();
}

int32_t startIndeoMovie(const char* path, uint32_t, aObject*, int setVideoWindow, int last) {
  auto* window = new aIndeoWindow;
  if (window == nullptr)
    return 3;
  const RECT whole{0, 0, screenColumns - 1, screenRows - 1};
  if (window->init(path, &whole, nullptr, last) != 0) {
    delete window;
    // The constructor has already switched the display to 16, so a failed start has to switch it
    // again.
    resetDisplay(gWidth, gHeight, 8);
    return -1;
  }
  indeoWindowPointer = window;
  if (setVideoWindow != 0)
    indeoWindow = window;
  window->setDepth(movieDepth);
  if (screenWindow != nullptr)
    screenWindow->addChild(window);
  window->draw();
  return 0;
}

int32_t VideoManagerInit() { return 0; }

void VideoManagerShutDown() {}
