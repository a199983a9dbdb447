/*
 * Builds palette files in memory and puts them on disk for the palette loader to read. The free
 * functions make the byte images, and PaletteFolder gathers them in a map by file name. A test
 * changes the map or the settings text, calls write(), and then loads; a change made after write()
 * has no effect until the next write(). While a PaletteFolder lives, the global paletteFolder
 * points at its directory, and its destructor puts the old value back.
 */
#pragma once
// A small palette set written into a fresh temporary folder, which becomes the palette folder
// for the test: 2 haze levels, 3 depth tables of 2 entries, 2 paint schemes, one colour range.
// Every 256-byte table is filled with its own table number, so a test can tell which table it
// was handed. Tests change the files (or the settings text) before writing them.

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "render/Palette.h"

// The header is two 16-bit numbers, low byte first: 256 becomes 00 01 and -1 becomes FF FF. The
// count and the number of triplets are separate, so a test can write a header that does not match
// its data. The seed shifts the colour bytes, which stay within 0 to 63, so that files differ.
inline std::vector<uint8_t> palFile(int first, int count, int triplets, uint8_t seed = 0) {
  std::vector<uint8_t> out = {uint8_t(first & 0xFF), uint8_t((first >> 8) & 0xFF),
                              uint8_t(count & 0xFF), uint8_t((count >> 8) & 0xFF)};
  for (int i = 0; i < triplets * 3; ++i)
    out.push_back(uint8_t((i + seed) % 64));
  return out;
}

// The number is cut to one byte, so tables can be told apart only up to 256 of them; table 256 is
// filled with 0 again.
inline std::vector<uint8_t> numberedTables(int count) {
  std::vector<uint8_t> out;
  for (int t = 0; t < count; ++t)
    out.insert(out.end(), 256, uint8_t(t));
  return out;
}

// Each depth takes 4 bytes, low byte first, so 10 becomes 0A 00 00 00. The cast to unsigned keeps
// the shift well defined for negative depths.
inline std::vector<uint8_t> depthFile(const std::vector<int32_t>& depths) {
  std::vector<uint8_t> out;
  for (int32_t d : depths)
    for (int i = 0; i < 4; ++i)
      out.push_back(uint8_t(uint32_t(d) >> (8 * i)));
  return out;
}

// Tests find the places to edit by exact text, so a respelled line here makes editSettings fail in
// the tests that look for it. The counts must also agree with the files that PaletteFolder makes.
inline std::string paletteSettings() {
  return "VAReza\n"
         "[Palette]\n"
         "l HazeShift=3\n"
         "l NumBitmapHazeLevels=2\n"
         "l NumDepthHazeEntriesShift=1\n"
         "l NumDepthAtHazeLevelTables=3\n"
         "l AltitudeShift=4\n"
         "st PaletteFileName=\"game\"\n"
         "st BWPaletteFileName=\"bw\"\n"
         "st ExPaletteFileName=\"extra\"\n"
         "[Ranges]\n"
         "l NumColorRanges=1\n"
         "[Range0]\n"
         "uc BaseColorIndex=42\n"
         "uc MaxLitColor=31\n"
         "uc MaxHazedColor=24\n"
         "uc BaseRed=55\n"
         "uc BaseGreen=7\n"
         "uc BaseBlue=5\n"
         "uc LightSourceFlag=1\n"
         "uc DepthCueFlag=0\n"
         "uc CalcLightSource=1\n"
         "uc CalcDepthCue=0\n"
         "[Tables]\n"
         "st FadeTableFile=\"fade\"\n"
         "st DepthTableFile=\"depth\"\n"
         "st AllFadeTableFile=\"allfade\"\n"
         "OVTend\n";
}

class PaletteFolder {
public:
  PaletteFolder() {
    // The process number and the running serial keep folders apart, both between test processes
    // running at once and between objects in one process.
    static std::atomic<int> serial{0};
    folder = std::filesystem::path(::testing::TempDir()) /
             ("ironvale-palette-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Each object restores the value it found, so objects that overlap must be destroyed in
    // reverse order of their making.
    keptFolder = paletteFolder;
    paletteFolder = folder.string() + "/";
    const std::string text = paletteSettings();
    files["test.ovt"] = std::vector<uint8_t>(text.begin(), text.end());
    files["game.pal"] = palFile(0, 256, 256);
    files["bw.pal"] = palFile(0, 256, 256, 7);
    std::vector<uint8_t> extra = palFile(0, 256, 256, 1);
    const std::vector<uint8_t> second = palFile(0, 256, 256, 2);
    extra.insert(extra.end(), second.begin(), second.end());
    // The size is now 2 * 772 + 100 = 1644 bytes.
    extra.resize(extra.size() + 100); // a partial third record
    files["extra.pal"] = extra;
    files["fade.tbl"] = numberedTables(6);
    files["depth.tbl"] = depthFile({10, 20, 30, 40, 50, 60});
    files["allfade.tbl"] = numberedTables(3);
  }
  ~PaletteFolder() {
    paletteFolder = keptFolder;
    std::filesystem::remove_all(folder);
  }
  // A copy would remove the same folder a second time and restore the global twice.
  PaletteFolder(const PaletteFolder&) = delete;
  PaletteFolder& operator=(const PaletteFolder&) = delete;

  // Replaces the first occurrence of `from` in the settings text.
  void editSettings(const std::string& from, const std::string& to) {
    std::string text(files["test.ovt"].begin(), files["test.ovt"].end());
    const size_t at = text.find(from);
    // A failed ASSERT leaves only this function; the calling test goes on with the text unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    files["test.ovt"] = std::vector<uint8_t>(text.begin(), text.end());
  }

  // Existing files are overwritten whole, but a file erased from the map after an earlier write
  // stays on disk.
  void write() {
    for (const auto& [name, bytes] : files) {
      std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
  }

  std::filesystem::path folder;
  std::map<std::string, std::vector<uint8_t>> files;

private:
  std::string keptFolder;
};
