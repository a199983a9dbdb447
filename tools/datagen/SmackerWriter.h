#pragma once
// A minimal Smacker ("SMK2") writer for the sample movie: nothing here can encode one, so the
// generator writes its own. Every block is a one-colour fill of a 4 x 4 cell, coded through a
// block-type tree of the 16 colours it uses (the other three trees are left out); palettes
// change from frame to frame; sound is one track of uncompressed 16-bit mono.

#include <cstdint>
#include <vector>

struct SmackerFrame {
  std::vector<uint8_t> cells;   // (width / 4) x (height / 4) colour indices, 0 to 15
  std::vector<uint8_t> palette; // 16 entries of 6-bit red, green, blue, or empty: unchanged
  std::vector<int16_t> sound;   // the frame's samples
};

// width and height multiples of 4; frames shown every `frameMs` milliseconds; a `soundRate` of
// 0 leaves the sound track out.
std::vector<uint8_t> smackerMovie(int width, int height, int frameMs, int soundRate,
                                  const std::vector<SmackerFrame>& frames);
