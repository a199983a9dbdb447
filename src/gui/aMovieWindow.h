#pragma once
// What the screen update needs of a movie window, whichever kind it is (the Smacker window
// here, the full-screen AVI window of the sound layer): the current frame in RGB for the
// display's movie mode, and the end of its movie. Installed as screenHooks.movieFrame and
// screenHooks.endMovie by start-up (installMovieWindowHooks).

#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"

class aMovieWindow : public aObject {
public:
  // The frame to show in RGB; false when the window has none (or is composed into the 8-bit
  // frame instead).
  virtual bool movieFrame(MovieFrame* frame) = 0;
  // Ends the movie (the Smacker window's endSmackerMovie, the AVI window's endIndeoMovie).
  virtual void endMovie() = 0;
};

// The hooks: nothing for an object that is no movie window.
bool movieWindowFrame(aObject* window, MovieFrame* frame);
void movieWindowEnd(aObject* window);
void installMovieWindowHooks();
