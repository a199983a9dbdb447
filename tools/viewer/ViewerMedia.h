#pragma once
// What the viewer plays besides its test card: a movie (--movie FILE [--window]) and the
// sample sounds (--sounds), driven from the keyboard.

#include <cstdint>

#include "platform/Input.h"

// Starts the movie: an ".avi" in the full-screen movie window, any other in the exclusive
// Smacker window, or with `inWindow` in a Smacker window over the test card. False (with a
// message) when it cannot be played.
bool startViewerMovie(const char* file, bool inWindow);
// The movie has ended (the viewer then quits).
bool viewerMovieOver();
void stopViewerMovie();

// Installs the sound renderer and loads data/sound's samples; false when there is no sound.
bool startViewerSounds();
// Keys 1-4 play the click, the explosion, the hum (looped) and the music stream (press again
// to stop the last two); Up and Down change the volume, Left and Right the pan. True when the
// key was one of these.
bool viewerSoundKey(const InputMessage& message);
void stopViewerSounds();
