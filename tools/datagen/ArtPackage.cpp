// data\art\art.pak: the art package, one GIF picture per packet. Packet 0 is a backdrop;
// 18 to 25 are the title bar's buttons (up and down faces), 41 its resize handle; the rest
// are procedural panels. Pictures are drawn in palette indices 10 to 245, the range the
// game palette owns.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "GifWriter.h"
#include "core/PacketFile.h"

namespace {

constexpr int artPacketCount = 48;

struct Picture {
  int width;
  int height;
  std::vector<uint8_t> pixels;
};

Picture backdrop() {
  Picture p{160, 120, {}};
  p.pixels.resize(160 * 120);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.pixels[y * p.width + x] = static_cast<uint8_t>(16 + ((x / 8 + y / 8) % 2) * 8 + y / 20);
  return p;
}

// A bevelled button face: light top-left edges when up, dark when pressed.
Picture buttonFace(int size, bool down, int glyph) {
  Picture p{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size, 40)};
  uint8_t light = down ? 30 : 60, dark = down ? 60 : 30;
  for (int i = 0; i < size; ++i) {
    p.pixels[i] = p.pixels[i * size] = light;
    p.pixels[(size - 1) * size + i] = p.pixels[i * size + size - 1] = dark;
  }
  // A small glyph per button kind so they are told apart.
  for (int i = 4; i < size - 4; ++i) {
    int at = glyph % 3 == 0   ? i * size + i
             : glyph % 3 == 1 ? (size / 2) * size + i
                              : i * size + size / 2;
    p.pixels[at] = static_cast<uint8_t>(200 + glyph);
  }
  return p;
}

Picture panel(int index, DataRandom& random) {
  int width = 24 + static_cast<int>(random.below(40)),
      height = 16 + static_cast<int>(random.below(32));
  Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.pixels[y * width + x] = static_cast<uint8_t>(10 + (index * 5 + x + y) % 236);
  return p;
}

} // namespace

void writeArtPackage(const std::string& folder) {
  makeFolder(folder + "/data/art");
  std::string name = folder + "/data/art/art.pak";
  PacketFile file;
  int32_t result = file.create(name.c_str());
  if (result != 0 || file.reserve(artPacketCount) != 0)
    generatorFailed("cannot create " + name, result);

  DataRandom random(0x417274);
  for (int index = 0; index < artPacketCount; ++index) {
    Picture picture = index == 0                     ? backdrop()
                      : (index >= 18 && index <= 25) ? buttonFace(16, index % 2 == 1, index / 2 - 9)
                      : index == 41                  ? buttonFace(12, false, 3)
                                                     : panel(index, random);
    std::vector<uint8_t> gif =
        encodeGif(picture.pixels, picture.width, picture.height, index % 5 == 4);
    // Packet 0 is always packed and packet 1 always raw, the others packed when that is
    // smaller, so every storage kind is read whenever the package is.
    int32_t type = index == 0 ? packetLzw : index == 1 ? packetRaw : packetEmpty;
    if (file.writePacket(index, gif.data(), static_cast<int32_t>(gif.size()), type) == 0)
      generatorFailed("cannot write art packet " + std::to_string(index), 0);
  }
  file.close();
}
