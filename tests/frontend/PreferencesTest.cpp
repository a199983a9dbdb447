// The preferences screen's sliders, its Cancel and its Write, and prefs.cfg as the screen
// rewrites it and the start reads it.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MenuScreensFixture.h"
#include "app/SystemConfig.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/Preferences.h"
#include "frontend/lSlider.h"
#include "gui/aEvent.h"
#include "render/PaletteDisplay.h"
#include "support/TestFiles.h"

namespace {

using menutest::MenuScreens;
using menutest::music;

// Every setting the preferences touch, put back when the test ends.
struct KeptSettings {
  // Takes the snapshot on construction, so an object of this type has to exist before a test
  // changes any of these globals.
  KeptSettings()
      : cycle(prefsPaletteCycle), gamma(prefsGammaLevel), use90(use90PixelSprite),
        only45(only45Pixel), f32(force32MB), f16(force16MB), full(gFullScreen), mode(displayMode),
        width(displayWidth), height(displayHeight), language(languageOffset),
        difficulty(GameDifficulty), musicVolume(MusicVolume), radio(RadioVolume), sfx(SFXVolume),
        level(displayPalette.gammaLevel()), path(preferencesFilePath) {}
  ~KeptSettings() {
    prefsPaletteCycle = cycle;
    prefsGammaLevel = gamma;
    use90PixelSprite = use90;
    only45Pixel = only45;
    force32MB = f32;
    force16MB = f16;
    gFullScreen = full;
    displayMode = mode;
    displayWidth = width;
    displayHeight = height;
    languageOffset = language;
    GameDifficulty = difficulty;
    MusicVolume = musicVolume;
    RadioVolume = radio;
    SFXVolume = sfx;
    // The shown brightness is state inside the palette, so it goes back through the palette's own
    // call and not by an assignment.
    displayPalette.gammaCorrectCurrentPalette(level);
    preferencesFilePath = path;
  }
  // gamma is the stored preference and level the correction the palette shows. They are separate
  // state, so both are kept.
  int32_t cycle, gamma, use90, only45, f32, f16, full, mode, width, height, language, difficulty,
      musicVolume, radio, sfx, level;
  std::string path;
};

// The preference settings back to their built-in values (only these: the folders and
// archives of the other settings stay as the fixtures set them).
void resetPreferences() { setPreferenceDefaults(); }

// Binary mode leaves \r\n as it is in the file, which the line-end checks rely on. A file that
// cannot be opened gives an empty string.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file with exactly these bytes. The stream closes on return, so the text is on
// disk before a reader opens it.
void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Sets the type alone, which is enough to tell the slider callbacks a press from a release.
aEvent eventOf(int32_t type) {
  aEvent event;
  event.eventType = type;
  return event;
}

// The callbacks below pair element 3 with brightness, 4 with music, 5 with radio and 6 with
// effects. The preferences screen must exist and the index must be valid; an element of another
// type gives null, which the callers do not check for.
lSlider* sliderAt(int32_t index) {
  return dynamic_cast<lSlider*>(logView.prefScreen->elements[index]);
}

class PreferencesScreen : public MenuScreens {
protected:
  // As a fixture member it is built before SetUp and destroyed after TearDown, so it also undoes
  // what those two change.
  KeptSettings kept;
};

TEST_F(PreferencesScreen, CancelPutsBackEverySliderAndTheBrightnessShown) {
  displayPalette.gammaCorrectCurrentPalette(1);
  prefsGammaLevel = 1;
  prefsPaletteCycle = 1;
  MusicVolume = 40;
  RadioVolume = 50;
  SFXVolume = 60;
  GameDifficulty = 2;
  // Opening the screen is the point Cancel returns to, so the starting values have to be set
  // before this call.
  ShowPreferences();
  EXPECT_EQ(log.currentScreenId, logScreenPreferences);
  EXPECT_EQ(logView.currentScreen, static_cast<aObject*>(logView.prefScreen));
  EXPECT_EQ(sliderAt(3)->currentValue(), 1);
  EXPECT_EQ(sliderAt(4)->currentValue(), 40);
  EXPECT_EQ(sliderAt(5)->currentValue(), 50);
  EXPECT_EQ(sliderAt(6)->currentValue(), 60);

  aEvent release = eventOf(aEventLeftUp);
  sliderAt(3)->setCurrentValue(3);
  SlideScreenBrightness(sliderAt(3), &release);
  EXPECT_EQ(displayPalette.gammaLevel(), 3);
  // Gives 104, 105 and 106: three different values, so a callback writing to the wrong volume
  // would be noticed.
  for (int32_t i = 4; i <= 6; ++i)
    sliderAt(i)->setCurrentValue(100 + i);
  SlideMusicVolume(sliderAt(4), &release);
  SlideRadioVolume(sliderAt(5), &release);
  SlideFXVolume(sliderAt(6), &release);
  EXPECT_EQ(MusicVolume, 104);
  EXPECT_EQ(RadioVolume, 105);
  EXPECT_EQ(SFXVolume, 106);
  // These two have no slider in this test and are changed directly; Cancel has to restore them as
  // well.
  prefsPaletteCycle = 0;
  GameDifficulty = 0;

  // Cleared first, so that the 1 read below comes from CancelPrefs.
  whackTimer = 0;
  CancelPrefs();
  EXPECT_EQ(displayPalette.gammaLevel(), 1);
  EXPECT_EQ(prefsGammaLevel, 1);
  EXPECT_EQ(prefsPaletteCycle, 1);
  EXPECT_EQ(MusicVolume, 40);
  EXPECT_EQ(RadioVolume, 50);
  EXPECT_EQ(SFXVolume, 60);
  EXPECT_EQ(GameDifficulty, 2);
  EXPECT_EQ(whackTimer, 1);
}

TEST_F(PreferencesScreen, TheVolumeSlidersActOnReleaseWithinTheRangeAndPlayASample) {
  std::vector<std::string> speech;
  // The hook's lambda captures nothing, so it reaches the local vector through this static
  // pointer.
  static std::vector<std::string>* heard = nullptr;
  heard = &speech;
  pilotSpeechHook = [](const char* voice, int32_t packet) {
    heard->push_back(std::string(voice) + " " + std::to_string(packet));
  };
  MusicVolume = 10;
  lSlider* musicSlider = sliderAt(4);
  // Widened so that the slider can hold 200, a value the callback has to refuse by itself.
  musicSlider->setRange(-50, 300);

  aEvent press = eventOf(aEventLeftDown);
  musicSlider->setCurrentValue(90);
  // A press changes no volume and plays nothing, even though the slider already stands at 90.
  SlideMusicVolume(musicSlider, &press);
  EXPECT_EQ(MusicVolume, 10);
  EXPECT_TRUE(music.empty());

  aEvent release = eventOf(aEventLeftUp);
  SlideMusicVolume(musicSlider, &release);
  EXPECT_EQ(MusicVolume, 90);
  // The running music is stopped and a tune started, so the player hears the new level.
  EXPECT_EQ(music, (std::vector<std::string>{"stop", "tune 22 looped"}));

  musicSlider->setCurrentValue(200);
  SlideMusicVolume(musicSlider, &release);
  // An excessive value is ignored, not cut to the limit: the volume stays 90. Reading prefs.cfg
  // differs, since there 300 becomes 127.
  EXPECT_EQ(MusicVolume, 90);

  // Leaves only the sounds of the next two callbacks: radio answers with a pilot's voice, effects
  // with a sound.
  dialogtest::sounds.clear();
  SlideRadioVolume(sliderAt(5), &release);
  SlideFXVolume(sliderAt(6), &release);
  EXPECT_EQ(speech, std::vector<std::string>{"pilotd 21"});
  EXPECT_EQ(dialogtest::sounds, std::vector<int32_t>{15});
  // The hook writes into a vector that ends with this test, so it is removed here.
  pilotSpeechHook = nullptr;
}

TEST_F(PreferencesScreen, WriteThenARestartGivesTheValuesBackAndKeepsTheOtherKeys) {
  const std::string path = folder.path.string() + "/prefs.cfg";
  // Points the screen's Write at a file in the test's own folder.
  preferencesFilePath = path;
  writeText(path, "VAReza \r\n[Ironvale]\r\nb PaletteCycle=FALSE\r\nl Gamma=2\r\n"
                  "l Resolution=2\r\nl Language=7\r\nl MusicVolume=5\r\n[Multiplayer]\r\n"
                  "f MoverUpdateFrequency=0.250000\r\nOVTend \r\n");
  ShowPreferences();
  prefsPaletteCycle = 1;
  gFullScreen = 1;
  // Just one of the two sprite sizes is set, because the reader would turn 1 and 1 into 0 and 1.
  use90PixelSprite = 1;
  only45Pixel = 0;
  force16MB = 1;
  force32MB = 0;
  GameDifficulty = 3;
  aEvent release = eventOf(aEventLeftUp);
  sliderAt(3)->setCurrentValue(2);
  SlideScreenBrightness(sliderAt(3), &release);
  MusicVolume = 77;
  RadioVolume = 88;
  SFXVolume = 99;
  WritePrefs();

  // Without this reset the values still in memory would satisfy the checks even if nothing had
  // been written.
  resetPreferences();
  readPreferences(path.c_str());
  EXPECT_EQ(prefsPaletteCycle, 1);
  EXPECT_EQ(gFullScreen, 1);
  EXPECT_EQ(use90PixelSprite, 1);
  EXPECT_EQ(only45Pixel, 0);
  EXPECT_EQ(force16MB, 1);
  EXPECT_EQ(GameDifficulty, 3);
  EXPECT_EQ(prefsGammaLevel, 2);
  EXPECT_EQ(MusicVolume, 77);
  EXPECT_EQ(RadioVolume, 88);
  EXPECT_EQ(SFXVolume, 99);
  // The test never sets the mode or the language; 2 and 7 are the Resolution and Language lines of
  // the old file, which the rewrite kept.
  EXPECT_EQ(displayMode, 2);
  EXPECT_EQ(::displayWidth, 1024); // the fixture has a displayWidth of its own
  EXPECT_EQ(languageOffset, 7);
  const std::string text = contents(path);
  EXPECT_NE(text.find("l Gamma=2\r\n"), std::string::npos);
  EXPECT_NE(text.find("[Multiplayer]\r\nf MoverUpdateFrequency=0.250000\r\n"), std::string::npos);
  // The old line must be replaced by the 77, not left beside it. The line end in the pattern keeps
  // it from matching a longer number such as 50.
  EXPECT_EQ(text.find("MusicVolume=5\r\n"), std::string::npos);
}

// prefs.cfg as the preferences screen rewrites it, read back by the start's reader.
class PreferencesFile : public ::testing::Test {
protected:
  // Uses one fixed name, so each call replaces the file of the case before.
  std::string write(const std::string& text) {
    const std::string path = folder.path.string() + "/prefs.cfg";
    writeText(path, text);
    return path;
  }
  KeptSettings kept;
  testsupport::TempFolder folder{"ironvale-prefs-"};
};

// Two values lie outside the range on purpose: 200 has to come back as 127 and -4 as 0. The old
// files that carry a difficulty say 2, so reading 0 proves that the new value won.
TEST_F(PreferencesFile, MissingDamagedOrBlocklessFilesGetTheValues) {
  PreferenceValues values;
  values.paletteCycle = 1;
  values.difficulty = 0;
  values.brightness = 2;
  values.musicVolume = 200;
  values.radioVolume = -4;
  values.sfxVolume = 12;
  const struct {
    const char* name;
    const char* old; // null: no file
    const char* keptLine;
  } cases[] = {
      {"missing", nullptr, nullptr},
      {"empty", "", nullptr},
      {"not ovt", "settings\r\n[Ironvale]\r\nl Difficulty=2\r\n", nullptr},
      {"unclosed header", "VAReza \r\n[Ironvale\r\nl Difficulty=2\r\n[Other]\r\n", nullptr},
      {"no block", "VAReza \n[Other]\nl Key=4\n", "l Key=4"},
      {"bare lf and other tags", "VAReza\n[Ironvale]\nl PaletteCycle=0\nst Extra=\"x\"\n",
       "st Extra=\"x\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.path.string() + "/prefs.cfg";
    // The previous case left its file here, and the "missing" case needs none.
    std::remove(path.c_str());
    if (c.old != nullptr)
      write(c.old);
    ASSERT_EQ(rewritePreferences(path, values), 0);
    // Every case starts reading from the built-in values, so nothing carries over from the last
    // one.
    resetPreferences();
    readPreferences(path.c_str());
    EXPECT_EQ(prefsPaletteCycle, 1);
    EXPECT_EQ(GameDifficulty, 0);
    EXPECT_EQ(prefsGammaLevel, 2);
    EXPECT_EQ(MusicVolume, 127);
    EXPECT_EQ(RadioVolume, 0);
    EXPECT_EQ(SFXVolume, 12);
    const std::string text = contents(path);
    if (c.keptLine != nullptr) {
      // The kept line must end in \r\n even where the old file used a bare \n, so the rewrite also
      // makes the line ends uniform.
      EXPECT_NE(text.find(std::string(c.keptLine) + "\r\n"), std::string::npos);
    }
    // No temporary of the atomic write is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              1);
  }
}

// A key that is absent leaves its built-in value: 64 for a volume, and the 45 pixel size switched
// on. Use90Pixel alone therefore has to switch the other off, giving 1 and 0, while with both keys
// TRUE the 45 pixel size wins.
TEST_F(PreferencesFile, TheReaderClampsVolumesAndKeepsOneSpriteSize) {
  const struct {
    const char* keys;
    int32_t music, radio, sfx, use90, only45;
  } cases[] = {
      {"l MusicVolume=300\r\nl RadioVolume=-5\r\nl SFXVolume=127\r\n", 127, 0, 127, 0, 1},
      {"b Use90Pixel=TRUE\r\nb Force45Pixel=TRUE\r\n", 64, 64, 64, 0, 1},
      {"b Use90Pixel=TRUE\r\n", 64, 64, 64, 1, 0},
      {"b Force45Pixel=TRUE\r\n", 64, 64, 64, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The keys of each case end in \r\n, so OVTend starts on a line of its own.
    const std::string path =
        write(std::string("VAReza \r\n[Ironvale]\r\n") + c.keys + "OVTend \r\n");
    resetPreferences();
    readPreferences(path.c_str());
    EXPECT_EQ(MusicVolume, c.music);
    EXPECT_EQ(RadioVolume, c.radio);
    EXPECT_EQ(SFXVolume, c.sfx);
    EXPECT_EQ(use90PixelSprite, c.use90);
    EXPECT_EQ(only45Pixel, c.only45);
  }
}

} // namespace
