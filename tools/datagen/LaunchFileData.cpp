// Seeds for the launch file target: multiplayer mission files whose text up to the campaign
// block is copied and whose campaign and artillery blocks are read.
#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

// Copies the characters one for one, carriage returns included, and adds no closing 0.
std::vector<uint8_t> bytesOf(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Builds the whole mission text. Every line closes with lineEnd, and an extra lineEnd leaves a
// blank line after each block; only the closing OVTend has no line end.
std::string launchMission(const std::string& lineEnd, size_t descriptionLength) {
  const auto line = [&lineEnd](const std::string& text) { return text + lineEnd; };
  std::string text = line("VAReza") + line("[Scenario]") + line("st Name = \"Ridge\"");
  text += line("st Description = \"" + std::string(descriptionLength, 'd') + "\"") + lineEnd;
  text += line("[Campaign]") + line("st MapFile = \"ridge.map\"") + line("l MaxTonnage = 400") +
          line("l NumDropZones = 6") + line("st QyBriefingFile = \"qybrief\"") +
          line("st KeshBriefingFile = \"keshbrief\"") + lineEnd;
  text += line("[QyArtillery]") + line("l NumLargeStrikes = 3") + line("l NumSmallStrikes = 5") +
          lineEnd;
  text += line("[KeshArtillery]") + line("l NumLargeStrikes = 4") + line("l NumSmallStrikes = 7") +
          line("l NumSensorStrikes = 2") + line("l NumCameraStrikes = 1") + lineEnd;
  return text + line("OVTend");
}

} // namespace

void writeLaunchFileFuzzSeeds(const std::string& seeds) {
  const std::string folder = seeds + "/LaunchFile";
  makeFolder(folder);
  writeWholeFile(folder + "/mission.ovt", bytesOf(launchMission("\r\n", 20)));
  // With 700 letters the description line comes to 719 characters before its line end: 18 in front
  // of the text and the closing quote after it.
  writeWholeFile(folder + "/long-line.ovt", bytesOf(launchMission("\r\n", 700)));
  writeWholeFile(folder + "/lf-lines.ovt", bytesOf(launchMission("\n", 20)));
  std::string noEnd = launchMission("\r\n", 20);
  // Cuts the text just before the campaign heading, so the scenario block and its blank line
  // remain, while the campaign, both artillery blocks and OVTend are gone. The heading must be in
  // the text, as resize would throw on a failed find.
  noEnd.resize(noEnd.find("[Campaign]"));
  writeWholeFile(folder + "/no-campaign.ovt", bytesOf(noEnd));
}
