#pragma once
// The rows of the offer pane: a walking-machine model with its three variants, a vehicle, a
// component and a pilot. A row is bought by dragging it onto the inventory pane or by a right
// click; the purchase dialog then asks how many and its callback buys them.

#include <cstdint>

#include "frontend/LogRow.h"

class lPort;
struct PurVorn;
struct PurVornData;
struct PurVehicle;
struct PurPilotData;
struct _LogInventoryItem;

inline constexpr int32_t purchaseRowWidth = 410;
inline constexpr int32_t purchaseRowHeight = 112;

// The kinds of row; each has its own drag state.
enum PurchaseRowKind : int32_t {
  purchaseRowVorn = 0,
  purchaseRowVehicle = 1,
  purchaseRowComponent = 2,
  purchaseRowPilot = 3,
  purchaseRowKinds = 4
};

// What the four kinds share: the drag with either button, the help line and the purchase
// request. A row paints itself into its kind's offer port at y = 112 x row index.
class PurchaseRow : public LogRow {
public:
  void handleEvent(aEvent* event) override;
  // Paints the row as row n of the offer pane's port.
  virtual void drawBackground(int32_t n) = 0;
  // Redraws the row in its place (after its counts or variant changed).
  void redraw() { drawBackground(rowIndex); }
  // Checks the points and opens the purchase dialog (the drop on the inventory pane, or a
  // right click).
  virtual void requestPurchase() = 0;
  virtual PurchaseRowKind kind() const = 0;
  int32_t rowIndex = 0;

protected:
  // The string-table number of the help text at (x, y) of the row.
  virtual int32_t helpTextAt(int32_t x, int32_t y) const;
  // A press that does something else than a drag (the variant buttons): true when taken.
  virtual bool pressTaken(int32_t, int32_t) { return false; }
  // A press at (x, y) picks the offer up.
  virtual bool canPickUp(int32_t x, int32_t y) const = 0;
  virtual void playPickUpSound() const;
  // The y in the row of the 32 x 32 part that becomes the drag icon.
  virtual int32_t iconTop() const { return 33; }
  // The port of the offer pane this kind draws into (null while the screen has none).
  lPort* offerPort() const;
  // True when the points cover `price`; otherwise the refusal: sound 51 and the message box.
  bool affordable(int32_t price) const;

private:
  void press(aEvent* event, bool right);
  void release(aEvent* event, bool right);
};

class VornPurchaseBlock : public PurchaseRow {
public:
  ~VornPurchaseBlock() override;
  using lObject::init;
  int32_t init(PurVorn* model);
  void destroy() override;
  void draw() override {}
  void drawBackground(int32_t n) override;
  void requestPurchase() override;
  PurchaseRowKind kind() const override { return purchaseRowVorn; }
  // The variant shown; null without a model.
  PurVornData* variant() const;
  // Chooses a variant slot (0 A, 1 W, 2 J) and redraws.
  void selectSlot(int32_t slot);
  PurVorn* model = nullptr;
  int32_t selectedSlot = 0;
  // Made on the first painting from the shapes of `cachedNameIndex`.
  lPort* picture = nullptr; // 75 x 100
  lPort* icon = nullptr;    // 30 x 30
  int32_t cachedNameIndex = -1;

protected:
  int32_t helpTextAt(int32_t x, int32_t y) const override;
  bool pressTaken(int32_t x, int32_t y) override;
  bool canPickUp(int32_t x, int32_t y) const override;

private:
  void makePictures(const PurVornData* shown);
};

class VehiclePurchaseBlock : public PurchaseRow {
public:
  ~VehiclePurchaseBlock() override;
  using lObject::init;
  int32_t init(PurVehicle* vehicle);
  void destroy() override;
  void drawBackground(int32_t n) override;
  void requestPurchase() override;
  PurchaseRowKind kind() const override { return purchaseRowVehicle; }
  PurVehicle* vehicle = nullptr;
  lPort* icon = nullptr; // 30 x 30, made on the first painting

protected:
  bool canPickUp(int32_t x, int32_t y) const override;
};

class CompPurchaseBlock : public PurchaseRow {
public:
  CompPurchaseBlock() { rowIndex = -1; }
  ~CompPurchaseBlock() override;
  using lObject::init;
  int32_t init(_LogInventoryItem* item);
  void destroy() override;
  void drawBackground(int32_t n) override;
  void requestPurchase() override;
  PurchaseRowKind kind() const override { return purchaseRowComponent; }
  _LogInventoryItem* item = nullptr;
  // Computed once from the master component.
  char rangeText[51] = {};
  char recycleText[51] = {};
  char damageText[51] = {};

protected:
  bool canPickUp(int32_t x, int32_t y) const override;
};

class PilotPurchaseBlock : public PurchaseRow {
public:
  ~PilotPurchaseBlock() override;
  using lObject::init;
  int32_t init(PurPilotData* pilot);
  void destroy() override;
  void drawBackground(int32_t n) override;
  void requestPurchase() override;
  PurchaseRowKind kind() const override { return purchaseRowPilot; }
  PurPilotData* pilot = nullptr;

protected:
  bool canPickUp(int32_t x, int32_t y) const override;
  void playPickUpSound() const override;
  int32_t iconTop() const override { return 37; }
};

// The row whose purchase dialog is open, for its callback.
extern VornPurchaseBlock* globalVornPurchaseBlock;
extern VehiclePurchaseBlock* globalVehicleBlockPtr;
extern PilotPurchaseBlock* globalPilotPurchaseBlock;
extern _LogInventoryItem* globalItemPtr;

// The drag of each kind: one button at a time, for the whole program.
struct PurchaseDrag {
  bool left = false;
  bool right = false;
  int32_t x = 0, y = 0; // the icon's place
};
extern PurchaseDrag purchaseDrags[purchaseRowKinds];

// The offers' rows (made through logisticsScreenHooks).
LogWidget* makeVornPurchaseRow(PurVorn* model);
LogWidget* makeVehiclePurchaseRow(PurVehicle* vehicle);
LogWidget* makePilotPurchaseRow(PurPilotData* pilot);
LogWidget* makeCompPurchaseRow(_LogInventoryItem* item);
// Puts the offer rows' makers into logisticsScreenHooks (walking machines, vehicles, pilots;
// the component rows come with the inventory rows through makeComponentRows).
void installPurchaseRowHooks();

// Owned and Ready Area walking machines and vehicles: what the 50-unit limit counts.
int32_t purchaseUnitCount();
inline constexpr int32_t maxPurchaseUnits = 50;
inline constexpr int32_t unitWarningCount = 40;
// The most units of one offer a dialog allows: the room under the limit, or the available
// count when that is smaller and not negative.
int32_t purchaseMaximum(int32_t available);

// The unit limit: 1 (refused, with the message) at 50 units or more.
int32_t checkMaxUnits();
// The warning after a purchase that leaves 40 units or more.
void checkNumUnits();
// The purchase dialog's callbacks.
void VornPurchaseCallback(int32_t result, int32_t quantity);
void VehiclePurchaseCallback(int32_t result, int32_t quantity);
void CompPurchaseCallback(int32_t result, int32_t quantity);
void PilotPurchaseCallback(int32_t result, int32_t quantity);

// A pilot's voice from his audio name's packet file; tests put a recorder in the hook.
void playPurchasePilotSpeech(const char* audioName, int32_t packet);
extern void (*purchaseSpeechHook)(const char* audioName, int32_t packet);
