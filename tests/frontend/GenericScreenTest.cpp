// Screens made from screen files: the elements each type makes, blocks, the shared background,
// the callback numbers, the main screen's gray buttons, and refusals that leave nothing made.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "app/SystemConfig.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "frontend/ConnectScreens.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/GameList.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/lButton.h"
#include "frontend/lPort.h"
#include "frontend/lScrollTextObject.h"
#include "frontend/lSlider.h"
#include "support/GoldenText.h"
#include "support/SampleData.h"

namespace {

// Screen-file text pieces: a 64 x 48 background and widgets on it.
std::string header(int32_t count) {
  // The count takes in the background, which is element 0, so a background and one button need
  // header(2). Nothing here checks it against the pieces appended afterwards; the caller must keep
  // the two in step.
  return "VAReza\r\n[Elements]\r\nl NumElements=" + std::to_string(count) + "\r\n";
}

// Writes the section header and the keys the element types here share. No further section is
// opened at the end, so a key line appended straight after the result still belongs to this
// element. The default 16 x 8 size matches the b_*.tga pictures.
std::string element(int32_t index, int32_t type, const std::string& art, int32_t x = 4,
                    int32_t y = 4, int32_t w = 16, int32_t h = 8) {
  return "[Element" + std::to_string(index) + "]\r\nl ElementType=" + std::to_string(type) +
         "\r\nl Left=" + std::to_string(x) + "\r\nl Top=" + std::to_string(y) +
         "\r\nl Width=" + std::to_string(w) + "\r\nl Height=" + std::to_string(h) +
         "\r\nst NormalArt=\"" + art + "\"\r\n";
}

std::string background(const std::string& art = "bk.tga") {
  // The index is fixed at 0 because a background in a later slot is refused. UseBackPalette is a
  // required key, so it is written even when no palette is wanted.
  return element(0, elementBackground, art, 0, 0, 64, 48) + "b UseBackPalette=FALSE\r\n";
}

// A button (or toggle) with all four pictures; `extra` lines follow its keys.
std::string button(int32_t index, int32_t type, const std::string& extra = "") {
  // The art names match the four b_*.tga files SetUp writes. Without `extra` the button has no
  // Callback key, which is accepted; a toggle that has one is refused.
  return element(index, type, "b_u.tga") +
         "st GreyArt=\"b_g.tga\"\r\nst PressArt=\"b_p.tga\"\r\nst OverArt=\"b_o.tga\"\r\n"
         "l OverSFX=-1\r\nl PressSFX=15\r\n" +
         extra;
}

std::string slider(int32_t index, int32_t callback) {
  // Unlike a button, a slider must have a Callback key, so the number is a required argument. It
  // is looked up with sliderRoutine, not among the button routines.
  return element(index, elementSlider, "NONE", 4, 30, 40, 8) +
         "l MinValue=0\r\nl MaxValue=127\r\nl Callback=" + std::to_string(callback) + "\r\n";
}

// Meant for the `extra` argument of button(), so that the key lands in that button's section.
std::string callback(int32_t number) { return "l Callback=" + std::to_string(number) + "\r\n"; }

// Fixture for tests that turn text into screens. It fills the temporary art folder, keeps the
// screens that read() makes, and deletes them before the heap and window beneath them go away.
class ScreenFiles : public fronttest::FrontendFixture {
protected:
  void SetUp() override {
    // The base part comes first: it creates the logistics heap and points artPath at the folder
    // written to below. If it fails, the rest of the set-up is skipped.
    ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
    // Each picture is one flat colour with a number of its own, so a test can tell which file was
    // loaded from the first pixel: 5 is bk.tga, 6 is other.tga, 20 is pic.tga.
    writeArt("bk.tga", fronttest::tgaFilled(64, 48, 5));
    writeArt("other.tga", fronttest::tgaFilled(64, 48, 6));
    writeArt("b_u.tga", fronttest::tgaFilled(16, 8, 10));
    writeArt("b_g.tga", fronttest::tgaFilled(16, 8, 11));
    writeArt("b_p.tga", fronttest::tgaFilled(16, 8, 12));
    writeArt("b_o.tga", fronttest::tgaFilled(16, 8, 13));
    writeArt("pic.tga", fronttest::tgaFilled(8, 8, 20));
    writeArt("prefs_02.tga", fronttest::tgaFilled(4, 8, 30));
    // Saved games are looked for in a new, empty folder, so the player's own saves cannot change
    // which buttons are gray. TearDown puts the old path back.
    savedSave = savePath;
    std::filesystem::create_directories(folder.path / "save");
    savePath = (folder.path / "save").string() + "/";
    // The error state is global; clearing it keeps an earlier test's text out of this test's
    // failure messages.
    clearLogisticsError();
  }

  void TearDown() override {
    // The order matters: the screens go while the window and the logistics heap still exist, since
    // the base TearDown closes the one and destroys the other. The main screen pointer is then
    // cleared because it may name a screen just deleted.
    for (JxSplashScreen* screen : made)
      delete screen;
    logView.mainScreen = nullptr;
    savePath = savedSave;
    FrontendFixture::TearDown();
  }

  // Reads the text as a screen file into a new screen; its status in `status`.
  JxSplashScreen* read(const std::string& text, int32_t& status,
                       const std::string& name = "screen.ovt") {
    // Calls that use the default name overwrite the same file. The VarEzaFile lasts only until
    // this function returns, so the screen has to take all it needs from it during init.
    const auto path = folder.writeText(name, text);
    VarEzaFile file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    auto* screen = new JxSplashScreen;
    // Recorded before init runs, so a screen that init refuses is still deleted in TearDown.
    made.push_back(screen);
    status = screen->init(file);
    return screen;
  }
  JxSplashScreen* readGood(const std::string& text) {
    int32_t status = -1;
    JxSplashScreen* screen = read(text, status);
    // A failed status is reported but does not stop the test, and the screen is returned all the
    // same. A test that would crash on a half-made screen needs its own ASSERT.
    EXPECT_EQ(status, 0) << logisticsErrorText();
    return screen;
  }

  static lButton* buttonAt(GenericScreen* screen, int32_t index) {
    // The cast is unchecked: the index must be that of a button or toggle. An empty slot gives
    // null.
    return static_cast<lButton*>(screen->element(index));
  }

  // Owns the screens made by read() until TearDown. A test that deletes them earlier must also
  // clear this list, or they would be deleted twice.
  std::vector<JxSplashScreen*> made;
  std::string savedSave;
};

// What the screen files' numbers lead to: the menu's routines, the connect screens' routines,
// and nothing for the rest.
TEST_F(ScreenFiles, CallbackNumbersMapToTheirRoutines) {
  // These routines are outside the multiplayer group, so both lookups are checked for each number:
  // the routine it leads to, and that isMultiplayerCallback says no.
  const std::pair<int32_t, aCallbackFunction> known[] = {
      {0, NewCampaign},  {1, SaveScreen},   {2, LoadScreen},  {3, ShowPreferences},
      {5, ReplayCinema}, {6, ReturnToGame}, {7, GameOverMan}, {8, LoadGame},
      {9, SaveGame},     {10, DeleteGame},  {11, Cancel},     {35, CancelPrefs},
      {36, WritePrefs}};
  for (const auto& [number, function] : known) {
    EXPECT_EQ(screenCallbackFunction(number), function) << number;
    EXPECT_FALSE(isMultiplayerCallback(number)) << number;
  }
  const std::pair<int32_t, aCallbackFunction> connect[] = {{4, ConnectScreen},
                                                           {12, ShowModemScreen},
                                                           {13, ShowSerialScreen},
                                                           {14, ShowLANScreen},
                                                           {15, ShowInternet},
                                                           {16, CancelToConnect},
                                                           {17, CancelToLAN},
                                                           {18, HostGame},
                                                           {19, JoinGame},
                                                           {20, CreateSession},
                                                           {21, GO},
                                                           {22, Leave},
                                                           {23, WaitForCall},
                                                           {24, GetNumber},
                                                           {25, Dial},
                                                           {37, CreateSerialSession},
                                                           {38, SerialJoinButtonPressed}};
  for (const auto& [number, function] : connect) {
    EXPECT_EQ(screenCallbackFunction(number), function) << number;
    EXPECT_TRUE(isMultiplayerCallback(number)) << number;
  }
  // Numbers below, between and above the two tables must give neither a routine nor a multiplayer
  // mark. 26 is among them because it belongs to a slider and means nothing on a button.
  for (int32_t number : {-1, 26, 30, 34, 39})
    EXPECT_FALSE(isMultiplayerCallback(number) || screenCallbackFunction(number)) << number;
  // Sliders have a lookup of their own. 26 and 29 lead to routines, and 30, just past them, gives
  // null.
  EXPECT_EQ(sliderRoutine(26), SlideScreenBrightness);
  EXPECT_EQ(sliderRoutine(29), SlideFXVolume);
  EXPECT_EQ(sliderRoutine(30), nullptr);
}

TEST_F(ScreenFiles, ArtNamesStayUnderTheArtFolder) {
  // Both kinds of slash may separate folders, whatever the platform.
  for (const char* good : {"bk.tga", "logart\\mnbk00.tga", "logart/x.tga"})
    EXPECT_TRUE(isScreenArtName(good)) << good;
  // Refused are the empty name, a step up with .. at the start or in the middle, a leading slash
  // of either kind, a drive letter, a doubled separator and a name that ends in a separator.
  for (const char* bad : {"", "..\\secret.tga", "logart\\..\\x.tga", "\\abs.tga", "/etc/passwd",
                          "c:\\x.tga", "logart\\\\x.tga", "logart\\"})
    EXPECT_FALSE(isScreenArtName(bad)) << bad;
}

// Every element type the screens build, each in its place and shown.
TEST_F(ScreenFiles, ElementsOfEachTypeJoinTheScreen) {
  JxSplashScreen* screen =
      readGood(header(7) + background() + button(1, elementButton, callback(8)) +
               element(2, elementReserved2, "NONE") + element(3, elementTextField, "NONE") +
               element(4, elementPicture, "pic.tga", 20, 20, 8, 8) + slider(5, 27) +
               button(6, elementToggle));
  // All seven slots count, though not all hold a child: slot 0 is the screen itself and the
  // reserved slot 2 stays null. That leaves the five children counted below, 1, 3, 4, 5 and 6.
  EXPECT_EQ(screen->numElements, 7);
  EXPECT_EQ(screen->element(0), screen);
  EXPECT_EQ(screen->element(2), nullptr);
  // Callback 8 makes the button the screen's action button and leaves it gray after init; the
  // button with callback 4 in EdgeCases starts out usable.
  EXPECT_EQ(screen->actionButton, screen->element(1));
  EXPECT_TRUE(buttonAt(screen, 1)->isGray());
  EXPECT_EQ(buttonAt(screen, 1)->callback()->function(), LoadGame);
  EXPECT_EQ(screen->element(4)->eventFunction(), ImageHandleEvent);
  EXPECT_EQ(screen->element(4)->depth(), 246);
  EXPECT_EQ(screen->element(5)->eventFunction(), SlideMusicVolume);
  EXPECT_EQ(screen->element(3)->backColor(), 31);
  EXPECT_EQ(screen->numberOfChildren(), 5);
  for (int32_t i : {1, 3, 4, 5, 6})
    EXPECT_NE(screen->element(i)->IsShowing(), 0) << i;
  // The children are marked as showing while the screen is not: init attaches the screen to the
  // window but leaves it hidden until ShowGUIWindow.
  EXPECT_EQ(screen->IsShowing(), 0);
  EXPECT_EQ(screen->parent(), screenWindow);
  EXPECT_EQ(screen->lport(), JxSplashScreen::genericPort);
  // Colour 5 shows that bk.tga went into the port the screens share, and 20 that the picture has
  // its own art in a separate port.
  EXPECT_EQ(screen->lport()->bits()[0], 5);
  EXPECT_EQ(screen->element(4)->lport()->bits()[0], 20);
}

// The edge cases of screen files, each with what it must leave.
TEST_F(ScreenFiles, EdgeCases) {
  struct Case {
    const char* name;
    std::string text;
    int32_t status;
    // Left null for a file that must be refused; the loop then checks that the screen was not
    // attached to a parent.
    std::function<void(JxSplashScreen*)> check;
  };
  const Case cases[] = {
      {"no Blocks block", header(2) + background() + button(1, elementButton), 0,
       [](JxSplashScreen* s) {
         // A block count of -1 stands for a file without a Blocks section. showBlock then hides
         // nothing, so the button stays on.
         EXPECT_EQ(s->blockCount, -1);
         s->showBlock(0);
         EXPECT_NE(s->element(1)->IsShowing(), 0);
       }},
      {"a block of zeros shows only the background",
       header(3) + "[Blocks]\r\nl Block Count=2\r\nuc[3] Block0=7,0,0,\r\nuc[3] Block1=0,2,0,\r\n" +
           background() + button(1, elementButton) + button(2, elementButton),
       0,
       [](JxSplashScreen* s) {
         // Entries after the first are element numbers, and 0 names none. Block0=7,0,0 therefore
         // hides both buttons, and the 7 in first place is accepted although there is no element
         // 7. Block1=0,2,0 shows button 2 alone.
         EXPECT_EQ(s->blockCount, 2);
         s->showBlock(0);
         EXPECT_EQ(s->element(1)->IsShowing(), 0);
         EXPECT_EQ(s->element(2)->IsShowing(), 0);
         s->showBlock(1);
         EXPECT_EQ(s->element(1)->IsShowing(), 0);
         EXPECT_NE(s->element(2)->IsShowing(), 0);
         s->showBlock(2); // no such block: nothing changes
         EXPECT_NE(s->element(2)->IsShowing(), 0);
       }},
      {"a slider with callback 30 gets no routine", header(2) + background() + slider(1, 30), 0,
       [](JxSplashScreen* s) { EXPECT_EQ(s->element(1)->eventFunction(), nullptr); }},
      {"the multiplayer button opens the connect screen",
       header(2) + background() + button(1, elementButton, callback(4)), 0,
       [](JxSplashScreen* s) {
         EXPECT_FALSE(buttonAt(s, 1)->isGray());
         EXPECT_EQ(buttonAt(s, 1)->callback()->function(), ConnectScreen);
       }},
      {"a session list and text lists that scroll or not",
       header(4) + background() + element(1, elementGameList, "NONE") +
           element(2, elementScrollText, "NONE") + "b Scrolling=TRUE\r\n" +
           element(3, elementScrollText, "NONE") + "b Scrolling=FALSE\r\n",
       0,
       [](JxSplashScreen* s) {
         // The casts check the real class made for each type. Both text lists are the same class
         // and differ only in the flag read from their Scrolling key, which is required.
         EXPECT_NE(dynamic_cast<GameList*>(s->element(1)), nullptr);
         auto* scrolling = dynamic_cast<lScrollTextObject*>(s->element(2));
         auto* fixed = dynamic_cast<lScrollTextObject*>(s->element(3));
         ASSERT_NE(scrolling, nullptr);
         ASSERT_NE(fixed, nullptr);
         EXPECT_TRUE(scrolling->scrolling);
         EXPECT_FALSE(fixed->scrolling);
       }},
      {"a text list without its Scrolling key",
       header(2) + background() + element(1, elementScrollText, "NONE"), screenFileMissingKey,
       nullptr},
      {"callback 30 on a button", header(2) + background() + button(1, elementButton, callback(30)),
       screenFileBadCallback, nullptr},
      {"a toggle with a Callback key",
       header(2) + background() + button(1, elementToggle, callback(0)), screenFileBadCallback,
       nullptr},
      {"a background that is not first",
       header(2) + background() + element(1, elementBackground, "bk.tga"), screenFileBadElement,
       nullptr},
      {"a block naming an empty slot",
       header(2) + "[Blocks]\r\nl Block Count=1\r\nuc[2] Block0=0,1,\r\n" + background() +
           element(1, elementReserved3, "NONE"),
       screenFileBadElement, nullptr},
      {"art outside the art folder",
       header(2) + background() + element(1, elementPicture, "..\\pic.tga"), screenFileBadName,
       nullptr},
      {"missing button art",
       header(2) + background() + element(1, elementButton, "gone.tga") +
           "st GreyArt=\"NONE\"\r\nst PressArt=\"NONE\"\r\nst "
           "OverArt=\"NONE\"\r\nl OverSFX=-1\r\nl PressSFX=15\r\n",
       screenFileNoArt, nullptr},
      {"an element count past the children a screen holds", header(300) + background(),
       screenFileBadElement, nullptr},
  };
  // Among the refusals, callback 30 on a button is an error, while the slider above with the same
  // number is accepted and merely gets no routine.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t status = -1;
    JxSplashScreen* screen = read(c.text, status);
    // Must be an ASSERT: the checks reach into elements that exist only if init ended as expected.
    ASSERT_EQ(status, c.status) << logisticsErrorText();
    if (c.check)
      c.check(screen);
    else
      EXPECT_EQ(screen->parent(), nullptr);
  }
}

// A missing required key: its own text, coded, and nothing of the screen left.
TEST_F(ScreenFiles, AMissingKeyIsRefusedWithNothingLeft) {
  // A good file with a block list, a button and a slider, from which each round cuts one line. The
  // searched text includes the line end, and find takes the first match: Height=48 is the
  // background's, since the button and slider are 8 high.
  const std::string whole = header(3) + "[Blocks]\r\nl Block Count=1\r\nuc[3] Block0=0,1,2,\r\n" +
                            background() + button(1, elementButton, callback(11)) + slider(2, 26);
  const std::pair<const char*, const char*> keys[] = {
      {"l NumElements=3\r\n", " Could not Find Elements number in Generic Screen "},
      {"l Block Count=1\r\n", " Could not find block count in Generic Screen "},
      {"l ElementType=1\r\n", " Could not Find Element Type in Generic Screen "},
      {"l Height=48\r\n", " Could not Find Element Coord in Generic Screen "},
      {"st NormalArt=\"bk.tga\"\r\n", " Could not Find Element Art in Generic Screen "},
      {"b UseBackPalette=FALSE\r\n",
       " Could not find UseBackPalette for background Generic Screen init "},
      {"st PressArt=\"b_p.tga\"\r\n", " Could not Find down button art in Generic Screen "},
      {"l OverSFX=-1\r\n", " Could not Find Element Sound in Generic Screen "},
      {"l MaxValue=127\r\n", " Couldn't locate max slider value"},
      {"l Callback=26\r\n", " Couldn't locate callback value"},
  };
  // Measured before the first screen is made, to be compared once all the refused ones are gone.
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  for (const auto& [line, text] : keys) {
    SCOPED_TRACE(line);
    std::string cut = whole;
    const size_t at = cut.find(line);
    ASSERT_NE(at, std::string::npos);
    // The whole line goes, line end included, so the key is absent rather than empty and the lines
    // around it stay intact.
    cut.erase(at, std::strlen(line));
    int32_t status = 0;
    JxSplashScreen* screen = read(cut, status);
    EXPECT_EQ(status, screenFileMissingKey);
    // The same code comes back from init and is stored with the global error text, so callers can
    // use either one.
    EXPECT_EQ(logisticsErrorCode(), screenFileMissingKey);
    EXPECT_STREQ(logisticsErrorText(), text);
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_EQ(screen->numberOfChildren(), 0);
    EXPECT_EQ(screen->elements, nullptr);
  }
  // The screens are deleted here rather than in TearDown so that the heap can be measured with
  // none left. An equal figure shows that the refusals gave back all the logistics memory they
  // took. Clearing the list prevents a second delete.
  for (JxSplashScreen* screen : made)
    delete screen;
  made.clear();
  EXPECT_EQ(logisticsHeap()->totalCoreLeft(), before);
}

TEST_F(ScreenFiles, ScreensSharingABackgroundLoadItOnce) {
  readGood(header(1) + background("bk.tga"));
  // Gone from the disk, the art is still the shared port's, named in another letter case.
  std::filesystem::remove(folder.path / "bk.tga");
  // With the file gone, a fresh load would end in screenFileNoArt, as missing.tga does below.
  // Success therefore proves that the name was matched against the art already held, and the 5
  // that it is still the same picture.
  JxSplashScreen* second = readGood(header(1) + background("BK.TGA"));
  EXPECT_EQ(second->lport()->bits()[0], 5);
  int32_t status = 0;
  read(header(1) + background("missing.tga"), status);
  EXPECT_EQ(status, screenFileNoArt);
}

// With the shared port holding another screen's art, a screen shown puts its own back.
TEST_F(ScreenFiles, AShownScreenShowsItsOwnBackground) {
  JxSplashScreen* first = readGood(header(1) + background("bk.tga"));
  readGood(header(1) + background("other.tga"));
  // Reading the second screen replaced the picture in the one shared port, so the first screen's
  // background is gone until that screen is shown.
  EXPECT_EQ(JxSplashScreen::genericPort->bits()[0], 6);
  first->ShowGUIWindow(1);
  EXPECT_EQ(JxSplashScreen::genericPort->bits()[0], 5);
  EXPECT_NE(first->IsShowing(), 0);
}

TEST_F(ScreenFiles, TheMainScreenGraysWhatCannotBeUsed) {
  // These buttons have no Callback key, so what turns gray here depends on the slot number alone:
  // 2, 3 and 7 out of 1 to 7.
  std::string text = header(8) + background();
  for (int32_t i = 1; i < 8; ++i)
    text += button(i, elementButton);
  JxSplashScreen* screen = readGood(text);
  // Set before the screen is shown, because ShowGUIWindow is where the gray states are worked out
  // for the main screen.
  logView.mainScreen = screen;
  screen->ShowGUIWindow(1);
  // No campaign: Save and Return to Game gray; no saved game: Load gray.
  for (int32_t i = 1; i < 8; ++i)
    EXPECT_EQ(buttonAt(screen, i)->isGray(), i == 2 || i == 3 || i == 7) << i;
  // One byte is enough: the file only has to be present under a saved game's name, and its content
  // plays no part. The screen must be shown again before Load, slot 3, changes.
  folder.writeText("save/savegame000.SAV", "x");
  screen->ShowGUIWindow(1);
  EXPECT_FALSE(buttonAt(screen, 3)->isGray());
}

TEST_F(ScreenFiles, ThePaletteComesFromTheBackgroundArt) {
  std::vector<uint8_t> art = fronttest::tgaFilled(4, 4, 1);
  // The palette follows the 18-byte TGA header with three bytes a colour, blue first. Colour 7
  // starts at 18 + 21 = 39, so byte 39 is its blue and byte 41 its red.
  art[18 + 3 * 7] = 40;      // blue of colour 7
  art[18 + 3 * 7 + 2] = 255; // red
  writeArt("pal.tga", art);
  std::string text = header(1) + background("pal.tga");
  // The 20 characters replaced are exactly the key and its FALSE; the line end after them stays.
  text.replace(text.find("UseBackPalette=FALSE"), 20, "UseBackPalette=TRUE");
  JxSplashScreen* screen = readGood(text);
  ASSERT_NE(screen->palette, nullptr);
  // The screen's palette is red first and has 6 bits a part, so the file's values are divided by
  // four: red 255 becomes 63 at index 21, and blue 40 becomes 10 at index 23.
  EXPECT_EQ(screen->palette[3 * 7], 63);
  EXPECT_EQ(screen->palette[3 * 7 + 2], 10);
  // Art that cannot be read gives null, and the error text names the file.
  EXPECT_EQ(getPaletteFromArt("nowhere.tga"), nullptr);
  EXPECT_STREQ(logisticsErrorText(), "Error reading 'nowhere.tga'");
}

// The base reader: no blocks, only backgrounds, buttons, fields and file lists, and only the
// main menu's own callbacks; the background gets a port of the screen's own.
TEST_F(ScreenFiles, TheBaseReaderKeepsToItsOwnElements) {
  // The file is written and opened by hand because read() makes a JxSplashScreen, and this test
  // needs the plain GenericScreen.
  const auto path =
      folder.writeText("base.ovt", header(3) + background() +
                                       button(1, elementButton, callback(11)) + slider(2, 26));
  VarEzaFile file;
  ASSERT_EQ(file.open(path.c_str()), 0);
  auto* screen = new GenericScreen;
  ASSERT_EQ(screen->init(file), 0) << logisticsErrorText();
  // The slider is skipped, not refused: init succeeds and its slot stays empty. Callback 11 makes
  // the button the cancel button.
  EXPECT_EQ(screen->element(2), nullptr);
  EXPECT_EQ(screen->cancelButton, screen->element(1));
  EXPECT_NE(screen->lport(), nullptr);
  EXPECT_NE(screen->lport(), JxSplashScreen::genericPort);
  EXPECT_EQ(screen->lport()->bits()[0], 5);
  // This screen is not in `made`, so the test deletes it itself, while the heap and window still
  // exist.
  delete screen;

  // 35 does lead to a routine, CancelPrefs, but the base reader does not take it and refuses the
  // whole file.
  const auto refused = folder.writeText("base2.ovt", header(2) + background() +
                                                         button(1, elementButton, callback(35)));
  VarEzaFile second;
  ASSERT_EQ(second.open(refused.c_str()), 0);
  screen = new GenericScreen;
  EXPECT_EQ(screen->init(second), screenFileBadCallback);
  EXPECT_EQ(screen->parent(), nullptr);
  delete screen;
}

// The sample preferences screen: OK, Cancel, and the four sliders with their routines.
TEST_F(ScreenFiles, TheSamplePreferencesScreen) {
  const std::string art = (testsupport::sampleDataFolder() / "data/art").string() + "/";
  // Strictly less leaves room for the closing zero that strcpy writes. The base TearDown restores
  // the old art path.
  ASSERT_LT(art.size(), sizeof artPath);
  std::strcpy(artPath, art.c_str());
  VarEzaFile file;
  ASSERT_EQ(file.open((art + "prefScreen.ovt").c_str()), 0);
  auto* screen = new JxSplashScreen;
  made.push_back(screen);
  ASSERT_EQ(screen->init(file), 0) << logisticsErrorText();
  EXPECT_EQ(buttonAt(screen, 1)->callback()->function(), WritePrefs);
  EXPECT_EQ(buttonAt(screen, 2)->callback()->function(), CancelPrefs);
  // The order is that of the sliders in the file, elements 3 to 6, after the background and the
  // two buttons.
  const aEventRoutine routines[4] = {SlideScreenBrightness, SlideMusicVolume, SlideRadioVolume,
                                     SlideFXVolume};
  for (int32_t k = 0; k < 4; ++k)
    EXPECT_EQ(screen->element(3 + k)->eventFunction(), routines[k]) << k;
  EXPECT_NE(screen->palette, nullptr);
}

// The sample main screen, shown with no campaign and no saves.
TEST_F(ScreenFiles, TheSampleMainScreen) {
  const std::string art = (testsupport::sampleDataFolder() / "data/art").string() + "/";
  ASSERT_LT(art.size(), sizeof artPath);
  std::strcpy(artPath, art.c_str());
  VarEzaFile file;
  ASSERT_EQ(file.open((art + "mainScreen.ovt").c_str()), 0);
  auto* screen = new JxSplashScreen;
  made.push_back(screen);
  ASSERT_EQ(screen->init(file), 0) << logisticsErrorText();
  EXPECT_EQ(screen->numElements, 9);
  // The same three slots turn gray as in the small main screen above; the eighth button stays
  // usable.
  logView.mainScreen = screen;
  screen->ShowGUIWindow(1);
  for (int32_t i = 1; i < 9; ++i)
    EXPECT_EQ(buttonAt(screen, i)->isGray(), i == 2 || i == 3 || i == 7) << i;
  // The screen has to be shown before the window is drawn. The frame drawn into `pixels` is then
  // sampled to text and compared with the stored one, which relies on the empty save folder to
  // keep Load gray.
  screenWindow->display();
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "main_screen",
                                             testsupport::sampledFrameText(pixels)));
}

} // namespace
