/*
 * Carries out the global key commands and the developer's typed words. runHotKeys receives
 * key-downs from the router and picks one branch per key; feedTypedWord receives characters, keeps
 * them in the CheatKey ring and lets Cheat compare its tail with the stored words, a match going
 * to runWord. Effects are either switches flipped here or calls through guiHooks, where a hook
 * left null is skipped. versionDialog tracks the version box from showVersionBox until
 * DestroyVersion gives it up.
 */
#include "gui/EventRouterKeys.h"

#include <cstddef>
#include <cstdio>

#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "platform/CrashHooks.h"
#include "platform/Input.h"

aObject* versionDialog = nullptr;

namespace {

// N is the size of the literal with its terminator. The length byte takes the terminator's place,
// so "ironskin", with N = 9, becomes a length of 8 and eight shifted characters.
template <size_t N> struct StoredWord {
  uint8_t bytes[N] = {};
};

// The words are kept out of plain sight in the program file: each character is stored with
// an offset added.
template <size_t N> constexpr StoredWord<N> storeWord(const char (&text)[N]) {
  StoredWord<N> word;
  word.bytes[0] = uint8_t(N - 1);
  for (size_t i = 0; i + 1 < N; ++i)
    word.bytes[i + 1] = uint8_t(uint8_t(text[i]) + typedWordOffset);
  return word;
}

constexpr auto frameGraphWord = storeWord("pacemeter");
constexpr auto healWord = storeWord("fieldmedic");
constexpr auto aimWord = storeWord("truesight");
constexpr auto armourWord = storeWord("ironskin");
constexpr auto callWord = storeWord("echocall");
constexpr auto revealWord = storeWord("clearskies");
constexpr auto bunnyWord = storeWord("harebrain");

uint8_t lowerCase(uint8_t c) { return c >= 'A' && c <= 'Z' ? uint8_t(c + ('a' - 'A')) : c; }

// -1 means no scenario, 0 one that has not played a frame yet, and above 0 one in play. The hot
// keys tell these three apart.
int32_t scenarioTurn() { return guiHooks.scenarioTurn != nullptr ? guiHooks.scenarioTurn() : -1; }

bool multiplayer() { return guiHooks.multiplayerGame != nullptr && guiHooks.multiplayerGame(); }

bool resultsTakeInput() {
  return EventsToMissionResultsScreen != 0 && guiHooks.resultsScreen != nullptr &&
         guiHooks.resultsScreen() != nullptr;
}

bool pastStartUp() {
  return guiHooks.scenarioPastStartUp != nullptr && guiHooks.scenarioPastStartUp();
}

void call(void (*action)()) {
  if (action != nullptr)
    action();
}

void announce(int32_t sample) {
  if (guiHooks.playAnnouncer != nullptr)
    guiHooks.playAnnouncer(sample);
}

void setResult(uint32_t result) {
  if (guiHooks.setScenarioResult != nullptr)
    guiHooks.setScenarioResult(result);
}

// Any nonzero value, -1 included, becomes 0, and 0 becomes 1.
int32_t toggled(int32_t value) { return value != 0 ? 0 : 1; }

void showVersionBox() {
  char parts[3][255] = {};
  // Strings 640 to 642 fill the two version numbers and the build; one that can't be loaded is
  // left empty.
  for (int32_t i = 0; i < 3; ++i)
    if (guiHooks.loadString == nullptr || guiHooks.loadString(640 + i, parts[i], 255) < 0)
      parts[i][0] = '\0';
  // Three parts of up to 254 characters, 27 characters of fixed text and the terminator make 790
  // bytes, within the 805 here.
  char text[3 * 255 + 40];
  std::snprintf(text, sizeof text, "Release Version: %s.%s  Build: %s", parts[0], parts[1],
                parts[2]);
  // The new box is made while the old one still holds its memory, so it can never take the old
  // one's address: whoever kept the old box's pointer sees that box gone, not a new one in its
  // place.
  aObject* const replacement = guiHooks.makeMessageBox != nullptr && screenWindow != nullptr
                                   ? guiHooks.makeMessageBox(text)
                                   : nullptr;
  DestroyVersion();
  versionDialog = replacement;
  // Without the hook or a screen window there is no new box, yet the old one has still been
  // dismissed.
  if (versionDialog == nullptr)
    return;
  screenWindow->addChild(versionDialog);
  // The grab sends events to the box wherever the pointer is, except keys while a text field has
  // the focus.
  guiGrab(versionDialog);
}

// The effect of stored word `index`, once it has been typed.
void runWord(int32_t index) {
  // The first word works anywhere, in multiplayer and outside a scenario too; the others need a
  // single-player scenario that has played a frame.
  if (index == 0) {
    TolvanFramerate = toggled(TolvanFramerate);
    return;
  }
  if (scenarioTurn() <= 0 || multiplayer())
    return;
  announce(index == 6 ? announcerBunny : announcerCheat);
  switch (index) {
  case 1:
    call(guiHooks.healAll);
    break;
  case 2:
    call(guiHooks.deadEye);
    break;
  case 3:
    CantTouchThis = toggled(CantTouchThis);
    break;
  case 5:
    call(guiHooks.revealAll);
    break;
  case 6:
    BunnyStrikesOn = toggled(BunnyStrikesOn);
    break;
  default:
    break;
  }
}

} // namespace

// The position in this table is the index runWord switches on, so the order here and the cases
// there must change together.
const uint8_t* const typedWords[typedWordCount] = {
    frameGraphWord.bytes, healWord.bytes,   aimWord.bytes,  armourWord.bytes,
    callWord.bytes,       revealWord.bytes, bunnyWord.bytes};

int32_t Cheat(const uint8_t* word) {
  if (word == nullptr)
    return 0;
  const int32_t length = word[0];
  // A word longer than the ring could never be held whole, so it can't match.
  if (length == 0 || length > cheatKeySize)
    return 0;
  for (int32_t i = 0; i < length; ++i) {
    // CheatPointer is the next slot to write, so the word's last character lies just before it.
    // Adding twice the ring size keeps the dividend positive: with the pointer at 3 and a length
    // of 8, the slots run from 251 % 128 = 123 round to 258 % 128 = 2.
    const int32_t at = (CheatPointer - length + i + 2 * cheatKeySize) % cheatKeySize;
    // Undoes the offset in eight bits, wrapping the same way as when it was added.
    const uint8_t stored = uint8_t(word[i + 1] - typedWordOffset);
    if (lowerCase(CheatKey[at]) != lowerCase(stored))
      return 0;
  }
  call(guiHooks.beep);
  return -1;
}

void feedTypedWord(uint8_t character) {
  if (cheatsOn == 0)
    return;
  // CheatPointer is a global, so it is brought into 0 to 127 before use as an index; -1 becomes
  // 127.
  CheatPointer = ((CheatPointer % cheatKeySize + cheatKeySize) % cheatKeySize);
  CheatKey[CheatPointer] = character;
  CheatPointer = (CheatPointer + 1) % cheatKeySize;
  // Every word is tried after each character, so one takes effect on its last letter, whatever was
  // typed before it.
  for (int32_t i = 0; i < typedWordCount; ++i)
    if (Cheat(typedWords[i]) != 0)
      runWord(i);
}

void DestroyVersion() {
  aObject* const box = versionDialog;
  // Cleared before the deletion is asked for, so a second call finds no box to delete.
  versionDialog = nullptr;
  // Usually called from the box's own OK button: the box goes once that delivery returns.
  if (aObject::isLive(box))
    box->deleteLater();
}

void runHotKeys(aEvent* event) {
  const uint8_t key = event->keyCode;
  const bool ctrl = inputKeyHeld(vkControl);
  const bool alt = inputKeyHeld(vkMenu);
  // Ctrl+Alt+Q and Ctrl+Alt+W need the modifiers in the event as well as in the live key state.
  const bool eventCtrlAlt = event->ctrlKey != 0 && event->altKey != 0;
  const int32_t turn = scenarioTurn();
  const bool scenario = turn >= 0;
  const bool cheats = cheatsOn != 0;

  if (key == vkReturn) {
    // Enter ends the mission only while the pause or the multiplayer question is up and no Ctrl or
    // Alt is held. Result 3 is set only for the question, and both flags are then cleared.
    if (scenario && (gamePaused != 0 || gameAsked != 0) && event->ctrlKey == 0 &&
        event->altKey == 0) {
      call(guiHooks.endMission);
      if (gameAsked != 0)
        setResult(3);
      gamePaused = 0;
      gameAsked = 0;
    }
  } else if (key == vkPause) {
    // Pause needs a frame already played, while Escape below asks for the end of start-up instead.
    // The Alt test that follows stands apart, so Alt+Pause reaches the break even without a
    // scenario.
    if (scenario && !multiplayer() && turn > 0)
      gamePaused = toggled(gamePaused);
    if (event->altKey != 0) {
      // Without the error report's own break, a debugger that is attached still gets it;
      // without one nothing happens, so a stray key never ends the game.
      if (guiHooks.userBreak != nullptr)
        guiHooks.userBreak();
      else
        debugBreak();
    }
  } else if (key == vkEscape) {
    if (scenario && !resultsTakeInput() && pastStartUp()) {
      // Escape raises or withdraws the question in multiplayer, and pauses or resumes a
      // single-player game.
      if (multiplayer())
        gameAsked = toggled(gameAsked);
      else
        gamePaused = toggled(gamePaused);
    }
  } else if (ctrl && alt && key == 'B') {
    if (cheats && !scenario)
      call(guiHooks.developerBattle);
  } else if (ctrl && alt && key == 'D') {
    if (cheats && scenario && !multiplayer())
      call(guiHooks.disableHomeTeamTargets);
  } else if (ctrl && alt && key == 'G') {
    if (cheats && scenario && !multiplayer())
      forceGatesClosed = -1;
  } else if (ctrl && alt && key == 'K') {
    if (cheats && scenario && !multiplayer())
      call(guiHooks.killHomeTeamTargets);
  } else if (ctrl && alt && key == 'P') {
    // Steps 0, 1, 2 and back to 0; a value outside that range also returns to 0.
    displayProfileData =
        displayProfileData >= 0 && displayProfileData < 2 ? displayProfileData + 1 : 0;
  } else if (ctrl && alt && key == 'Q') {
    if (cheats && scenario && eventCtrlAlt && !multiplayer())
      call(guiHooks.endMission);
  } else if (ctrl && alt && key == 'S') {
    // The complement swaps 0 and -1, unlike toggled, which gives 0 and 1.
    lockFrameRate = ~lockFrameRate;
  } else if (ctrl && alt && key == 'V') {
    if (cheats)
      showVersionBox();
  } else if (ctrl && alt && key == 'W') {
    if (cheats && scenario && eventCtrlAlt && !multiplayer()) {
      call(guiHooks.clearScenarioStartUp);
      call(guiHooks.endMission);
      setResult(5);
    }
  } else if (ctrl && key == 'L') {
    if (cheats && scenario)
      drawTerrainGrid = ~drawTerrainGrid;
  } else if (ctrl && key == 'Z') {
    // With no moviePlaying hook, no movie is taken to be playing.
    if (guiHooks.moviePlaying == nullptr || !guiHooks.moviePlaying())
      call(guiHooks.gammaCorrectCurrentPalette);
  } else {
    // Reached only by keys no branch above claims. A claimed key whose conditions fail, such as
    // Ctrl+Alt+G without cheatsOn, does nothing and leaves keySetting as it was.
    keySetting = key;
  }
}
