/*
 * Builds sprite fixtures in memory: run-length shape tables as bytes, and walking machine types as
 * Ovt text. Both builders append to a growing buffer, and the shape builder then goes back to fill
 * in offsets once it knows where a shape starts. The type builder writes its blocks in a fixed
 * order and takes per-gesture values from the knobs' maps before the shared defaults.
 */
#include "render/SpriteTestSupport.h"

namespace spritetest {

namespace {

// Stores the value low byte first, so 260 becomes 4, 1, 0, 0. It overwrites bytes that exist
// already, so the table must have been sized beforehand.
void putWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

// The table is 8 bytes of header, 8 bytes of directory per frame, then the shapes, each with a
// 24-byte header and 3 bytes per row. With two frames of height 2 the shapes start at 24 and 54.
// The second directory word stays 0.
std::vector<uint8_t> blockShapes(int32_t frames, int32_t w, int32_t h, int32_t hotX, int32_t hotY,
                                 uint8_t firstColour) {
  std::vector<uint8_t> table(8 + 8 * static_cast<size_t>(frames), 0);
  table[0] = '1';
  table[1] = '.';
  table[2] = '1';
  table[3] = '0';
  putWord(table, 4, static_cast<uint32_t>(frames));
  for (int32_t f = 0; f < frames; ++f) {
    // The offset is taken before the resize, when the table's end is still the place where this
    // shape begins.
    putWord(table, 8 + 8 * static_cast<size_t>(f), static_cast<uint32_t>(table.size()));
    const size_t header = table.size();
    table.resize(header + 24, 0);
    putWord(table, header, static_cast<uint32_t>((w - 1) << 16 | (h - 1)));
    putWord(table, header + 4, static_cast<uint32_t>(hotX << 16 | hotY));
    // The four extents count from the hot spot: width 10 with hotX 3 runs from -3 to 6. Negative
    // values are stored in two's complement.
    putWord(table, header + 8, static_cast<uint32_t>(-hotX));
    putWord(table, header + 12, static_cast<uint32_t>(-hotY));
    putWord(table, header + 16, static_cast<uint32_t>(w - 1 - hotX));
    putWord(table, header + 20, static_cast<uint32_t>(h - 1 - hotY));
    for (int32_t y = 0; y < h; ++y) {
      // A row is one run: twice the width, the colour, and 0 to end the line. The run byte limits
      // w to 127.
      table.push_back(static_cast<uint8_t>(2 * w));
      table.push_back(static_cast<uint8_t>(firstColour + f));
      table.push_back(0);
    }
  }
  return table;
}

} // namespace spritetest

namespace spritetest {

std::vector<uint8_t> walkerTypeText(const WalkerTypeKnobs& k) {
  std::string t = "[Main Info]\r\nst Name=\"fixture\"\r\n";
  for (const char* key :
       {"legFileNumber", "torsoFileNumber", "rightArmFileNumber", "leftArmFileNumber"})
    t += std::string("ul ") + key + "=" + std::to_string(k.fileNumber) + "\r\n";
  t += "[Parts]\r\nuc NumParts=" + std::to_string(k.numParts) + "\r\n";
  // The extra special lines must come last here, because the next header ends the SpecialInfo
  // block.
  t += "[SpecialInfo]\r\nf fb_d_xlat=0.0\r\nul jumpAirborne=2\r\nul jumpHold=5\r\n"
       "f jumpStartLandTime=0.25\r\nf jumpMaxDistance=400.0\r\nf jumpGravity=9.8\r\n"
       "f jumpStartVel=60.0\r\nul r_fb_w_fb_frame=1\r\nul r_ff_w_ff_frame=2\r\n"
       "ul s_fb_w_fb_frame=3\r\nul s_ff_w_ff_frame=4\r\nul walk_to_w_r_frame=4\r\n"
       "ul run_to_r_w_frame=4\r\nl walk_to_w_s_frame=4\r\nl s_w_to_walk_frame=2\r\n"
       "l standToGunPose=1\r\nl walkToGunPose=1\r\nl runToGunPose=1\r\n" +
       k.special;
  t += "[Gestures]\r\nuc NumGestures=" + std::to_string(k.gestures) + "\r\n";
  for (int32_t g = 0; g < k.gestures; ++g) {
    const auto frames = k.framesOf.count(g) != 0 ? k.framesOf.at(g) : k.frames;
    float rate = k.rateOf.count(g) != 0 ? k.rateOf.at(g) : k.rate;
    // Just the shared rate is negated; a rate given for gesture 9 or 10 in rateOf is written with
    // the sign it has.
    if (k.rateOf.count(g) == 0 && (g == 9 || g == 10))
      rate = -rate;
    const int32_t symmetrical = k.symmetrical.count(g) != 0 ? k.symmetrical.at(g) : 1;
    const int32_t reverse = k.reverseOf.count(g) != 0 ? k.reverseOf.at(g) : g == 1 ? 0 : 255;
    std::string block = "[Gestures" + std::to_string(g) + "]\r\n";
    const std::pair<std::string, std::string> keys[] = {
        {"State", "uc State=0"},
        {"NumFrames", "ul NumFrames=" + std::to_string(frames)},
        {"FrameRate", "f FrameRate=" + std::to_string(rate)},
        {"BasePacketNumber", "ul BasePacketNumber=0"},
        {"NumRotations", "uc[" + std::to_string(k.numParts) + "] NumRotations=" + k.rotations},
        {"Symmetrical", "uc Symmetrical=" + std::to_string(symmetrical)},
        {"ArmSymmetrical", k.armSymmetricalKey ? "uc ArmSymmetrical=1" : ""},
        {"ForwardResult", "uc ForwardResult=0"},
        {"ReverseResult", "uc ReverseResult=" + std::to_string(reverse)},
        {"StartVelocity", "f StartVelocity=" + std::to_string(g == 4 ? 2.0f : 1.0f)},
        {"EndVelocity", "f EndVelocity=" + std::to_string(g == 4 ? 4.0f : 1.0f)},
    };
    // An empty line leaves its key out, and dropKey is compared with the name in the first column,
    // for gesture 0 alone.
    for (const auto& [name, line] : keys)
      if (!line.empty() && !(g == 0 && name == k.dropKey))
        block += line + "\r\n";
    t += block;
  }
  t += k.extraBlocks;
  return ovtText(t);
}

} // namespace spritetest
