#pragma once
// The full-screen story movie (AVI): the display goes to movie mode and shows only this
// window's frames, scaled to the screen's 640 columns with the movie's shape kept and centred
// (a 640 x 352 movie lies between black bars from line 64). Each display pass shows the next
// frame once its time has come; after the last, movieOver is set and the screen update ends,
// destroys and deletes the window. Its sound plays on a push voice of the mixer. It plays
// alike in a window and full screen. Main thread only.

#include <cstdint>
#include <memory>

#include "gui/aMovieWindow.h"
#include "platform/MovieDecoder.h"
#include "platform/Rect.h"

class aIndeoWindow : public aMovieWindow {
public:
  aIndeoWindow();
  ~aIndeoWindow() override;
  using aObject::init;

  // Opens the movie at `path` and starts it; 0, or -1 when it cannot be opened (the window is
  // then of no use). The rectangle is not used; `where` null means (0, 0).
  int32_t init(const char* path, const RECT* rect, const POINT* where, int);
  // Shows the next frame when due: -1 while frames come, 0 once the last has been shown.
  int32_t doAdvance();

  void destroy() override;
  int32_t resize(int32_t, int32_t) override { return 0; }
  aObject* findObject(int32_t, int32_t) override { return nullptr; }
  void display() override;
  virtual void endIndeoMovie() {}

  bool movieFrame(MovieFrame* frame) override;
  void endMovie() override { endIndeoMovie(); }

  MovieDecoder* movie() const { return stream.get(); }
  // Where the frames go on the 640 x 480 screen.
  const RECT& videoRect() const { return m_videoSrcRect; }

private:
  std::unique_ptr<MovieDecoder> stream;
  RECT m_videoSrcRect{0, 0, 0, 0};
  bool frameShown = false;
};

// The last movie window made.
extern aIndeoWindow* indeoWindowPointer;

// Plays `path` full screen in a new aIndeoWindow: 0; 3 when the window cannot be allocated;
// -1 when the movie cannot be opened (no window is left, so the caller can fall back to the
// Smacker movie). setVideoWindow makes it the screen update's AVI window. flags, parent and
// the last argument are not used.
int32_t startIndeoMovie(const char* path, uint32_t flags, aObject* parent, int setVideoWindow, int);

// The movie libraries are part of the program: nothing to load or unload.
int32_t VideoManagerInit();
void VideoManagerShutDown();
