/*
 * Lets the screen update reach a movie window through plain function hooks; dynamic_cast turns
 * other objects, and null, into no action.
 */
#include "gui/aMovieWindow.h"

bool movieWindowFrame(aObject* window, MovieFrame* frame) {
  auto* movie = dynamic_cast<aMovieWindow*>(window);
  return movie != nullptr && movie->movieFrame(frame);
}

void movieWindowEnd(aObject* window) {
  if (auto* movie = dynamic_cast<aMovieWindow*>(window))
    movie->endMovie();
}

void installMovieWindowHooks() {
  screenHooks.movieFrame = movieWindowFrame;
  screenHooks.endMovie = movieWindowEnd;
}
