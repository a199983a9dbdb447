#pragma once
// A pop-up menu: up to 25 command rows, each with a text, an optional shortcut letter shown at
// its right edge, a callback and a data word. A separator is a row of its own whose text is
// exactly "::::". Moving the pointer lights the row under it; releasing the left button over a
// command row runs that row's callback, and any release hides the menu and lets the mouse go.
// Texts handed in are only read: the menu keeps its own copies, cut to 39 characters.
// Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aCallback;
class aFont;

inline constexpr int32_t aMenuMaxItems = 25;
// Bytes of each row's text slot, terminating 0 included.
inline constexpr int32_t aMenuTextSlot = 40;
inline constexpr const char* aMenuSeparatorText = "::::";

inline constexpr int32_t aMenuFull = int32_t(0xEEEE0001);
inline constexpr int32_t aMenuNoCallback = int32_t(0xEEEE0002);
inline constexpr int32_t aMenuBadIndex = int32_t(0xEEEE0003);
inline constexpr int32_t aMenuNoTextMemory = int32_t(0xBADD0001);
// GetItemLetter's answer for an index out of range.
inline constexpr char aMenuNoSuchLetter = 3;

class aMenu : public aObject {
public:
  aMenu() = default;
  ~aMenu() override;

  // aObject::init, the white font, an empty text buffer, every row's data -1 without callback
  // or letter, back colour 0, row height font height + 8. 0, aObject::init's status, or
  // aMenuNoTextMemory.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Frees the texts and the callbacks (no rows, none lit), then aObject::destroy. Safe more
  // than once.
  void destroy() override;
  void draw() override;
  // Mouse moves light the row under the pointer; a left release runs the row under it (when
  // it is a command row inside the menu), then hides the menu and releases the mouse grab.
  // Nothing else is handled.
  void handleEvent(aEvent* event) override;
  // Non-zero also marks the menu as just shown.
  void ShowGUIWindow(int show) override;

  // The new row's index, aMenuFull or aMenuNoCallback. Data 0.
  int32_t AddItem(const char* text);
  // The new row count, or aMenuFull.
  int32_t AddSeparator();
  // 1, or 0 when there is no such row. The rows below move up one with their callbacks, data
  // words, texts and letters.
  int32_t RemoveItem(int32_t index);
  // Removes the first row whose text equals the text, case ignored.
  int32_t RemoveItem(const char* text);
  // 0 or aMenuBadIndex.
  int32_t ChangeItemString(int16_t index, const char* text);
  // Ignored for an index out of range or a row without callback (a separator).
  void SetCallback(int16_t index, void (*function)());
  void SetMessage(int16_t index, aObject* target, int32_t message);
  // 0 or aMenuBadIndex.
  int32_t SetItemData(int16_t index, int32_t value);
  // The data word, or aMenuBadIndex.
  int32_t GetItemData(int16_t index) const;
  // Ignored out of range. The first letter given widens the menu to show it.
  void SetItemLetter(int16_t index, char letter);
  char GetItemLetter(int16_t index) const;

  // Width: the widest row's (text width + 4) x 1.25, plus the width of "W" + 6 once the menu
  // has letters; height: rows x row height.
  void ResizeMenu();
  // Moves the menu back inside the application's scroll rectangle.
  void KeepOnScreen();

  void setAlignRight(int32_t right) { alignRight = right; }
  int32_t itemCount() const { return menuCount; }
  int32_t hotRow() const { return hotItem; }
  int32_t rowSize() const { return rowHeight; }
  int32_t wasJustShown() const { return justShown; }
  void setJustShown(int32_t shown) { justShown = shown; }
  // The row's text, or null out of range.
  const char* itemText(int32_t index) const;
  aCallback* itemCallback(int32_t index) const;
  bool isSeparator(int32_t index) const;
  aFont* font() const { return menuFont; }

protected:
  int32_t alignRight = 0;
  int32_t menuCount = 0;
  int32_t hotItem = -1;
  char* menuTexts = nullptr;
  char itemLetters[aMenuMaxItems] = {};
  int32_t hasLetters = 0;
  int32_t itemData[aMenuMaxItems] = {};
  aFont* menuFont = nullptr;
  int32_t rowHeight = 0;
  aCallback* itemCallbacks[aMenuMaxItems] = {};
  int32_t justShown = 0;

private:
  bool validIndex(int32_t index) const { return index >= 0 && index < menuCount; }
  char* slot(int32_t index) const { return menuTexts + index * aMenuTextSlot; }
  void storeText(int32_t index, const char* text);
  // The row under a screen point inside the menu, or -1.
  int32_t rowAt(int32_t x, int32_t y);
  int32_t textWidth(const char* text) const;
};
