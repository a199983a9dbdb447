// Seeds for the core loaders' fuzz targets, taken from the generated data folder (which the
// caller has written to seeds/game) plus a few small hand-made streams.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "core/Lzw.h"
#include "core/PacketFile.h"

namespace {

void copyInto(const std::string& target, const std::string& from, const std::string& name) {
  makeFolder(target);
  writeWholeFile(target + "/" + name, readWholeFile(from));
}

std::vector<uint8_t> compressed(const std::vector<uint8_t>& source) {
  std::vector<uint8_t> out(LZCompressBound(source.size()));
  int32_t length = LZCompress(out.data(), out.size(), source.data(), source.size());
  if (length < 0)
    generatorFailed("cannot compress a seed", length);
  out.resize(static_cast<size_t>(length));
  return out;
}

// A packet file whose packets are a packet file, a settings file (packed), an empty packet and
// a few raw bytes: the nesting the readers must handle.
void writeNestedPacketFile(const std::string& name, const std::string& game) {
  std::vector<uint8_t> inner = readWholeFile(game + "/data/art/art.pak");
  std::vector<uint8_t> settings = readWholeFile(game + "/prefs.cfg");
  const uint8_t raw[] = {1, 2, 3};
  PacketFile file;
  int32_t result = file.create(name.c_str());
  if (result != 0 || file.reserve(4) != 0)
    generatorFailed("cannot create " + name, result);
  if (file.writePacket(0, inner.data(), static_cast<int32_t>(inner.size()), packetRaw) == 0 ||
      file.writePacket(1, settings.data(), static_cast<int32_t>(settings.size()), packetLzw) == 0 ||
      file.writePacket(3, raw, 3, packetRaw) == 0)
    generatorFailed("cannot write " + name, 0);
  file.close();
}

} // namespace

void writeCoreFuzzSeeds(const std::string& seeds) {
  const std::string game = seeds + "/game";

  std::string lzw = seeds + "/Lzw";
  makeFolder(lzw);
  DataRandom random(7);
  const std::string sentence = "abcabcabcabc the quick brown fox";
  std::vector<uint8_t> text(sentence.begin(), sentence.end());
  std::vector<uint8_t> picture(5000), noise(3000);
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<uint8_t>(i / 40 + (i % 7 == 0 ? random.below(4) : 0));
  for (uint8_t& byte : noise)
    byte = static_cast<uint8_t>(random.next());
  writeWholeFile(lzw + "/text", compressed(text));
  writeWholeFile(lzw + "/picture", compressed(picture));
  writeWholeFile(lzw + "/noise", compressed(noise));
  writeWholeFile(lzw + "/empty", compressed({}));

  for (size_t i = 0; i < std::size(fastFileArchives); ++i) {
    std::string spelled = fastFileArchives[i];
    std::string name = spelled.substr(spelled.find_last_of('\\') + 1);
    copyInto(seeds + "/FastFile", game + "/data/" + name, name);
  }

  copyInto(seeds + "/PacketFile", game + "/data/art/art.pak", "art.pak");
  writeNestedPacketFile(seeds + "/PacketFile/nested.pak", game);

  copyInto(seeds + "/VarEzaFile", game + "/system.cfg", "system.cfg");
  copyInto(seeds + "/VarEzaFile", game + "/prefs.cfg", "prefs.cfg");
}
