// Arbitrary bytes as an incoming chat message: the first four bytes name the sender, the rest
// is the message. The sender's record (when the id is odd) takes its name and player number
// from the input too. Every line that reaches the renderer must be 0-ended and hold exactly
// the two colour codes, every other '%' doubled; the renderer answers heights from 0 to far
// taller than the log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gui/aChatWindow.h"
#include "gui/aPort.h"

namespace {

char playerName[64];
int32_t playerNumber = 0;

bool fuzzPlayer(uint32_t id, aChatPlayer* player) {
  if ((id & 1) == 0)
    return false;
  player->name = playerName;
  player->number = playerNumber;
  return true;
}

int32_t fuzzRender(unsigned char* text, aPort* port, int32_t, int32_t y) {
  const size_t length = std::strlen(reinterpret_cast<char*>(text));
  int32_t codes = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != '%')
      continue;
    if (text[i + 1] == '%') {
      ++i;
    } else if (text[i + 1] == 'f' && text[i + 2] == 'c') {
      ++codes;
    } else {
      std::abort();
    }
  }
  if (codes != 2)
    std::abort();
  if (port != nullptr && (y < 0 || y >= port->height()))
    std::abort();
  return int32_t(length * 7 % 131);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static aChatWindow* log = [] {
    chatHooks.getPlayer = fuzzPlayer;
    chatHooks.renderText = fuzzRender;
    auto* window = new aChatWindow;
    window->init(0, 0, 120, 60);
    return window;
  }();
  if (size < 6)
    return 0;
  uint32_t from = 0;
  for (int i = 0; i < 4; ++i)
    from |= uint32_t(data[i]) << (8 * i);
  playerNumber = int8_t(data[4]);
  const size_t nameLength = data[5] % sizeof playerName;
  const size_t available = size - 6 < nameLength ? size - 6 : nameLength;
  std::memset(playerName, 0, sizeof playerName);
  std::memcpy(playerName, data + 6,
              available < sizeof playerName - 1 ? available : sizeof playerName - 1);
  // A copy of exactly the message's size, so a read past it is caught.
  std::vector<uint8_t> message(data + 4, data + size);
  log->handleNetworkMessage(from, message.data(), message.size());
  return 0;
}
