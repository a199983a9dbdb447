/*
 * Puts the GUI's global state into a known condition for a test and takes it down again: the
 * screen port over a pixel vector, the root window, the art file and the font folder. The screen
 * opens before its window and closes after it. Flags set by the optional art and font steps tell
 * closing which of them to undo.
 */
#include "support/GuiFixture.h"

#include <cstring>
#include <filesystem>

#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "support/SampleData.h"

namespace guitest {

int32_t openSampleArt(PacketFile& file) {
  const std::filesystem::path pak = testsupport::sampleDataFolder() / "data/art/art.pak";
  const int32_t status = file.open(pak.string().c_str(), fileModeRead, 50);
  if (status == 0)
    artFile = &file;
  return status;
}

std::string sampleFontName(int32_t row, int32_t column) {
  static const char* const stems[] = {"blkfnt", "red",    "yellow", "green",
                                      "blue",   "gryfnt", "white",  "dim"};
  static const char* const sizes[] = {".fnt", "10.fnt", "12.fnt"};
  return std::string(stems[row]) + sizes[column];
}

SampleFontFolder::SampleFontFolder() : saved(fontPath) {
  const std::string prefix = (testsupport::sampleDataFolder() / "data/fonts").string() + "/";
  EXPECT_LT(prefix.size(), guiPathSize);
  // EXPECT records a failure but carries on, so the length is tested again before the copy.
  if (prefix.size() < guiPathSize)
    std::strcpy(fontPath, prefix.c_str());
}

SampleFontFolder::~SampleFontFolder() { std::strcpy(fontPath, saved.c_str()); }

SampleFonts::SampleFonts(int32_t columns, bool dropShadows) {
  // Holds fontPath at the sample folder for the loads below and restores it when the constructor
  // ends.
  SampleFontFolder folder;
  for (int32_t row = 0; row < 8; ++row)
    for (int32_t column = 0; column < columns; ++column)
      load(row, column, sampleFontName(row, column));
  if (dropShadows) {
    load(fontRowYellowDrop, 0, "yelldrp.fnt");
    load(fontRowBlueDrop, 0, "bluedrp.fnt");
  }
}

SampleFonts::~SampleFonts() {
  for (auto& row : cells)
    for (aFont& font : row)
      font.destroy();
}

void SampleFonts::load(int32_t row, int32_t column, const std::string& name) {
  EXPECT_EQ(cells[row][column].init(name.c_str()), 0) << name;
  table[row][column] = &cells[row][column];
}

void GuiFixture::openScreen() {
  pixels.assign(size_t(displayWidth) * size_t(displayHeight), displayBackground);
  screen = new aPort;
  screenPort = screen;
  ASSERT_EQ(screen->init(displayWidth, displayHeight), 0);
  screen->bitmap()->buffer = pixels.data(); // the test's, not the port's
  guiDisplayWidth = displayWidth;
  guiDisplayHeight = displayHeight;
  guiInput = aInputOwners{};
  guiHooks = aGuiHooks{};
  guiHooks.mouseCapture = nullptr;
}

void GuiFixture::openScreenWindow() {
  screenWindow = new aObject;
  ASSERT_EQ(screenWindow->init(0, 0, displayWidth, displayHeight), 0);
  screenWindow->setDepth(-100);
}

void GuiFixture::closeScreenWindow() {
  // An object that is already gone by now is no longer live and is skipped, not deleted twice.
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    if (aObject::isLive(*it))
      delete *it;
  made.clear();
  if (screenWindow != nullptr && aObject::isLive(screenWindow))
    delete screenWindow;
  screenWindow = nullptr;
}

void GuiFixture::closeScreen() {
  aUseFontTable(nullptr);
  if (fontFolderOpen)
    std::strcpy(fontPath, savedFontPath.c_str());
  fontFolderOpen = false;
  if (artOpen) {
    // Cleared before closing so that artFile does not point at a closed package.
    artFile = nullptr;
    art.close();
  }
  artOpen = false;
  if (screen != nullptr) {
    // Detached first, so the port holds no pointer to the vector's memory when it is deleted.
    screen->bitmap()->buffer = nullptr;
    delete screen;
  }
  screen = nullptr;
  screenPort = nullptr;
  guiInput = aInputOwners{};
  guiHooks = aGuiHooks{};
}

void GuiFixture::openArt() {
  ASSERT_EQ(openSampleArt(art), 0);
  artOpen = true;
}

void GuiFixture::openFontFolder() {
  savedFontPath = fontPath;
  // Set once the old path is saved and before the length check, so closing restores the path even
  // when that check ends this method.
  fontFolderOpen = true;
  const std::string prefix = (testsupport::sampleDataFolder() / "data/fonts").string() + "/";
  ASSERT_LT(prefix.size(), guiPathSize);
  std::strcpy(fontPath, prefix.c_str());
}

} // namespace guitest
