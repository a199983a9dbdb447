#pragma once
// The rows of the inventory pane: one per walking machine, pilot, component entry and vehicle
// the player owns. A row paints itself into its tab's port, shows its possession's details in
// the information area under the pane, and starts every drag of the phase: into the Ready
// Area, onto the selected unit, or onto the offer pane to sell.

#include <cstdint>

#include "frontend/LogRow.h"

class lPort;
struct RowDrag;
struct LogVorn;
struct LogVehicle;
struct LogWarrior;
struct _LogInventoryItem;

inline constexpr int32_t inventoryRowWidth = 173;
inline constexpr int32_t inventoryRowHeight = 43;

class InventoryBlock : public LogRow {
public:
  using lObject::init;
  int32_t init(int32_t x, int32_t y, lPort* port);
  // Copies the row background into the port at the row's place.
  void drawBackground(lPort* port);
  // Every kind routes its events alike: while its kind is dragged, moves carry the icon and
  // the release drops; otherwise a press picks the row up, a move over the pane shows the
  // row's help and details, and keys go to the pane.
  void handleEvent(aEvent* event) override;
  int32_t rowIndex = 0;

protected:
  // What each kind tells that routing.
  virtual bool hasRecord() const = 0;
  virtual RowDrag& dragState() = 0;
  virtual void press(aEvent* event, bool carry) = 0;
  // The help line's string while no button is down.
  virtual int32_t helpText() const = 0;
  virtual void showInfo() = 0;
  virtual void drop(aEvent* event, bool carried) = 0;
};

class VornInventoryBlock : public InventoryBlock {
public:
  ~VornInventoryBlock() override;
  using InventoryBlock::init;
  int32_t init(LogVorn* unit);
  void destroy() override;
  void draw() override {}
  // Paints the row into its tab's port.
  void drawBackground();
  // The next paint rebuilds the diagram from the unit's current armour.
  void deleteDiagram();
  lPort* diagram = nullptr;
  LogVorn* unit = nullptr;

private:
  bool hasRecord() const override;
  RowDrag& dragState() override;
  void press(aEvent* event, bool carry) override;
  int32_t helpText() const override;
  void showInfo() override;
  void drop(aEvent* event, bool carried) override;
};

class PilotInventoryBlock : public InventoryBlock {
public:
  ~PilotInventoryBlock() override;
  using InventoryBlock::init;
  int32_t init(LogWarrior* pilot);
  void destroy() override;
  void draw() override {}
  void drawBackground();
  LogWarrior* pilot = nullptr;
  LogVorn* unit = nullptr; // the Ready Area unit he is put into
  lPort* portrait = nullptr;

private:
  bool hasRecord() const override;
  RowDrag& dragState() override;
  void press(aEvent* event, bool carry) override;
  int32_t helpText() const override;
  void showInfo() override;
  void drop(aEvent* event, bool carried) override;
};

class VehicleInventoryBlock : public InventoryBlock {
public:
  ~VehicleInventoryBlock() override;
  using InventoryBlock::init;
  int32_t init(LogVehicle* vehicle);
  void destroy() override;
  void draw() override {}
  void drawBackground();
  lPort* diagram = nullptr;
  LogVehicle* vehicle = nullptr;

private:
  bool hasRecord() const override;
  RowDrag& dragState() override;
  void press(aEvent* event, bool carry) override;
  int32_t helpText() const override;
  void showInfo() override;
  void drop(aEvent* event, bool carried) override;
};

class CompInventoryBlock : public InventoryBlock {
public:
  ~CompInventoryBlock() override;
  using InventoryBlock::init;
  int32_t init(_LogInventoryItem* item);
  void destroy() override;
  void drawBackground();
  _LogInventoryItem* item = nullptr;
  int32_t disabled = 0;
  float weight = 0.0f;
  // The composed picture (background, icon, name and label) and the copy each paint starts
  // from.
  lPort* picture = nullptr;
  lPort* workCopy = nullptr;
  lPort* icon = nullptr; // "lscicc%02d" of the entry's picture number

  char rangeText[24] = {};
  char damageText[24] = {};
  char recycleText[24] = {};
  char weightText[32] = {};

private:
  bool hasRecord() const override;
  RowDrag& dragState() override;
  void press(aEvent* event, bool carry) override;
  int32_t helpText() const override;
  void showInfo() override;
  void drop(aEvent* event, bool carried) override;
  void compose();
  // The piece taken off at pick-up goes back to the stock.
  void returnPiece();
};

inline constexpr int32_t dragIconSize = 32;

// The 32 x 32 picture that follows the mouse during a drag.
class DragIcon : public lObject {
public:
  ~DragIcon() override;
  using lObject::init;
  void display() override;
  // The row's picture inside a one-pixel frame of colour 234 (null: the frame alone).
  void setPicture(lPort* picture);
};

// The records' inventory rows (made through logisticsScreenHooks).
LogWidget* makeVornInventoryRow(LogVorn* unit);
LogWidget* makePilotInventoryRow(LogWarrior* pilot);
LogWidget* makeVehicleInventoryRow(LogVehicle* vehicle);
LogWidget* makeCompInventoryRow(_LogInventoryItem* item, int32_t rowIndex);

// One body location of a damage diagram, in the colours of its damage.
void drawVornBodyLoc(LogVorn* unit, int32_t location, lPort* port, int32_t x, int32_t y);
// A walking machine's 28 x 30 damage diagram as its row and the information area show it: the
// 8 body locations and the battle-rating bar along the left edge (the caller owns it).
lPort* makeVornDiagram(LogVorn* unit);
// The three detail texts of a component (recycle time, damage, range), as its row shows them.
struct ComponentTexts {
  char recycle[24] = {};
  char damage[24] = {};
  char range[24] = {};
};
ComponentTexts componentTexts(uint8_t masterId);
// The component's picture "lscicc%02d.tga" by its comp index; null when missing.
lPort* componentIcon(const _LogInventoryItem* item);
void drawVehicleBodyLoc(LogVehicle* vehicle, int32_t location, lPort* port, int32_t x, int32_t y);

// The sale the purchase dialog confirms or cancels.
void VornSellCallback(int32_t result, int32_t count);
void PilotSellCallback(int32_t result, int32_t count);
void CompSellCallback(int32_t result, int32_t count);
void VehicleSellCallback(int32_t result, int32_t count);

// ---- The rows' own tables and steps (l2rows).

// Damage colours by damage state: each three indexes that replace colours 234, 232 and 231.
inline constexpr uint8_t iconFade[4][3] = {
    {242, 241, 240}, {245, 244, 243}, {239, 238, 237}, {19, 19, 19}};
inline constexpr int32_t bodyLocIntact = -1;
// The damage state of a location from its armour and structure (bodyLocIntact when above
// three quarters). A maximum of 0 counts as full.
int32_t bodyLocDamage(int32_t percent, int32_t structure);
int32_t armourPercent(int32_t current, int32_t maximum);

// Components only walking machines of name index 5, 14 or 16 may mount.
inline constexpr int32_t numRestrictedComponents = 5;
inline constexpr uint8_t restrictedComps[numRestrictedComponents] = {15, 37, 38, 42, 43};
bool mayMountRestricted(const LogVorn* unit, uint8_t masterId);
// Why the selected unit cannot take the component now (the row darkened): 0 when it can.
// The tonnage is checked with `weight`, the component's weight with its ammunition.
int32_t componentRefused(const LogVorn* unit, uint8_t masterId, float weight);
// The component's weight with its ammunition for ballistic and missile weapons.
float componentWeight(uint8_t masterId);

// What a sale pays: half the value in a campaign, all of it in multiplayer.
int32_t vornSalePrice(LogVorn* unit);
int32_t vehicleSalePrice(LogVehicle* vehicle);
int32_t pilotSalePrice(const LogWarrior* pilot);
int32_t componentSalePrice(const _LogInventoryItem* item);

// A pilot's portrait: "logart\" + the picture, then the art path + the picture; null when
// neither exists (or the file is no picture).
lPort* loadPortrait(const char* picture);
// The portrait a pilot of the offer shows by index ("pilot%02d.tga").
lPort* loadPortrait(int32_t index);
// Picture files the rows may miss: null when the file is absent or unreadable.
lPort* loadRowArt(const char* name);

// The Ready Area walking machine a pilot sits in, or null.
LogVorn* pilotsUnit(const LogWarrior* pilot);
// The pilot's voice packet (nothing without a sound system or a voice file).
void playPilotVoice(const LogWarrior* pilot, int32_t packet);
