// The connect screens' fields and lists once their screen files are read: player names from
// the login, the LAN game's name and size, the serial port, the lists' fonts and routines.
#include <string>

#include "app/AppFonts.h"
#include "campaign/LogisticsError.h"
#include "frontend/ConnectScreens.h"
#include "frontend/GameList.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/lButton.h"
#include "frontend/lScrollTextObject.h"
#include "frontend/lTextObject.h"

namespace {

// Buffer sizes include the terminator, so a size of 2 leaves room for one character: a single
// digit for the player limit or the port.
constexpr int32_t nameField = 16;
constexpr int32_t gameNameField = 24;
constexpr int32_t phoneField = 24;
constexpr int32_t playersField = 2;
constexpr int32_t portField = 2;
constexpr int32_t textGameName = 887;
constexpr int32_t modemListBand = 20;

// A missing screen, an empty role and an element of another type all come back as null, so callers
// need only one test.
template <typename T> T* role(JxSplashScreen* screen, int32_t index) {
  return screen != nullptr ? dynamic_cast<T*>(screen->element(index)) : nullptr;
}

int32_t missing(const char* screen) {
  return logisticsFail(screenFileBadElement, " Connect screen element missing: ", screen);
}

// Null tells setUpConnectScreens that the screen lacks the field; otherwise the buffer is sized
// before the starting text goes in.
lTextObject* editField(JxSplashScreen* screen, int32_t index, int32_t size, int32_t characters,
                       const char* text) {
  auto* field = role<lTextObject>(screen, index);
  if (field == nullptr)
    return nullptr;
  field->setFont(medWhiteFont);
  field->setBackColor(16);
  field->initBuffer(size, characters);
  field->setStringBuffer(text);
  field->draw();
  return field;
}

// Text 887 ("%s' game") with the login name; its "%s" is replaced here, never handed to a
// formatter, as the table is data.
std::string gameName() {
  const char* login = defaultPlayerName(nameField);
  std::string pattern = plainText(textGameName);
  const size_t at = pattern.find("%s");
  // Falls back to a plain name when the text is absent or has no place for a login, or when the
  // login is only the default. With the pattern "%s' game" and the login Ace the result is "Ace'
  // game".
  if (pattern.empty() || at == std::string::npos || std::string(login) == "Player")
    return "Game";
  return pattern.replace(at, 2, login);
}

} // namespace

// Screens are handled in the order LAN, modem, serial, ready room, and the first incomplete one
// ends the work: later screens stay untouched, while fields already set up keep their contents.
int32_t setUpConnectScreens() {
  const char* player = defaultPlayerName(nameField);
  JxSplashScreen* lan = logView.lanScreen;
  auto* sessions = role<GameList>(lan, lanSessionList);
  auto* lanPlayers = role<lScrollTextObject>(lan, lanPlayerList);
  // The temporary string from gameName lives until the whole condition is evaluated, so its
  // c_str() stays valid inside editField. Once the test passes, lan and its Join button are known
  // to be non-null and are used below unchecked.
  if (sessions == nullptr || lanPlayers == nullptr ||
      role<lButton>(lan, lanJoinButton) == nullptr ||
      editField(lan, lanPlayerName, nameField, lTextPrintable, player) == nullptr ||
      editField(lan, lanGameName, gameNameField, lTextPrintable, gameName().c_str()) == nullptr ||
      editField(lan, lanMaxPlayers, playersField, lTextTwoToSix, "6") == nullptr)
    return missing("lanscreen");
  sessions->setFontSize(1);
  lanPlayers->setFontSize(1);
  lanPlayers->setEventRoutine(PlayerListHandleEvent);
  role<lButton>(lan, lanJoinButton)->setGray(false);
  lan->showBlock(0);

  JxSplashScreen* modem = logView.modemScreen;
  auto* modems = role<lScrollTextObject>(modem, modemList);
  if (modems == nullptr ||
      editField(modem, modemPlayerName, nameField, lTextPrintable, player) == nullptr ||
      editField(modem, modemPhoneNumber, phoneField, lTextPrintable, "") == nullptr)
    return missing("modem");
  modems->setFontSize(1);
  modems->setHighlight(0, 0, modemListBand);
  modem->showBlock(0);

  JxSplashScreen* serial = logView.serialScreen;
  if (editField(serial, serialPlayerName, nameField, lTextPrintable, player) == nullptr ||
      editField(serial, serialPortField, portField, lTextDigits, "1") == nullptr)
    return missing("serial");

  JxSplashScreen* ready = logView.readyRoomScreen;
  auto* readyPlayers = role<lScrollTextObject>(ready, readyRoomPlayerList);
  if (readyPlayers == nullptr || role<lButton>(ready, readyRoomGoButton) == nullptr)
    return missing("readyroom");
  readyPlayers->setFontSize(1);
  readyPlayers->setEventRoutine(ReadyRoomPlayerListHandleEvent);
  // The host's refresh in ReadyRoomPlayerListHandleEvent grays it while fewer than two players are
  // listed.
  role<lButton>(ready, readyRoomGoButton)->setGray(false);
  return 0;
}
