/*
 * Builds a running campaign with menu screens that tests can drive without real sound or a
 * complete set of art. SetUp starts the campaign, diverts the music and announcer hooks into two
 * shared vectors and makes screens if the view has none. Tests then write files to the save
 * folder, call refillLists, select an entry and read the message box. TearDown unhooks and frees
 * the screens made here, restores the hooks and then lets the base fixture finish.
 */
#pragma once
// The controller with the sample campaign loaded and the main menu's screens in the view: the
// controller's own when it makes them, else plain screens made here (a main screen, the load
// and save screens with their lists, the preferences screen with its four sliders). The lists
// show the save folder's ".sav" files in name order after "<empty>".

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "LogScreensFixture.h"
#include "campaign/LogisticsHeap.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FileScrollPane.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/ReusableDialog.h"
#include "frontend/lButton.h"
#include "frontend/lSlider.h"
#include "gui/GuiGlobals.h"
#include "mission/MissionHooks.h"

namespace menutest {

// Declared at namespace level so that the hook lambdas can reach them without a capture. They
// outlive a single test, which is why SetUp clears them.
inline std::vector<std::string> music;
inline std::vector<int32_t> announcements;

class MenuScreens : public screentest::LogScreens {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LogScreens::SetUp());
    // An existing knob picture is kept. The file has to be in place before any slider is made.
    if (!std::filesystem::exists(art(lSliderKnobArt)))
      writeFile(art(lSliderKnobArt), fronttest::tgaFilled(10, 6, 7));
    std::filesystem::create_directories(savePath);
    ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
    music.clear();
    announcements.clear();
    // The hooks are replaced after the campaign has started, so sounds from the start are not
    // recorded.
    savedHooks = missionHooks;
    missionHooks.stopMusic = [] { music.push_back("stop"); };
    missionHooks.playTune = [](int32_t tune, bool looped) {
      music.push_back("tune " + std::to_string(tune) + (looped ? " looped" : ""));
    };
    missionHooks.playAnnouncer = [](int32_t bite) { announcements.push_back(bite); };
    // The main screen answers for all four: if it is missing, the whole set is made here.
    if (logView.mainScreen == nullptr) {
      logView.mainScreen = made(plainScreen());
      logView.loadScreen = made(listScreen(false));
      logView.saveScreen = made(listScreen(true));
      logView.prefScreen = made(preferencesScreen());
    }
    // Borrowed from the controller's widgets and not freed by this fixture.
    box = controllerWidgets.messageBox;
    ASSERT_NE(box, nullptr);
  }

  void TearDown() override {
    for (JxSplashScreen* screen : ownScreens) {
      // Clears just the view fields that point at this screen, so a screen the controller made is
      // left in place.
      for (JxSplashScreen** field :
           {&logView.mainScreen, &logView.loadScreen, &logView.saveScreen, &logView.prefScreen})
        if (*field == screen)
          *field = nullptr;
      // The view must not keep a pointer to a screen that is about to be deleted.
      if (logView.currentScreen == screen)
        logView.currentScreen = nullptr;
      dropScreen(screen);
    }
    ownScreens.clear();
    missionHooks = savedHooks;
    LogScreens::TearDown();
  }

  // Refills both lists from the save folder.
  void refillLists() {
    refill(logView.loadScreen->fileList);
    refill(logView.saveScreen->fileList);
  }

  // The entry's index in the list, or -1.
  static int32_t indexOf(const FileScrollPane* list, const std::string& name) {
    for (int32_t i = 0; i < list->fileCount; ++i)
      if (name == list->fileNames[i])
        return i;
    return -1;
  }
  static std::vector<std::string> names(const FileScrollPane* list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list->fileCount; ++i)
      out.push_back(list->fileNames[i]);
    return out;
  }
  // Sets the index directly and sends no list event. A failed assertion returns from this method
  // alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void select(FileScrollPane* list, const std::string& name) {
    const int32_t index = indexOf(list, name);
    ASSERT_GE(index, 0) << name;
    list->selectedIndex = index;
  }

  // Joins the parts without a separator, so savePath must end in one. It is read at each call and
  // follows any change a test makes.
  std::string savedFile(const std::string& name) const { return savePath + name + ".sav"; }
  bool boxShowing() const { return box->IsShowing() != 0; }
  // A null text becomes an empty string, since a std::string cannot be built from null.
  std::string boxText() const { return box->text() != nullptr ? box->text() : ""; }

  ReusableDialog* box = nullptr;

private:
  // Records the screen for TearDown, which frees what is listed here.
  JxSplashScreen* made(JxSplashScreen* screen) {
    ownScreens.push_back(screen);
    return screen;
  }

  static JxSplashScreen* plainScreen() {
    auto* screen = new JxSplashScreen;
    EXPECT_EQ(screen->lObject::init(0, 0, 640, 480), 0);
    // Starts hidden, so a test can tell whether the code under test showed it.
    screen->ShowGUIWindow(0);
    screenWindow->addChild(screen);
    return screen;
  }

  static lButton* button(JxSplashScreen* screen) {
    auto* made = new lButton;
    EXPECT_EQ(made->init(0, 0, 40, 14), 0);
    screen->addChild(made);
    return made;
  }

  JxSplashScreen* listScreen(bool save) {
    JxSplashScreen* screen = plainScreen();
    auto* list = new FileScrollPane;
    // Set before the refill below, which uses it to decide whether "<empty>" is added.
    list->savePane = save;
    // Without the list's own art it stays a bare object that the test fills.
    if (list->init(10, 10, 240, 150) == 0) {
      screen->addChild(list);
      // A start directory that is still null later marks a bare list, whose names this fixture
      // must free itself.
      list->setStartDirectory(savePath.c_str());
    }
    screen->fileList = list;
    screen->actionButton = button(screen);
    screen->deleteButton = button(screen);
    refill(list);
    return screen;
  }

  static JxSplashScreen* preferencesScreen() {
    JxSplashScreen* screen = plainScreen();
    screen->numElements = 7;
    // Taken from logMalloc because dropScreen gives it back with logFree.
    screen->elements = static_cast<lObject**>(logMalloc(sizeof(lObject*) * 7));
    for (int32_t i = 0; i < 7; ++i)
      screen->elements[i] = nullptr;
    // Slots 0 to 2 stay null. Slider 3 runs from 0 to 3 and sliders 4 to 6 from 0 to 127.
    for (int32_t i = 3; i <= 6; ++i) {
      auto* slider = new lSlider;
      EXPECT_EQ(slider->init(10, 20 * i, 140, 6), 0);
      slider->setRange(0, i == 3 ? 3 : 127);
      screen->addChild(slider);
      screen->elements[i] = slider;
    }
    return screen;
  }

  // The list's entries: the controller's list reads the folder itself; a bare one gets the
  // same names here.
  static void refill(FileScrollPane* list) {
    if (list->upArrowArt != nullptr || list->startDirectory != nullptr) {
      list->getAllFiles(".sav");
      return;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(savePath)) {
      const std::string name = entry.path().filename().string();
      // The length test keeps the substr offset valid and skips a file called just ".sav".
      // "Alpha.sav" has nine characters and is listed as "Alpha".
      if (name.size() > 4 && name.substr(name.size() - 4) == ".sav")
        files.push_back(name.substr(0, name.size() - 4));
    }
    // Directory order is unspecified, so the names are sorted. "<empty>" goes in afterwards and so
    // stays first.
    std::sort(files.begin(), files.end());
    if (list->savePane)
      files.insert(files.begin(), "<empty>");
    // Must run while fileCount still holds the old count, which tells how many names to free.
    freeNames(list);
    // The extra slot keeps the request above zero bytes when the folder holds no saves.
    list->fileNames = static_cast<char**>(logMalloc(sizeof(char*) * (files.size() + 1)));
    list->damaged = static_cast<uint8_t*>(logMalloc(files.size() + 1));
    for (size_t i = 0; i < files.size(); ++i) {
      list->fileNames[i] = logCopyText(files[i].c_str(), 64);
      // The controller's list reads each summary; here a name saying so stands for it.
      list->damaged[i] = files[i].find("Damaged") != std::string::npos ? 1 : 0;
    }
    list->fileCount = int32_t(files.size());
    // An index that is still in range is kept, even if another name now stands there. Index 3 in a
    // list cut to three entries becomes -1.
    if (list->selectedIndex >= list->fileCount)
      list->selectedIndex = -1;
  }

  static void freeNames(FileScrollPane* list) {
    for (int32_t i = 0; i < list->fileCount; ++i)
      logFree(list->fileNames[i]);
    logFree(list->fileNames);
    logFree(list->damaged);
    list->fileNames = nullptr;
    list->damaged = nullptr;
    // With the count at zero, a second call finds no names to free again.
    list->fileCount = 0;
  }

  // The parent lets go of the object first, so it is not left with a pointer to deleted memory.
  static void dropObject(aObject* object) {
    if (object->parent() != nullptr)
      object->parent()->removeChild(object);
    object->destroy();
    delete object;
  }

  // Frees the list, buttons and elements before the screen that holds them, clearing the pointers
  // so that destroying the screen finds none to freed objects.
  static void dropScreen(JxSplashScreen* screen) {
    if (screen->fileList != nullptr) {
      if (screen->fileList->startDirectory == nullptr)
        freeNames(screen->fileList);
      dropObject(screen->fileList);
      screen->fileList = nullptr;
    }
    for (lButton** button : {&screen->actionButton, &screen->deleteButton})
      if (*button != nullptr) {
        dropObject(*button);
        *button = nullptr;
      }
    if (screen->elements != nullptr) {
      for (int32_t i = 0; i < screen->numElements; ++i)
        if (screen->elements[i] != nullptr)
          dropObject(screen->elements[i]);
      logFree(screen->elements);
      screen->elements = nullptr;
      screen->numElements = 0;
    }
    dropObject(screen);
  }

  // Stays empty when the controller made the screens, and TearDown then frees none.
  std::vector<JxSplashScreen*> ownScreens;
  MissionHooks savedHooks;
};

} // namespace menutest
