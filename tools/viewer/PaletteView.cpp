// The palette test card, with a movie or the sample sounds when asked.

#include <cstdio>

#include "ViewerMedia.h"
#include "ViewerScreen.h"
#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"
#include "platform/Clock.h"
#include "render/Palette.h"

namespace {

// Sixteen columns of 40 by sixteen rows of 30 make a card of 640 by 480, one cell for each of the
// 256 palette entries.
constexpr int32_t cellWidth = 40;
constexpr int32_t cellHeight = 30;
constexpr int32_t framesBetweenFades = 240;

void paintTestCard(aObject* card) {
  for (int32_t entry = 0; entry < 256; ++entry) {
    const int32_t x = (entry % 16) * cellWidth;
    const int32_t y = (entry / 16) * cellHeight;
    // The box ends 2 short of the cell's far edges, which keeps neighbouring colours apart. Entry
    // 255 lands at 600, 450.
    card->FillBox(int16_t(x), int16_t(y), int16_t(x + cellWidth - 2), int16_t(y + cellHeight - 2),
                  uint8_t(entry));
  }
}

} // namespace

int runPaletteView(const PaletteViewOptions& options) {
  if (!openViewerScreen("Ironvale screen viewer"))
    return 1;
  paintTestCard(viewerCanvas());
  if (options.sounds && !startViewerSounds())
    std::fprintf(stderr, "viewer: the sample sounds are missing\n");
  // A movie that fails to start sets quit before the loop, so no frame is shown but the cleanup
  // below still runs.
  bool quit = options.movie != nullptr && !startViewerMovie(options.movie, options.movieInWindow);
  const int64_t lastFrame = viewerExitAfterFrames();
  for (int64_t frame = 1; !quit; ++frame) {
    InputMessage message;
    // With sounds on, viewerSoundKey gets each message first, and one it uses is not tested as a
    // quit message.
    while (!quit && inputNextMessage(&message))
      quit = !(options.sounds && viewerSoundKey(message)) && viewerQuitMessage(message);
    if (options.movie == nullptr && frame % framesBetweenFades == 0)
      gamePalette->activate(); // a whole palette: faded out, then set again
    UpdateDisplay(0, 0, 0, 0, 0);
    if (options.movie != nullptr && viewerMovieOver())
      break;
    // A negative lastFrame means no limit.
    if (lastFrame >= 0 && frame >= lastFrame)
      break;
    clockSleep(16);
  }
  stopViewerMovie();
  if (options.sounds)
    stopViewerSounds();
  closeViewerScreen();
  return 0;
}
