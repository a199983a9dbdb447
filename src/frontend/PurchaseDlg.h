#pragma once
// The quantity dialog of buying and selling: how many walking machines, pilots, components or
// vehicles, with the unit price, the quantity on a spinner and the resource points that would
// remain. Money is reckoned in 64 bits.

#include <cstdint>

#include "frontend/LogDialogBox.h"

// Kinds: pairs of buy and sell.
enum PurchaseKind : int32_t {
  purchaseBuyVorn = 0,
  purchaseSellVorn = 1,
  purchaseBuyPilot = 2,
  purchaseSellPilot = 3,
  purchaseBuyComponent = 4,
  purchaseSellComponent = 5,
  purchaseBuyVehicle = 6,
  purchaseSellVehicle = 7,
};

// The repeat timer of a held arrow, and its period.
inline constexpr int16_t purchaseArrowTimer = 6;
inline constexpr int32_t purchaseArrowPeriod = 200;
// A held arrow stops here; clicks may pass it (up to the maximum).
inline constexpr int32_t purchaseHeldLimit = 200;
// What a negative maximum stands for.
inline constexpr int32_t purchaseNoMaximum = 199;
// The frame the controller makes the dialog with.
inline constexpr int32_t purchaseDialogX = 229;
inline constexpr int32_t purchaseDialogY = 162;
inline constexpr int32_t purchaseDialogWidth = 181;
inline constexpr int32_t purchaseDialogHeight = 156;

using PurchaseCallback = void (*)(int32_t result, int32_t quantity);

class PurchaseDlg : public LogDialogBox {
public:
  PurchaseDlg() = default;
  ~PurchaseDlg() override;

  using LogDialogBox::init;
  // One question: the kind, the unit price, the most that may be chosen (negative: 199), two
  // lines of text and a picture (copied; null for none). The quantity starts at 1; a maximum
  // of 1 hides the spinner. 0, or logDialogBoxFailed when a copy cannot be made.
  int32_t init(int32_t kind, int32_t price, int32_t maximum, const char* line1, const char* line2,
               lPort* picture);
  void destroy() override;
  void handleEvent(aEvent* event) override;

  void activate() override;
  // Stops the arrow's repeat, gives the mouse back, hides and reports (result, quantity).
  void deactivate(int32_t result) override;
  void setCallback(PurchaseCallback callback) { purchaseCallback = callback; }

  int32_t quantity() const { return amount; }
  int32_t maximum() const { return most; }
  int32_t kind() const { return purchaseKind; }
  // ResourcePoints less quantity x price, in 64 bits.
  int64_t remainingPoints() const;

private:
  // The whole face, with the held arrow (1 up, -1 down, 0 none) pressed.
  void drawFace(int32_t pressedArrow);
  // One step of the held arrow's repeat.
  void repeatArrow();
  bool arrowsWork() const;
  bool canAddOne() const;

  int32_t purchaseKind = 0;
  int32_t price = 0;
  int32_t most = 0;
  int32_t amount = 0;
  char* line1 = nullptr;
  char* line2 = nullptr;
  lPort* kindPicture = nullptr;
  int32_t arrow = 0;
  PurchaseCallback purchaseCallback = nullptr;
};
