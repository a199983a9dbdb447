#pragma once
// A Smacker movie playing in a screen rectangle: one frame per display pass once the movie's
// timing says the next is due; movieOver is set when the last frame has been shown. Two ways
// of playing:
//  - through an off-screen 8-bit buffer whose colours are remapped to the nearest of the game
//    palette, copied onto the window each pass (cut-scenes inside screens, radio faces);
//  - direct (the exclusive movie of aSystem::startSmackerMovie): the display goes to movie
//    mode and shows the movie's own frames in RGB, in a window as in full screen.
// The movie window never takes the mouse. Main thread only.

#include <cstdint>
#include <memory>

#include "gui/aMovieWindow.h"
#include "platform/MovieDecoder.h"

// startSmackerMovie: the off-screen buffer could not be had.
inline constexpr int32_t smackerNoBuffer = static_cast<int32_t>(0xD4D40000u);
// aSystem::startSmackerMovie: the movie file could not be opened.
inline constexpr int32_t smackerNoMovie = static_cast<int32_t>(0xDDDDD002u);
// The code of the log line of a movie too big for its window (the movie ends).
inline constexpr uint32_t smackerTooBig = 0xD4D40001u;

class aSmackerWindow : public aMovieWindow {
public:
  aSmackerWindow() = default;
  using aObject::init;
  ~aSmackerWindow() override;

  // At (rect left + origin x, rect top + origin y), rect right and bottom taken as width and
  // height; origin may be null.
  int32_t init(const RECT* rect, const POINT* origin);
  // Takes the opened movie and starts it; 0, or smackerNoBuffer.
  int32_t startSmackerMovie(std::unique_ptr<MovieDecoder> opened, int direct);
  // Shows the next frame when due; 0 once the last frame has been shown, else 1.
  int32_t doAdvance();

  virtual void endSmackerMovie();
  void destroy() override;
  int32_t resize(int32_t, int32_t) override { return 0; }
  void draw() override;
  aObject* findObject(int32_t, int32_t) override { return nullptr; }
  void display() override;
  // Rebuilds the colour remap when the movie has a new palette (off-screen play only).
  void checkSmackerPalette() override;

  bool movieFrame(MovieFrame* frame) override;
  void endMovie() override { endSmackerMovie(); }

  MovieDecoder* movie() const { return movieRecord.get(); }
  const uint8_t* remapTable() const { return remap; }
  const _pane* buffer() const { return movieBuffer; }
  bool direct() const { return directMode != 0; }

private:
  void wipeTarget();
  void freeBuffer();
  void remapFrame();

  std::unique_ptr<MovieDecoder> movieRecord;
  int32_t clearPending = 1;
  _pane* movieBuffer = nullptr;
  int32_t directMode = 0;
  int32_t surfaceType = 0;
  bool frameShown = false;
  uint8_t remap[256] = {};
};

// Opens `file` (through the path resolver, with its sound) and plays it in `window` (an
// aSmackerWindow), or in a new window of the movie's size centred on the display, titled
// "Movie Time". `exclusive` plays it direct and makes it the exclusive movie (smackerWindow),
// which stops the game's per-frame work until it ends. 0, smackerNoMovie, aObjectNoMemory, or
// the window's error. `flags` is not used.
int32_t startSmackerMovie(const char* file, uint32_t flags, aObject* window, int exclusive);

// The nearest colour of `palette` (256 entries of 8-bit red, green, blue) for each entry of
// `movie`.
void buildColourRemap(const uint8_t* movie, const uint8_t* palette, uint8_t* table);
