#pragma once
// Speech-like lines without a speech engine: syllables of a voiced buzz through three vowel
// formants, led by hissed or stopped consonants, under a falling pitch. The same line seed
// gives the same syllables for every speaker, so that each line sounds like itself in every
// voice.

#include <cstdint>
#include <vector>

struct SpeakerVoice {
  double pitch;        // Hz at the start of a line
  double formantScale; // 1 for a low voice, more for a higher one
  double pace;         // 1 normal; more speaks faster
};

// One line as a signal of about -1 to 1 at `rate` samples a second.
std::vector<double> speakLine(uint32_t lineSeed, const SpeakerVoice& voice, int rate);

// The signal as a radio hands it on: a narrow band around the voice, clipped hard, with a
// little hiss.
void radioBand(std::vector<double>& signal, int rate, uint32_t hissSeed);
