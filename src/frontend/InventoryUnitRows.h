#pragma once
// The walking-machine and vehicle rows are picked up, dropped into the Ready Area and sold
// alike; the overloads say what differs between the two kinds. Main thread only.

#include <cstdint>

class aObject;
class lPort;
struct aEvent;
struct RowDrag;
struct LogVorn;
struct LogVehicle;

namespace UnitRows {
// Marked for the Ready Area (or not) and the lists reordered.
void assign(LogVorn* unit, int32_t assigned);
void assign(LogVehicle* vehicle, int32_t assigned);
// Shows the kind's inventory tab again.
void showTab(const LogVorn* unit);
void showTab(const LogVehicle* vehicle);
// The repair screen takes the unit into its Ready Area and selects it.
void joinReadyArea(LogVorn* unit);
void joinReadyArea(LogVehicle* vehicle);
// Opens the sale dialog (the unit goes back to the owned list without a dialog).
void offerSale(LogVorn* unit, lPort* picture);
void offerSale(LogVehicle* vehicle, lPort* picture);
int32_t tabOf(const LogVorn* unit);
int32_t tabOf(const LogVehicle* vehicle);

// Back to the owned list, its tab shown.
template <typename Unit> void backToOwned(Unit* unit) {
  assign(unit, 0);
  showTab(unit);
}
// A press on the row: a left drag readies the unit at once; a carry decides at its release.
// The picture is the row's own (its diagram), read when used: readying repaints the row.
template <typename Unit>
void press(aObject* row, RowDrag& drag, Unit* unit, lPort* const& picture, const aEvent* event,
           bool carry);
// The release: into the Ready Area on the repair screen (while it has room), a sale on the
// purchase screen's offer pane, otherwise back to the owned list.
template <typename Unit>
void drop(RowDrag& drag, Unit* unit, lPort* const& picture, const aEvent* event, bool carried);
} // namespace UnitRows
