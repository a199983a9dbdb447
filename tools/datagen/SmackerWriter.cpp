#include "SmackerWriter.h"

#include <algorithm>

namespace {

// Bits go out least significant first, as the format reads them.
class BitWriter {
public:
  void bit(uint32_t value) {
    if (used_ == 0)
      bytes_.push_back(0);
    if (value & 1)
      bytes_.back() |= static_cast<uint8_t>(1u << used_);
    used_ = (used_ + 1) & 7;
  }
  void bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
      bit(value >> i);
  }
  std::vector<uint8_t> take() { return bytes_; }

private:
  std::vector<uint8_t> bytes_;
  int used_ = 0;
};

void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

constexpr int colourBits = 4;     // 16 colours: a complete tree four levels deep
constexpr uint32_t fillBlock = 3; // block type: fill, run of one (run index 0)
constexpr uint32_t treeTableBytes = 256;
constexpr uint32_t soundPresent = 0x40000000u;
constexpr uint32_t sound16Bit = 0x20000000u;

// A complete byte tree of 2^depth leaves holding first, first + 1, ...: a node is a 1 bit
// followed by its two halves, a leaf a 0 bit and its 8-bit value.
void byteTree(BitWriter& out, int depth, uint32_t first) {
  if (depth == 0) {
    out.bit(0);
    out.bits(first, 8);
    return;
  }
  out.bit(1);
  byteTree(out, depth - 1, first);
  byteTree(out, depth - 1, first + (1u << (depth - 1)));
}

// The big tree over the same shape: each leaf is a 0 bit and the codes of its low byte (none:
// that tree has one value) and high byte (the path to the colour in the byte tree).
void bigTree(BitWriter& out, int depth, uint32_t first) {
  if (depth == 0) {
    out.bit(0);
    for (int level = colourBits - 1; level >= 0; --level)
      out.bit(first >> level);
    return;
  }
  out.bit(1);
  bigTree(out, depth - 1, first);
  bigTree(out, depth - 1, first + (1u << (depth - 1)));
}

std::vector<uint8_t> trees() {
  BitWriter out;
  out.bit(0); // no mono-block map tree
  out.bit(0); // no mono-block colour tree
  out.bit(0); // no full-block tree
  out.bit(1); // the block-type tree:
  out.bit(1); //   its low bytes: one value, the fill type
  byteTree(out, 0, fillBlock);
  out.bit(0);
  out.bit(1); //   its high bytes: the colours
  byteTree(out, colourBits, 0);
  out.bit(0);
  for (int i = 0; i < 3; ++i)
    out.bits(0xFFFF - i, 16); // escape values no block uses
  bigTree(out, colourBits, 0);
  out.bit(0);
  return out.take();
}

std::vector<uint8_t> frameBody(const SmackerFrame& frame, bool withSound) {
  std::vector<uint8_t> body;
  if (!frame.palette.empty()) {
    std::vector<uint8_t> chunk{0};
    chunk.insert(chunk.end(), frame.palette.begin(), frame.palette.begin() + 48);
    chunk.push_back(0x80 | (256 - 16 - 1)); // the other 240 entries stay
    while (chunk.size() % 4 != 0)
      chunk.push_back(0);
    chunk[0] = static_cast<uint8_t>(chunk.size() / 4);
    body.insert(body.end(), chunk.begin(), chunk.end());
  }
  if (withSound) {
    put32(body, static_cast<uint32_t>(4 + frame.sound.size() * 2));
    for (int16_t sample : frame.sound) {
      body.push_back(static_cast<uint8_t>(sample));
      body.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
    }
  }
  BitWriter video;
  for (uint8_t colour : frame.cells) {
    for (int level = colourBits - 1; level >= 0; --level)
      video.bit(colour >> level);
  }
  const std::vector<uint8_t> bits = video.take();
  body.insert(body.end(), bits.begin(), bits.end());
  while (body.size() % 4 != 0)
    body.push_back(0);
  return body;
}

} // namespace

std::vector<uint8_t> smackerMovie(int width, int height, int frameMs, int soundRate,
                                  const std::vector<SmackerFrame>& frames) {
  std::vector<std::vector<uint8_t>> bodies;
  const bool withSound = soundRate > 0;
  uint32_t largestSound = 0;
  for (const SmackerFrame& frame : frames) {
    bodies.push_back(frameBody(frame, withSound));
    if (withSound)
      largestSound = std::max(largestSound, static_cast<uint32_t>(4 + frame.sound.size() * 2));
  }
  const std::vector<uint8_t> treeBits = trees();

  std::vector<uint8_t> out{'S', 'M', 'K', '2'};
  put32(out, static_cast<uint32_t>(width));
  put32(out, static_cast<uint32_t>(height));
  put32(out, static_cast<uint32_t>(frames.size()));
  put32(out, static_cast<uint32_t>(frameMs));
  put32(out, 0); // flags
  put32(out, largestSound);
  for (int track = 1; track < 7; ++track)
    put32(out, 0);
  put32(out, static_cast<uint32_t>(treeBits.size()));
  for (int tree = 0; tree < 4; ++tree)
    put32(out, treeTableBytes);
  put32(out, withSound ? soundPresent | sound16Bit | static_cast<uint32_t>(soundRate) : 0u);
  for (int track = 1; track < 7; ++track)
    put32(out, 0);
  put32(out, 0);
  for (size_t i = 0; i < frames.size(); ++i)
    put32(out, static_cast<uint32_t>(bodies[i].size()) | (i == 0 ? 1u : 0u));
  for (const SmackerFrame& frame : frames)
    out.push_back(static_cast<uint8_t>((frame.palette.empty() ? 0 : 1) |
                                       (withSound ? 2 : 0))); // palette, track 0
  out.insert(out.end(), treeBits.begin(), treeBits.end());
  for (const std::vector<uint8_t>& body : bodies)
    out.insert(out.end(), body.begin(), body.end());
  return out;
}
