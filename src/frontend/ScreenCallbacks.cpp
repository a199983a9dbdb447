// The numbers the screen files give buttons and sliders, and the routines behind them.
#include <cstring>

#include "campaign/PlainName.h"
#include "frontend/ConnectScreens.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/GenericScreen.h"

// Turns the Callback number of a button into the function it runs. An unlisted number gives
// nullptr, which readButton takes as unknown: it then refuses the screen or, for a multiplayer
// number in the full reader, leaves the button gray. A new button number therefore needs a case
// here before a screen file can use it.
aCallbackFunction screenCallbackFunction(int32_t number) {
  switch (number) {
  case callbackNewCampaign:
    return NewCampaign;
  case callbackSaveScreen:
    return SaveScreen;
  case callbackLoadScreen:
    return LoadScreen;
  case callbackShowPreferences:
    return ShowPreferences;
  case callbackReplayCinema:
    return ReplayCinema;
  case callbackReturnToGame:
    return ReturnToGame;
  case callbackGameOverMan:
    return GameOverMan;
  case callbackLoadGame:
    return LoadGame;
  case callbackSaveGame:
    return SaveGame;
  case callbackDeleteGame:
    return DeleteGame;
  case callbackCancel:
    return Cancel;
  case callbackConnectScreen:
    return ConnectScreen;
  case callbackShowModemScreen:
    return ShowModemScreen;
  case callbackShowSerialScreen:
    return ShowSerialScreen;
  case callbackShowLANScreen:
    return ShowLANScreen;
  case callbackShowInternet:
    return ShowInternet;
  case callbackCancelToConnect:
    return CancelToConnect;
  case callbackCancelToLAN:
    return CancelToLAN;
  case callbackHostGame:
    return HostGame;
  case callbackJoinGame:
    return JoinGame;
  case callbackCreateSession:
    return CreateSession;
  case callbackGO:
    return GO;
  case callbackLeave:
    return Leave;
  case callbackWaitForCall:
    return WaitForCall;
  case callbackGetNumber:
    return GetNumber;
  case callbackDial:
    return Dial;
  case callbackCreateSerialSession:
    return CreateSerialSession;
  case callbackSerialJoin:
    return SerialJoinButtonPressed;
  case callbackCancelPrefs:
    return CancelPrefs;
  case callbackWritePrefs:
    return WritePrefs;
  default:
    return nullptr;
  }
}

// Matters only for numbers screenCallbackFunction has no function for, since readButton asks here
// after that lookup. Both ends of the range belong to it: 12 and 25 count.
bool isMultiplayerCallback(int32_t number) {
  return number == callbackConnectScreen || (number >= 12 && number <= 25) || number == 37 ||
         number == 38;
}

// Separate from the button lookup because sliders take an aEventRoutine, a different type from a
// button's callback.
aEventRoutine sliderRoutine(int32_t number) {
  switch (number) {
  case callbackSlideBrightness:
    return SlideScreenBrightness;
  case callbackSlideMusic:
    return SlideMusicVolume;
  case callbackSlideRadio:
    return SlideRadioVolume;
  case callbackSlideFX:
    return SlideFXVolume;
  default:
    return nullptr;
  }
}

// True when the name may be used as a path to art: non-empty, within screenArtNameLimit, and plain
// in each part. Either slash separates parts.
bool isScreenArtName(const char* name) {
  if (name == nullptr || name[0] == '\0' || std::strlen(name) > size_t(screenArtNameLimit))
    return false;
  // Each part between separators must be a plain name; an empty part would be a leading,
  // doubled or trailing separator.
  char part[screenArtNameLimit + 1];
  // For "a/b.tga" the part "a" is tested at the slash, length returns to 0, and "b.tga" is tested
  // at the terminator, the one place that answers true.
  size_t length = 0;
  for (const char* at = name;; ++at) {
    if (*at == '\0' || *at == '/' || *at == '\\') {
      part[length] = '\0';
      if (!isPlainBaseName(part))
        return false;
      if (*at == '\0')
        return true;
      length = 0;
      continue;
    }
    // Needs no bound of its own: the length test at the top keeps even a name without separators,
    // plus its terminator, inside part.
    part[length++] = *at;
  }
}
