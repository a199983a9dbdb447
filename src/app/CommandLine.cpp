/*
 * Cuts the command line into words in the caller's buffer, then walks them once, letting each
 * known option take the word after it as its value. Results go into the globals for the segment
 * and the load file. A network test name is only remembered during the walk and acted on at the
 * end, because starting the test may not return. The developer part opens the test's settings file
 * and encodes its messages.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <strings.h>

#ifdef IRONVALE_DEVELOPER
#include <cstring>

#include "app/SystemConfig.h"
#include "core/VarEzaFile.h"
#endif

int32_t globalGameSegment = 0;
std::string startupPakFile;

namespace {

// The word as a decimal number the way atoi reads it (leading digits, optional sign); 0
// when it holds none or when the number lies outside [1, highest].
int32_t segmentNumber(const char* word, int32_t highest) {
  char* end = nullptr;
  // An overflowing number comes back as the largest or smallest long and fails the range test.
  // With a highest of 99, "12abc" gives 12 and "100" gives 0.
  long value = std::strtol(word, &end, 10);
  if (end == word || value < 1 || value > highest)
    return 0;
  return static_cast<int32_t>(value);
}

bool isOption(const char* word, const char* option) { return ::strcasecmp(word, option) == 0; }

} // namespace

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > commandLineNameLimit || name == "." || name == "..")
    return false;
  return name.find_first_of("/\\:") == std::string_view::npos;
}

void ParseCommandLine(char* line) {
  if (line == nullptr)
    return;
  // The first word starts at the line's start (empty after a leading blank); each later one
  // where a run of blanks ends.
  char* words[commandLineWordLimit];
  int32_t count = 0;
  words[count++] = line;
  for (char* at = line; *at != '\0';) {
    if (*at != ' ') {
      ++at;
      continue;
    }
    while (*at == ' ')
      *at++ = '\0';
    // Past the word limit the blanks are still cut, but the words are not stored.
    if (*at != '\0' && count < commandLineWordLimit)
      words[count++] = at;
  }

  const char* networkName = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const char* word = words[i];
    bool mission = isOption(word, "-mission");
    bool plus = std::string_view(word) == "+";
    bool network = isOption(word, "-network");
    bool load = isOption(word, "-load");
    if (!(mission || plus || network || load))
      continue;
    // An option that ends the line has no value and is dropped.
    if (i + 1 >= count)
      break;
    // Takes the value whatever it looks like: in "-load -network x" the file name becomes
    // "-network" and x is skipped as an unknown word.
    const char* value = words[++i];
    if (mission || plus)
      globalGameSegment = segmentNumber(value, mission ? 99 : 50);
    else if (load && isPlainFileName(value))
      startupPakFile = value;
    else if (network && isPlainFileName(value))
      networkName = value;
  }

#ifdef IRONVALE_DEVELOPER
  if (networkName != nullptr)
    StartMultiplayerGame(networkName);
#else
  (void)networkName;
#endif
}

#ifdef IRONVALE_DEVELOPER
uint32_t MP_Start_Time = 0;
int32_t Networkframe = 0;
NetworkTestRunner networkTestRunner = nullptr;

int32_t StartMultiplayerGame(const char* name) {
  if (name == nullptr || !isPlainFileName(name))
    return 0;
  std::string path = missionPath + name;
  VarEzaFile info;
  // Both calls return 0 on success.
  if (info.open(path.c_str(), fileModeRead, 50) != 0 || info.seekBlock("Multiplayer") != 0)
    return 0;
  if (networkTestRunner == nullptr)
    return 0;
  return networkTestRunner(info);
}

void encodeNetworkTestMessage(int32_t frame, int32_t index,
                              uint8_t (&message)[networkTestMessageSize]) {
  std::memset(message, 0, sizeof message);
  // Writes the low byte first on any machine: frame 258 becomes the bytes 2, 1, 0, 0.
  auto put32 = [&message](size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
      message[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  message[0] = 0x64;
  message[1] = 0x10;
  put32(8, static_cast<uint32_t>(frame));
  put32(12, static_cast<uint32_t>(index));
}
#endif
