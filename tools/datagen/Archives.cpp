// The fast-file archives named in system.cfg, each with one member stored raw and one packed.
// Files found on disk win over archive members, so the members use paths nothing else writes.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "OvtText.h"
#include "core/FastFileWriter.h"

namespace {

std::vector<uint8_t> textBytes(const std::string& text) { return {text.begin(), text.end()}; }

// The interface settings: the debugger window's placement, read at start-up, and the command
// interface's parameters (16-bit keys), each a little off its default so that a reader shows
// it took the file's value.
std::vector<uint8_t> interfaceSettings() {
  OvtText ovt;
  ovt.block("Qel Window");
  ovt.unsignedWhole("X", 0);
  ovt.unsignedWhole("Y", 400);
  ovt.unsignedWhole("Width", 260);
  ovt.unsignedWhole("Height", 125);
  ovt.block("Parameters");
  ovt.shortWhole("Drag Distance", 5);
  ovt.shortWhole("Scroll Speed", 6);
  ovt.shortWhole("Tac Scroll Speed", 2);
  ovt.shortWhole("Scroll Start", 400);
  ovt.shortWhole("Shuffle Frames", 12);
  return ovt.finish();
}

std::string credits() {
  std::string text;
  for (int line = 0; line < 40; ++line)
    text += "Ironvale sample data: procedural art, fonts and sounds, line " + std::to_string(line) +
            "\r\n";
  return text;
}

void writeArchive(const std::string& folder, const char* spelled, FastFileWriter& writer) {
  std::string onDisk = folder + "/" + spelled;
  for (char& c : onDisk)
    if (c == '\\')
      c = '/';
  int32_t result = writer.write(onDisk.c_str());
  if (result != 0)
    generatorFailed("cannot write " + onDisk, result);
}

} // namespace

void writeFastFileArchives(const std::string& folder) {
  std::vector<uint8_t> iface = interfaceSettings();

  FastFileWriter first;
  std::vector<uint8_t> creditText = textBytes(credits());
  if (!first.addRaw("data\\iface\\iface.ovt", iface.data(), iface.size()) ||
      !first.addCompressed("data\\iface\\credits.txt", creditText.data(), creditText.size()))
    generatorFailed("cannot add to the first archive", 0);
  writeArchive(folder, fastFileArchives[0], first);

  FastFileWriter second;
  std::vector<uint8_t> readme = textBytes("Missions are written by the later data sets.\r\n");
  std::vector<uint8_t> log;
  for (int i = 0; i < 4096; ++i)
    log.push_back(static_cast<uint8_t>("mission log "[i % 12]));
  if (!second.addRaw("data\\missions\\readme.txt", readme.data(), readme.size()) ||
      !second.addCompressed("data\\missions\\history.log", log.data(), log.size()))
    generatorFailed("cannot add to the second archive", 0);
  writeArchive(folder, fastFileArchives[1], second);
}
