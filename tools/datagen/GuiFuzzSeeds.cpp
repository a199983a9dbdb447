// Seeds of the GUI loaders' fuzz targets: pictures of the art package (as the port's GIF
// adapter and TGA loader get them) and generated fonts, from the data folder the caller has
// written to seeds/game.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "GifWriter.h"

namespace {

void put(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  makeFolder(folder);
  writeWholeFile(folder + "/" + name, bytes);
}

// An 8-bit colour-mapped TGA as the port reads it: header, 256-entry map, rows top to bottom.
std::vector<uint8_t> tga(int width, int height) {
  std::vector<uint8_t> out(18 + 768, 0);
  out[1] = 1;
  out[2] = 1;
  out[5] = 0;
  out[6] = 1; // 256 map entries
  out[7] = 24;
  out[12] = uint8_t(width);
  out[13] = uint8_t(width >> 8);
  out[14] = uint8_t(height);
  out[15] = uint8_t(height >> 8);
  out[16] = 8;
  out[17] = 32;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.push_back(uint8_t(10 + (x * 3 + y * 7) % 236));
  return out;
}

std::vector<uint8_t> gifOf(int width, int height, bool interlaced) {
  std::vector<uint8_t> pixels(size_t(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = uint8_t(10 + i % 200);
  return encodeGif(pixels, width, height, interlaced);
}

// A chat message as its fuzz target reads it: the sender id (little-endian), then the
// message: eight header bytes, the to-all flag, the text and its 0.
std::vector<uint8_t> chatMessage(uint32_t from, uint8_t toAll, const std::string& text) {
  std::vector<uint8_t> out;
  for (int i = 0; i < 4; ++i)
    out.push_back(uint8_t(from >> (8 * i)));
  out.insert(out.end(), 8, 0);
  out.push_back(toAll);
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  return out;
}

} // namespace

void writeGuiFuzzSeeds(const std::string& seeds) {
  const std::string game = seeds + "/game";
  put(seeds + "/TgaLoad", "small.tga", tga(7, 5));
  put(seeds + "/TgaLoad", "wide.tga", tga(40, 2));
  put(seeds + "/PortGif", "plain.gif", gifOf(13, 9, false));
  put(seeds + "/PortGif", "interlaced.gif", gifOf(16, 11, true));
  put(seeds + "/FontFile", "blkfnt.fnt", readWholeFile(game + "/data/fonts/blkfnt.fnt"));
  put(seeds + "/FontFile", "yelldrp.fnt", readWholeFile(game + "/data/fonts/yelldrp.fnt"));
  put(seeds + "/ChatMessage", "to_all.bin", chatMessage(0x0B, 1, "go left"));
  put(seeds + "/ChatMessage", "team.bin", chatMessage(0x0C, 0, "hold the bridge"));
  put(seeds + "/ChatMessage", "codes.bin", chatMessage(0x0D, 1, "50%fc1 %% off\x07"));
  put(seeds + "/ChatMessage", "long.bin", chatMessage(0x0F, 1, std::string(300, 'w')));
}
