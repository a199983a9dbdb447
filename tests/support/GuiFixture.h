#pragma once
// The GUI test fixture: a display whose buffer the test owns (as the display owns the real
// one) as the screen port, screenWindow over it, every input owner and GUI hook cleared, and,
// on request, the generated art package, the generated font folder and a font table. Widgets
// kept with keep() are deleted newest first (children before their parents) at the end.
//
// SetUp and TearDown are each made of two halves, so a fixture that has to put something of
// its own between them (hooks before the screen window, a timer manager that must outlive
// the widgets) calls the halves itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "gui/aFont.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"

namespace guitest {

inline constexpr int32_t screenW = 640;
inline constexpr int32_t screenH = 480;

// Opens the generated art package into `file` as start-up opens it, and makes it the
// application's art file. 0 on success.
int32_t openSampleArt(PacketFile& file);

// The file name of the generated font of a font table cell: rows 0..7 are the colours, the
// columns the plain, 10 and 12 point sizes.
std::string sampleFontName(int32_t row, int32_t column);

// Points fontPath at the generated font folder while it lives.
class SampleFontFolder {
public:
  SampleFontFolder();
  ~SampleFontFolder();
  SampleFontFolder(const SampleFontFolder&) = delete;
  SampleFontFolder& operator=(const SampleFontFolder&) = delete;

private:
  std::string saved;
};

// The generated fonts in a table like the one start-up fills: the colour rows in the first
// `columns` sizes, and the two drop-shadow fonts when asked.
struct SampleFonts {
  explicit SampleFonts(int32_t columns = fontColumnCount, bool dropShadows = false);
  ~SampleFonts();
  SampleFonts(const SampleFonts&) = delete;
  SampleFonts& operator=(const SampleFonts&) = delete;

  aFont cells[fontRowCount][fontColumnCount];
  aFont* table[fontRowCount][fontColumnCount] = {};

private:
  void load(int32_t row, int32_t column, const std::string& name);
};

class GuiFixture : public ::testing::Test {
protected:
  explicit GuiFixture(int32_t width = screenW, int32_t height = screenH, uint8_t background = 0)
      : displayWidth(width), displayHeight(height), displayBackground(background) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    ASSERT_NO_FATAL_FAILURE(openScreenWindow());
  }
  void TearDown() override {
    closeScreenWindow();
    closeScreen();
  }

  // The display and screenPort, the display size, input owners and hooks cleared.
  void openScreen();
  // A plain screenWindow over the whole display, below everything else.
  void openScreenWindow();
  // Deletes what keep() kept, newest first, then screenWindow.
  void closeScreenWindow();
  // Puts back the font table, font folder, art file and screen port; clears inputs and hooks.
  void closeScreen();

  // The generated art package as artFile until closeScreen.
  void openArt();
  // fontPath at the generated font folder until closeScreen.
  void openFontFolder();
  // `table` as the application's font table until closeScreen.
  void useFonts(aFont* (*table)[fontColumnCount]) { aUseFontTable(table); }

  // The sample fonts of a suite, loaded once from its SetUpTestSuite and freed from its
  // TearDownTestSuite (suites run one after the other).
  static void loadSampleFonts(int32_t columns = fontColumnCount, bool dropShadows = false) {
    fonts = new SampleFonts(columns, dropShadows);
  }
  static void freeSampleFonts() {
    delete fonts;
    fonts = nullptr;
  }
  static inline SampleFonts* fonts = nullptr;

  // A new object initialised and added to `parent` (none: left out of the tree).
  template <typename T>
  T* make(int32_t x, int32_t y, int32_t w, int32_t h, aObject* parent = nullptr) {
    T* object = keep(new T);
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(object->init(x, y, w, h), 0);
    if (parent != nullptr)
      parent->addChild(object);
    return object;
  }

  template <typename T> T* keep(T* object) {
    made.push_back(object);
    return object;
  }

  uint8_t pixelAt(int32_t x, int32_t y) const {
    return pixels[size_t(y) * size_t(displayWidth) + size_t(x)];
  }

  const int32_t displayWidth;
  const int32_t displayHeight;
  const uint8_t displayBackground;
  std::vector<uint8_t> pixels;
  aPort* screen = nullptr;
  PacketFile art;
  std::vector<aObject*> made;

private:
  std::string savedFontPath;
  bool fontFolderOpen = false;
  bool artOpen = false;
};

} // namespace guitest
