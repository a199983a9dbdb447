#pragma once
// Sprite files built inside a test: packet files of Ovt type texts, nested shape packets and
// run-length shape tables of numbered blocks, in a temporary sprite folder.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "render/RenderFolders.h"
#include "support/TestFiles.h"

namespace spritetest {

using PacketMap = std::map<int32_t, std::vector<uint8_t>>;

inline std::vector<uint8_t> bytesOf(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// An Ovt text of the given lines between the header and the end line.
inline std::vector<uint8_t> ovtText(const std::string& lines) {
  return bytesOf("VAReza\r\n" + lines + "OVTend\r\n");
}

// A packet file of `count` packets, the given ones raw, as bytes (written through a file).
inline std::vector<uint8_t> packetFileBytes(const testsupport::TempFolder& folder, int32_t count,
                                            const PacketMap& packets) {
  const std::string path = (folder.path / "scratch.pak").string();
  PacketFile file;
  if (file.create(path.c_str()) != 0 || file.reserve(count) != 0)
    return {};
  for (const auto& [index, bytes] : packets)
    if (!bytes.empty())
      file.writePacket(index, bytes.data(), static_cast<int32_t>(bytes.size()), packetRaw);
  file.close();
  const std::string text = testsupport::readFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

inline void writePacketFile(const testsupport::TempFolder& folder, const std::string& name,
                            int32_t count, const PacketMap& packets) {
  folder.write(name, packetFileBytes(folder, count, packets));
}

// A "1.10" shape table of `frames` shapes, each a filled w x h block of colour
// `firstColour + frame` with its hot spot at (hotX, hotY) inside it.
std::vector<uint8_t> blockShapes(int32_t frames, int32_t w, int32_t h, int32_t hotX, int32_t hotY,
                                 uint8_t firstColour);

// Points the sprite folders at the temporary folder while it lives.
struct SpriteFolderScope {
  explicit SpriteFolderScope(const testsupport::TempFolder& folder)
      : savedSprite(spriteFolder), savedCd(cdSpriteFolder) {
    spriteFolder = folder.path.string() + "/";
    cdSpriteFolder = spriteFolder;
  }
  ~SpriteFolderScope() {
    spriteFolder = savedSprite;
    cdSpriteFolder = savedCd;
  }
  std::string savedSprite, savedCd;
};

} // namespace spritetest

namespace spritetest {

// A walking machine's type packet for tests: every gesture `frames` frames at `rate` frames a
// second, gesture 1 playing backward into 0, 9 and 10 backward; the knobs change the rest.
struct WalkerTypeKnobs {
  int32_t gestures = 28;
  int32_t frames = 8;
  float rate = 10.0f;
  std::map<int32_t, int32_t> framesOf;    // per gesture
  std::map<int32_t, float> rateOf;        // per gesture
  std::map<int32_t, int32_t> symmetrical; // per gesture, 1 when not given
  std::map<int32_t, int32_t> reverseOf;   // ReverseResult per gesture (0 for 1, else 255)
  int32_t numParts = 4;
  std::string rotations = "15,31,31,31";
  int32_t fileNumber = 0;
  std::string special;     // extra SpecialInfo lines
  std::string extraBlocks; // further blocks (a TransitionTable, Bounds)
  bool armSymmetricalKey = true;
  std::string dropKey; // a key left out of gesture 0
};
std::vector<uint8_t> walkerTypeText(const WalkerTypeKnobs& knobs);

} // namespace spritetest
