#pragma once
// The frame of the quantity dialog: the purchase frame art with OK and Cancel pictures,
// optional spinner arrows and a picture. It is copied into a screen's port when one is given
// (setPort) and shows itself over the screen otherwise. While open it holds the mouse.

#include <cstdint>

#include "frontend/lObject.h"

class aPort;

// The frame's art could not be loaded, or no memory for its ports.
inline constexpr int32_t logDialogBoxFailed = static_cast<int32_t>(0xCA3E0302u);

// Places on the frame.
inline constexpr int32_t dialogUpArrowX = 146;
inline constexpr int32_t dialogUpArrowY = 83;
inline constexpr int32_t dialogDownArrowY = 91;
inline constexpr int32_t dialogOkX = 63;
inline constexpr int32_t dialogCancelX = 118;
inline constexpr int32_t dialogButtonsY = 130;

class LogDialogBox : public lObject {
public:
  LogDialogBox() = default;
  ~LogDialogBox() override;

  using lObject::init;
  // Loads the frame art and the pictures of its buttons and arrows; hidden, with two buttons
  // and the spinner. 0, or logDialogBoxFailed.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;

  void setTwoButton(bool two) { twoButton = two; }
  void setSpinner(bool spinner) { spinnerShown = spinner; }
  void setCallback(void (*callback)(int32_t result)) { closeCallback = callback; }
  // The port the dialog's face is copied into at the dialog's position; null: none.
  void setPort(aPort* port) { targetPort = port; }

  // Takes the mouse, comes to the front, draws its frame and shows.
  virtual void activate();
  // Gives the mouse back, hides and reports the result to the close callback.
  virtual void deactivate(int32_t result);

  bool twoButtons() const { return twoButton; }
  bool spinner() const { return spinnerShown; }

protected:
  // The saved background, the frame, the arrows (or a clear patch), the buttons and the
  // picture.
  void drawBackground();
  // The face copied into the target port, when there is one.
  void copyToTarget();

  lPort* frameArt = nullptr;
  lPort* okArt = nullptr;
  lPort* cancelArt = nullptr;
  lPort* okDownArt = nullptr;
  lPort* cancelDownArt = nullptr;
  lPort* upArt = nullptr;
  lPort* downArt = nullptr;
  lPort* upDownArt = nullptr;
  lPort* downDownArt = nullptr;
  bool twoButton = true;
  bool spinnerShown = true;
  void (*closeCallback)(int32_t result) = nullptr;
  lPort* picture = nullptr;
  aPort* targetPort = nullptr;
  lPort* savedBackground = nullptr;
  bool captureBackground = false;
};

// An art file as a new port of the logistics heap; null when it cannot be had.
lPort* loadDialogArt(const char* name);
void freeDialogArt(lPort*& port);
