#pragma once
// What the inventory rows share while something is carried: the possession offered for sale
// (read by the sell callbacks), the drag flags of each kind, and the small steps every drag
// takes (the icon, the panes' hit tests, the sounds and help texts). Main thread only.

#include <cstdint>

class aObject;
class lObject;
class lPort;
class ScrollPane;
struct aEvent;
struct LogVorn;
struct LogVehicle;
struct LogWarrior;
struct _LogInventoryItem;

// The possession a sale dialog is open for.
extern LogVorn* globalVornPtr;
extern LogWarrior* globalPilotPtr;
extern LogVehicle* globalVehicle;
extern _LogInventoryItem* globalCompPtr;
// The unit price the sale dialog was opened with (negative: the player is paid).
extern int32_t offeredPrice;

// One kind's drag state: a left-button drag follows the mouse; a right-button carry acts when
// the button comes up, wherever the mouse is.
struct RowDrag {
  bool dragging = false;
  bool carrying = false;
  bool busy() const { return dragging || carrying; }
};
extern RowDrag vornDrag, pilotDrag, compDrag, vehicleDrag;

// Sounds of the drops.
inline constexpr int32_t pickUpSound = 53;
inline constexpr int32_t acceptDropSound = 52;
inline constexpr int32_t refuseDropSound = 51;
// The Ready Area's room, walking machines and vehicles together.
inline constexpr int32_t readyAreaLimit = 15;

namespace InventoryDragSteps {
bool purchaseShown();
bool repairShown();
// The screen shown (purchase or repair), or null.
lObject* currentScreen();
// Inside a pane's rows: the scroll bar's 13 columns and the edges are out.
bool insidePane(ScrollPane* pane, int32_t x, int32_t y);
// Over the shown screen's inventory pane.
bool overInventory(int32_t x, int32_t y);
// A left or right press starts a drag of `row` with `picture` as the icon; the mouse is
// grabbed by the row.
void pickUp(aObject* row, RowDrag& drag, bool carry, lPort* picture, int32_t mouseX,
            int32_t mouseY);
void moveIcon(const RowDrag& drag, int32_t mouseX, int32_t mouseY);
// Ends the drag: the mouse released, the flags cleared, the icon gone. True when the event is
// the drop of this drag (a left release of a drag, a right release of a carry).
bool isDrop(const RowDrag& drag, const aEvent* event);
void endDrag(RowDrag& drag);
// The help line's text of the screen shown (string number, language offset added).
void setHelp(int32_t number);
// Draws the tab's picture under the repair screen's inventory pane.
void redrawTab(int32_t tab);
// A string of the table (language offset added unless `plain`).
const char* tableText(int32_t number, bool plain = false);
bool multiplayerGame();
// Adds `points` (a sale's price) to the player's money, kept within 32 bits.
void creditPoints(int64_t points);
// The whole room of the Ready Area is taken.
int32_t readyAreaCount();
} // namespace InventoryDragSteps

// The port rows draw into until their pane places them: the purchase screen's.
lPort* rowParentPort();
