// The preferences screen: its sliders change brightness and the three volumes at once, Cancel
// puts back what was there when the screen opened, and Write keeps the values in prefs.cfg.

#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "campaign/Logistics.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/MenuActions.h"
#include "frontend/Preferences.h"
#include "frontend/lSlider.h"
#include "frontend/lSound.h"
#include "gui/aEvent.h"
#include "render/PaletteDisplay.h"
#include "sound/SoundSystem.h"

// Filled by ShowPreferences and read by CancelPrefs, so it holds the values from the latest
// opening of the screen.
PreferenceBackup preferenceBackup;
std::string preferencesFilePath = preferencesName;
// When set, this takes the radio sample in place of the sound system.
void (*pilotSpeechHook)(const char* voice, int32_t packet) = nullptr;

namespace {

// These are positions in the preference screen's element array, used by setSlider.
constexpr int32_t brightnessSlider = 3;
constexpr int32_t musicSlider = 4;
constexpr int32_t radioSlider = 5;
constexpr int32_t effectsSlider = 6;
constexpr int32_t radioSampleSpeech = 21;
constexpr const char* radioSampleVoice = "pilotd";
constexpr int32_t effectsSampleBite = 15;
constexpr int32_t preferencesFailedText = 1103;

// Both ends count. The -1 that sliderValue gives for an object that is not a slider fails this
// test, so such an event changes no volume.
bool inVolumeRange(int32_t value) { return value >= 0 && value <= 127; }

// While the application exists its own value wins over the preference global; the setter writes
// both to keep them in step.
int32_t paletteCycling() {
  return application != nullptr ? application->paletteCycle : prefsPaletteCycle;
}

void setPaletteCycling(int32_t value) {
  prefsPaletteCycle = value;
  if (application != nullptr)
    application->paletteCycle = value;
}

int32_t brightness() { return application != nullptr ? application->gammaLevel : prefsGammaLevel; }

// Applies the level to the display's palette at once.
void setBrightness(int32_t level) {
  displayPalette.gammaCorrectCurrentPalette(level);
  // The level is read back from the palette, so the preference and the application hold what the
  // display reports and not merely what was asked for.
  prefsGammaLevel = displayPalette.gammaLevel();
  if (application != nullptr)
    application->gammaLevel = prefsGammaLevel;
}

// The preference and the sound system's own copy together.
void setMusicVolume(int32_t value) {
  MusicVolume = value;
  // The sound system's copy is one byte wide: 300 would become 44. Callers therefore check
  // inVolumeRange before calling the volume setters.
  if (soundSystem != nullptr)
    soundSystem->musicVolume = uint8_t(value);
}

void setRadioVolume(int32_t value) {
  RadioVolume = value;
  if (soundSystem != nullptr)
    soundSystem->radioVolume = uint8_t(value);
}

void setEffectsVolume(int32_t value) {
  SFXVolume = value;
  if (soundSystem != nullptr)
    soundSystem->sfxVolume = uint8_t(value);
}

void setSlider(int32_t index, int32_t value) {
  const JxSplashScreen* screen = logView.prefScreen;
  if (screen == nullptr || screen->elements == nullptr || index >= screen->numElements)
    return;
  // An element of another type, or an empty slot, fails the cast and is left alone.
  if (auto* slider = dynamic_cast<lSlider*>(screen->elements[index]); slider != nullptr)
    slider->setCurrentValue(value);
}

int32_t sliderValue(aObject* object) {
  const auto* slider = dynamic_cast<lSlider*>(object);
  return slider != nullptr ? slider->currentValue() : -1;
}

bool released(const aEvent* event) { return event != nullptr && event->eventType == aEventLeftUp; }

void playRadioSample() {
  if (pilotSpeechHook != nullptr)
    pilotSpeechHook(radioSampleVoice, radioSampleSpeech);
  else if (soundSystem != nullptr)
    soundSystem->playPilotSpeech(radioSampleVoice, radioSampleSpeech);
}

void backToMainMenu() {
  // Without logistics, or with the main menu already showing, there is nothing to go back from.
  if (globalLogPtr == nullptr || globalLogPtr->currentScreenId == logScreenMainMenu)
    return;
  whackTimer = 1;
  setUpMainScreen(1);
}

} // namespace

PreferenceValues currentPreferences() {
  PreferenceValues values;
  // Flags are reduced to 0 or 1 for the file, so a palette cycle of 3 is written as 1 and a
  // negative one as 0. Volumes are clamped in this copy only; the live settings keep their values.
  values.paletteCycle = paletteCycling() > 0 ? 1 : 0;
  values.directDraw = gFullScreen != 0 ? 1 : 0;
  values.use90Pixel = use90PixelSprite != 0 ? 1 : 0;
  values.force45Pixel = only45Pixel != 0 ? 1 : 0;
  values.force16Mb = force16MB != 0 ? 1 : 0;
  values.force32Mb = force32MB != 0 ? 1 : 0;
  values.difficulty = GameDifficulty;
  values.brightness = brightness();
  values.musicVolume = clampVolume(MusicVolume);
  values.radioVolume = clampVolume(RadioVolume);
  values.sfxVolume = clampVolume(SFXVolume);
  return values;
}

void ShowPreferences() {
  // The backup has to be complete before the screen is shown, because the sliders change the live
  // settings directly and the old values would then be lost.
  preferenceBackup.paletteCycling = paletteCycling();
  preferenceBackup.only45Pixel = only45Pixel;
  preferenceBackup.brightness = brightness();
  preferenceBackup.musicVolume = MusicVolume;
  preferenceBackup.radioVolume = RadioVolume;
  preferenceBackup.effectsVolume = SFXVolume;
  preferenceBackup.difficulty = GameDifficulty;
  setSlider(brightnessSlider, preferenceBackup.brightness);
  setSlider(musicSlider, preferenceBackup.musicVolume);
  setSlider(radioSlider, preferenceBackup.radioVolume);
  setSlider(effectsSlider, preferenceBackup.effectsVolume);
  showMenuSubScreen(logView.prefScreen, logScreenPreferences);
}

void CancelPrefs() {
  const PreferenceBackup& kept = preferenceBackup;
  setPaletteCycling(kept.paletteCycling);
  only45Pixel = kept.only45Pixel;
  setBrightness(kept.brightness);
  // A kept volume outside 0 to 127 is not put back, which keeps it from being cut to a byte; the
  // volume in use at that moment stays.
  if (inVolumeRange(kept.musicVolume))
    setMusicVolume(kept.musicVolume);
  if (inVolumeRange(kept.radioVolume))
    setRadioVolume(kept.radioVolume);
  if (inVolumeRange(kept.effectsVolume))
    setEffectsVolume(kept.effectsVolume);
  GameDifficulty = kept.difficulty;
  backToMainMenu();
}

void WritePrefs() {
  // A failed write raises a notice, but control still goes on to Cancel. The settings are already
  // live by now, so the write matters only for keeping them in the file.
  if (rewritePreferences(preferencesFilePath, currentPreferences()) != 0)
    menuNotice(menuText(preferencesFailedText), 0, nullptr);
  Cancel();
}

// There is no wait for the button's release here, unlike the volume sliders, so the picture
// follows the slider on each event. A negative value, as from an object that is not a slider, is
// ignored.
void SlideScreenBrightness(aObject* slider, aEvent*) {
  const int32_t value = sliderValue(slider);
  if (value >= 0)
    setBrightness(value);
}

void SlideMusicVolume(aObject* slider, aEvent* event) {
  if (!released(event))
    return;
  const int32_t value = sliderValue(slider);
  if (inVolumeRange(value))
    setMusicVolume(value);
  // The tune is restarted after the volume is stored, once per release; doing this on every move
  // would keep cutting it off. It restarts even when the value was rejected.
  menuStopMusic();
  menuPlayTune(logisticsTune);
}

void SlideRadioVolume(aObject* slider, aEvent* event) {
  if (!released(event))
    return;
  const int32_t value = sliderValue(slider);
  if (inVolumeRange(value))
    setRadioVolume(value);
  // Spoken after the volume is set, so the sample is requested with the new level already in
  // place.
  playRadioSample();
}

void SlideFXVolume(aObject* slider, aEvent* event) {
  if (!released(event))
    return;
  const int32_t value = sliderValue(slider);
  if (inVolumeRange(value))
    setEffectsVolume(value);
  // As with the radio, the sample follows the change, and waiting for the release gives one sound
  // per adjustment.
  lPlaySound(effectsSampleBite);
}

void PrefScreenHandleEvent(aObject*, aEvent*) {}
