#pragma once
// A radio message's face movie in the tactical map panel's video window: made with the message
// when the panel shows its map view, started when the message begins to play.

#include <cstdint>

class TacticalMap;
class VornRider;
struct RadioData;

// The tactical map panel when it shows its map view, unhidden (and, with `showing`, is on
// screen); else null.
TacticalMap* radioMapView(bool showing);
// Opens the movie window and moviePath + video + letter + ".smk" into the message when the
// pilot sits in a walking machine and the map view is on screen with its video window.
void openRadioMovie(RadioData* message, VornRider* pilot, const char* video, char letter);
// Starts the message's movie in its window over the map view: depth 90, on screenWindow.
void startRadioMovie(RadioData* message);
// Ends and deletes the movie window and the movie.
void closeRadioMovie(RadioData* message);
