// What the walking machine's repair block does to the logistics state: repairs paid with
// resource points (sliders and "Repair all"), spares fitted ("Replace all" and the refit
// question), components, the pilot and the unit itself taken out.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Strings.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/RefitDialog.h"
#include "frontend/RepairBlockShared.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairMath.h"
#include "frontend/RepairPaint.h"
#include "frontend/RepairScreen.h"
#include "frontend/lDialogButton.h"
#include "frontend/lSound.h"
#include "world/MasterComponent.h"

// The block whose refit question is open. askRefit sets it, RefitItemCallback takes and clears it,
// and any answer other than OK clears it.
VornRepairBlock* refitBlock = nullptr;

namespace {

constexpr int32_t pickUpSound = 53;
constexpr int32_t dropSound = 52;
constexpr int32_t refusedSound = 51;
constexpr int32_t notEnoughPointsText = 87;
constexpr int32_t noRoomText = 99;

// Sums the second value of each pair, the one that repairs change. Callers compare sums from
// before and after a repair to learn how many points really went in.
int32_t sumCurrent(const uint8_t (*values)[2], int32_t count) {
  int32_t sum = 0;
  for (int32_t i = 0; i < count; ++i)
    sum += values[i][1];
  return sum;
}

// A slider of armour or internal structure: the values go back to those at block creation
// (the points paid since are given back), then what the knob at x stands for is repaired as
// far as the balance pays. Returns the knob's new place.
int32_t moveRepairKnob(LogVorn& unit, uint8_t (*values)[2], const uint8_t* atStart, int32_t count,
                       int32_t lowerLimit, float pixelsPerPoint, int32_t price, int32_t x,
                       void (*repair)(LogVorn&, int32_t)) {
  // A slider whose maxima sum to 0 has nothing to repair: its knob stays.
  if (!(pixelsPerPoint > 0.0f))
    return lowerLimit;
  int32_t knob = std::clamp(x, lowerLimit, sliderFullX);
  const int32_t given = sumCurrent(values, count);
  for (int32_t i = 0; i < count; ++i)
    values[i][1] = atStart[i];
  // The negative count gives points back: with a sum of 40 at creation, 46 now and a price of 10,
  // 6 points are returned at 10 each. This has to come before the affordable amount is worked out,
  // as the refund may pay for the new position.
  ResourcePoints = chargePoints(ResourcePoints, price, -(given - sumCurrent(values, count)));
  const int64_t missing = missingPoints(values, count);
  // At the right end everything missing is wanted, so that rounding cannot leave a last point out.
  // Elsewhere the distance is turned into whole points: 25 pixels at 2 pixels a point ask for 12.
  const int32_t wanted =
      knob > sliderFullX - 1
          ? static_cast<int32_t>(std::min<int64_t>(missing, INT32_MAX))
          : static_cast<int32_t>(static_cast<float>(knob - lowerLimit) / pixelsPerPoint);
  const int32_t affordable = affordablePoints(ResourcePoints, price, wanted);
  const int32_t points = std::min(wanted, affordable);
  const int32_t before = sumCurrent(values, count);
  repair(unit, points);
  // Charges for the growth of the sum, not for the points asked for, so that a repair that does
  // less costs less.
  ResourcePoints = chargePoints(ResourcePoints, price, sumCurrent(values, count) - before);
  // Too few points pull the knob back to what was paid for: 5 affordable points at 2 pixels each
  // put it 10 pixels right of the lower limit.
  if (affordable < wanted)
    knob = lowerLimit + static_cast<int32_t>(static_cast<float>(affordable) * pixelsPerPoint);
  return knob;
}

// The forms that need a spare from stock. replaceAll and RefitItemCallback share this test, so the
// pieces removed after the question are of the same kinds as those it listed.
bool refitForm(int32_t form) {
  return form == SensorsForm || form == EnergyWeaponForm || form == BallisticWeaponForm ||
         form == MissileWeaponForm || form == ECMForm || form == ProbeForm;
}

bool carriesAmmunition(int32_t form) {
  return form == BallisticWeaponForm || form == MissileWeaponForm;
}

// Both tonnage fields of the unit change by the weight.
void addWeight(LogVorn& unit, float weight) {
  // A negative weight takes tonnage off. Each piece added to or removed from a unit needs a
  // matching call, since installComponent works out the free room from usedTonnage.
  unit.usedTonnage += weight;
  unit.weaponTonnage += weight;
}

// One piece of the weapon's ammunition leaves with it (and its weight).
void removeAmmunition(LogVorn& unit, const MasterComponent& weapon) {
  if (!carriesAmmunition(weapon.form) || unit.components == nullptr)
    return;
  const uint8_t ammo = static_cast<uint8_t>(weapon.ammoMasterID);
  const int32_t index = unit.components->getIndexFromMasterID(ammo);
  _LogInventoryItem* item = index >= 0 ? unit.components->getItemInfo(index) : nullptr;
  // A weapon whose ammunition is not on the unit leaves alone, and the tonnage does not change for
  // it.
  if (item == nullptr || item->firstStat == nullptr)
    return;
  const MasterComponent* ammoRow = masterComponent(ammo);
  unit.components->removeItem(ammo, item->firstStat->statId);
  if (ammoRow != nullptr)
    addWeight(unit, -ammoRow->tonnage);
}

// The stock is indexed again before the component list is set up from it, so the list does not
// show the old state.
void rebuildComponentStock() {
  if (globalLogPtr != nullptr && globalLogPtr->inventory != nullptr)
    globalLogPtr->reIndexInventory();
  LogInvScreen::setUpCompInv(0, 1);
}

// Receives the result values askRefit gives the buttons: 1 for OK, 0 for cancel.
void refitAnswered(int32_t result) {
  if (result == 1)
    RefitItemCallback();
  else
    refitBlock = nullptr;
}

// The refit question listing the components no spare was found for.
void askRefit(VornRepairBlock* block, const std::string& names) {
  RefitDialog* dialog = controllerWidgets.refitDialog;
  // Has to be set before the dialog is activated, because the callback gets only the result and
  // finds the block through this pointer.
  refitBlock = block;
  lPlaySound(refusedSound);
  if (dialog == nullptr)
    return;
  dialog->setText(names.c_str());
  dialog->setTwoButton(true);
  if (lDialogButton* ok = dialog->okButton(); ok != nullptr) {
    ok->setUpPicture("bh_okay.tga");
    ok->setDownPicture("bg_okay.tga");
    ok->setResult(1);
    ok->setGray(false);
  }
  if (lDialogButton* cancel = dialog->cancelButton(); cancel != nullptr) {
    cancel->setUpPicture("bh_cancl.tga");
    cancel->setDownPicture("bg_cancl.tga");
    cancel->setResult(0);
    cancel->setGray(false);
  }
  dialog->setCallback(refitAnswered);
  dialog->activate();
}

void showNotEnoughPoints() {
  char text[160];
  repairpaint::tableText(notEnoughPointsText, text, sizeof text);
  // The built-in sentence stands in when the text table has nothing for this entry.
  if (text[0] == '\0')
    std::snprintf(text, sizeof text, "%s",
                  "You do not have enough Resource Points to fully repair this BattleVorn. ");
  // A hook, where one is set, takes the place of the usual message window.
  if (logisticsScreenHooks.messageBox != nullptr)
    logisticsScreenHooks.messageBox(text);
  else
    showLogisticsMessage(text);
  lPlaySound(refusedSound);
}

} // namespace

LogWarrior* VornRepairBlock::currentPilot() const { return repairblock::pilotOf(unit); }

// Needs a unit and the logistics state, neither of which is tested. The knob ends where the points
// allowed, which may be left of x; the same holds for the internal structure slider.
void VornRepairBlock::moveArmorKnob(int32_t x) {
  armorKnob =
      moveRepairKnob(*unit, unit->armor, armorAtStart, vornArmorLocations, armorKnobAtStart,
                     armorPixelsPerPoint, globalLogPtr->armorRepairCost, x, repairVornArmor);
}

void VornRepairBlock::moveInternalKnob(int32_t x) {
  internalKnob = moveRepairKnob(*unit, unit->internal, internalAtStart, vornBodyLocations,
                                internalKnobAtStart, internalPixelsPerPoint,
                                globalLogPtr->internalRepairCost, x, repairVornInternal);
}

// hitValue counts damage here, so 0 is an intact engine and a repair lowers it. Going from level 3
// to 1 pays for two levels; moving back from 1 to 3 returns them. The clamp keeps the knob from
// going below its place at block creation.
void VornRepairBlock::moveEngineKnob(int32_t x) {
  if (engineStat == nullptr)
    return;
  const int32_t knob = std::clamp(x, engineKnobAtStart, sliderFullX);
  const int32_t wantedLevel = engineLevelAtKnob(knob);
  const int32_t level = currentEngineLevel();
  const int32_t repaired = level - wantedLevel; // negative: levels given back
  const int32_t price = globalLogPtr->engineRepairCost;
  // All or nothing, unlike the armour slider: if the points do not cover every level asked for,
  // neither engine nor knob changes. The product is taken in 64 bits so that a high price cannot
  // overflow it.
  if (repaired > 0 && price > 0 &&
      static_cast<int64_t>(ResourcePoints) < static_cast<int64_t>(price) * repaired)
    return;
  ResourcePoints = chargePoints(ResourcePoints, price, repaired);
  engineStat->hitValue = static_cast<uint8_t>(wantedLevel);
  // The knob snaps to the fixed place of its level instead of staying at x.
  engineKnob = engineKnobX[wantedLevel];
  if (repaired > 0)
    unit->status = 0;
}

// Repairs the engine first, then internal structure, then armour, and stops at the first part that
// cannot be paid in full, so a shortage is felt last in the engine and first in the armour.
void VornRepairBlock::repairAll() {
  if (unit->deployed)
    undeployVorn();
  lPlaySound(pickUpSound);
  bool paidInFull = true;
  Logistics& log = *globalLogPtr;
  // Pays level by level, so a short balance still mends what it can: 250 points at 100 a level
  // take an engine from 3 to 1, leave 50 and end the whole run as not paid in full.
  while (engineStat != nullptr && currentEngineLevel() > 0 && paidInFull) {
    if (log.engineRepairCost > 0 && ResourcePoints < log.engineRepairCost) {
      paidInFull = false;
      break;
    }
    engineStat->hitValue = static_cast<uint8_t>(currentEngineLevel() - 1);
    unit->status = 0;
    ResourcePoints = chargePoints(ResourcePoints, log.engineRepairCost, 1);
  }
  struct Step {
    uint8_t (*values)[2];
    int32_t count;
    int32_t price;
    void (*repair)(LogVorn&, int32_t);
  };
  // The order of the entries is the order of payment: internal structure comes before armour.
  const Step steps[] = {
      {unit->internal, vornBodyLocations, log.internalRepairCost, repairVornInternal},
      {unit->armor, vornArmorLocations, log.armorRepairCost, repairVornArmor}};
  for (const Step& step : steps) {
    if (!paidInFull)
      break;
    const int64_t missing = missingPoints(step.values, step.count);
    if (missing == 0)
      continue;
    const int32_t before = sumCurrent(step.values, step.count);
    // When the whole lack can be paid, or costs nothing, -1 is passed in place of a count.
    // Otherwise, with 30 points missing at 10 each and a balance of 200, only the affordable part
    // is repaired and the steps after it are dropped.
    if (static_cast<int64_t>(step.price) * missing <= ResourcePoints || step.price <= 0) {
      step.repair(*unit, -1);
    } else {
      step.repair(*unit,
                  affordablePoints(ResourcePoints, step.price,
                                   static_cast<int32_t>(std::min<int64_t>(missing, INT32_MAX))));
      paidInFull = false;
    }
    // Charged from the measured growth of the values, as with the sliders.
    ResourcePoints =
        chargePoints(ResourcePoints, step.price, sumCurrent(step.values, step.count) - before);
  }
  setArmorSlider(-1);
  setInternalSlider(-1);
  setEngineSlider(-1);
  unit->calcBR();
  redrawRepairBlock(this);
  // Comes after the redraw, so that the picture lies on the fresh row instead of being covered by
  // it.
  if (!paidInFull) {
    if (lPort* port = readyAreaPort(); port != nullptr)
      repairpaint::picture(port, logView.repairArt[3], 235, rowIndex * repairBlockHeight + 26);
    showNotEnoughPoints();
  }
}

// Treats damaged pieces by form: sensors, weapons, ECM and probes each use up a spare, the engine
// is left alone because repairAll charges for it, and the rest is mended free. Pieces without a
// spare stay damaged until the refit question is answered.
void VornRepairBlock::replaceAll() {
  if (unit->deployed)
    undeployVorn();
  lPlaySound(pickUpSound);
  std::string missing;
  InventoryList* stock = globalLogPtr->inventory;
  for (_LogInventoryItem* item = unit->components != nullptr ? unit->components->firstItem
                                                             : nullptr;
       item != nullptr; item = item->next) {
    const MasterComponent* row = repairblock::masterOf(item);
    if (row == nullptr)
      continue;
    for (_LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next) {
      if (stat->hitValue == 0)
        continue;
      if (refitForm(row->form)) {
        const int32_t index = stock != nullptr ? stock->getIndexFromMasterID(item->masterId) : -1;
        _LogInventoryItem* spare = index >= 0 ? stock->getItemInfo(index) : nullptr;
        if (spare != nullptr && spare->count > 0) {
          // Taken at once, so that each spare serves one piece: with two damaged pieces and one
          // spare, the first is mended and the second is listed as missing.
          --spare->count;
          stat->hitValue = 0;
          stat->value = -1;
        } else {
          // One name for each piece, joined by commas, so two pieces of the same kind appear
          // twice.
          missing += (missing.empty() ? "" : ",") + std::string(item->name);
        }
      } else if (row->form != EngineForm) {
        // Structure-bound parts are mended at no cost.
        stat->hitValue = 0;
        stat->value = 0;
      }
    }
  }
  // Waits until the walk is over, since the loop above looks up stock entries by index.
  if (globalLogPtr->inventory != nullptr)
    globalLogPtr->reIndexInventory();
  setWeaponLists();
  unit->calcBR();
  if (missing.empty()) {
    LogInvScreen::setUpCompInv(0, 1);
    redrawRepairBlock(this);
    return;
  }
  LogInvScreen::setUpCompInv(0, 1);
  redrawRepairBlock(this);
  if (lPort* port = readyAreaPort(); port != nullptr)
    repairpaint::picture(port, logView.repairArt[0], 235, rowIndex * repairBlockHeight + 4);
  // Asked last, when the spares are already fitted and shown, so whatever the answer, those
  // replacements stay.
  askRefit(this, missing);
}

// Removes the damaged pieces replaceAll found no spare for. It looks for them afresh by form and
// hitValue instead of relying on the list of names.
void RefitItemCallback() {
  VornRepairBlock* block = refitBlock;
  // Cleared before any work or early return, so that one question is acted on once at most.
  refitBlock = nullptr;
  if (block == nullptr || block->unit == nullptr || block->unit->components == nullptr)
    return;
  LogVorn& unit = *block->unit;
  // Collected first: removing pieces changes the list being walked.
  struct Piece {
    uint8_t masterId;
    int32_t statId;
  };
  Piece pieces[256];
  int32_t count = 0;
  for (_LogInventoryItem* item = unit.components->firstItem; item != nullptr; item = item->next) {
    const MasterComponent* row = repairblock::masterOf(item);
    if (row == nullptr || !refitForm(row->form))
      continue;
    for (_LogInventoryStat* stat = item->firstStat; stat != nullptr && count < 256;
         stat = stat->next)
      if (stat->hitValue != 0)
        pieces[count++] = {item->masterId, stat->statId};
  }
  for (int32_t i = 0; i < count; ++i) {
    const MasterComponent* row = masterComponent(pieces[i].masterId);
    // Pieces are named by their ids rather than by pointers, which an earlier removal in this loop
    // could have left dangling.
    unit.components->removeItem(pieces[i].masterId, pieces[i].statId);
    if (row == nullptr)
      continue;
    addWeight(unit, -row->tonnage);
    removeAmmunition(unit, *row);
  }
  unit.calcBR();
  block->setWeaponLists();
  redrawRepairBlock(block);
  rebuildComponentStock();
  if (globalLogPtr != nullptr)
    globalLogPtr->currentInventoryTab = tabComponents;
}

// Lifts one piece off the unit into repairDrag, from where dropComponent puts it down again. False
// means no piece with that order was found and nothing has changed.
bool VornRepairBlock::takeComponent(_LogInventoryItem* item, int32_t order) {
  if (item == nullptr || unit->components == nullptr)
    return false;
  _LogInventoryStat* stat = item->firstStat;
  while (stat != nullptr && stat->orderNumber != order)
    stat = stat->next;
  if (stat == nullptr)
    return false;
  const MasterComponent* row = repairblock::masterOf(item);
  // Everything the drop will need is copied before the removal below. The order and damage are
  // kept so that the piece can go back as it was.
  repairDrag.masterId = item->masterId;
  repairDrag.order = order;
  repairDrag.hitValue = stat->hitValue;
  repairDrag.block = this;
  unit->components->removeItem(item->masterId, stat->statId); // item may be gone now
  if (row != nullptr) {
    addWeight(*unit, -row->tonnage);
    // The load leaves together with the weapon; dropComponent adds one again if the weapon returns
    // to the unit.
    removeAmmunition(*unit, *row);
  }
  unit->calcBR();
  setWeaponLists();
  return true;
}

// Ends the drag begun by takeComponent: the piece goes to the stock or back onto this unit. The
// tonnage was taken off at pick-up, so only the way back adds it again.
void VornRepairBlock::dropComponent(bool toStock) {
  lPlaySound(dropSound);
  const uint8_t masterId = repairDrag.masterId;
  const MasterComponent* row = masterComponent(masterId);
  if (toStock) {
    if (unit->deployed)
      undeployVorn();
    InventoryList* stock = globalLogPtr->inventory;
    // A damaged piece is scrap: it is not kept.
    if (repairDrag.hitValue == 0 && stock != nullptr) {
      const int32_t index = stock->getIndexFromMasterID(masterId);
      _LogInventoryItem* item = index >= 0 ? stock->getItemInfo(index) : nullptr;
      // The stock holds one entry for each kind with a count, so a new entry is made only for the
      // first piece of its kind; after that the count goes up and stops at INT32_MAX.
      if (item == nullptr) {
        _LogInventoryStat* stat = stock->createStat(0, 0, 0, 0, 1, 1, statNotPlaced);
        if (stat != nullptr && stock->addItem(masterId, stat, 0) >= 0)
          item = stock->getItemInfo(stock->getIndexFromMasterID(masterId));
        if (item != nullptr)
          item->count = 1;
      } else {
        item->count = item->count < INT32_MAX ? item->count + 1 : item->count;
      }
      rebuildComponentStock();
    }
  } else if (unit->components != nullptr) {
    InventoryList& list = *unit->components;
    _LogInventoryStat* stat =
        list.createStat(repairDrag.order, repairDrag.hitValue, 0, 0, 1, 1, statNotPlaced);
    // The weight is added only once the list has taken the piece, so that the tonnage keeps
    // matching what is on the unit.
    if (stat != nullptr && list.addItem(masterId, stat, -1) >= 0 && row != nullptr) {
      addWeight(*unit, row->tonnage);
      if (carriesAmmunition(row->form)) {
        const uint8_t ammo = static_cast<uint8_t>(row->ammoMasterID);
        _LogInventoryStat* load = list.createStat(list.nextStatId, 0, 0, 0, -1, -1, statNotPlaced);
        if (load != nullptr && list.addItem(ammo, load, -1) >= 0)
          if (const MasterComponent* ammoRow = masterComponent(ammo); ammoRow != nullptr)
            addWeight(*unit, ammoRow->tonnage);
      }
    }
  }
  // Empties the drag whatever came of it, so the same piece cannot be put down twice.
  repairDrag = RepairDragState{};
  unit->calcBR();
  setWeaponLists();
  redrawRepairBlock(this);
}

// Returns 0 when the component is fitted and 1 when it is refused or cannot be added. The stock is
// not touched here, so taking the piece out of it is left to the caller.
int32_t VornRepairBlock::installComponent(uint8_t masterId) {
  const MasterComponent* row = masterComponent(masterId);
  if (row == nullptr || unit->components == nullptr)
    return 1;
  if (unit->deployed)
    undeployVorn();
  const MasterComponent* ammoRow =
      carriesAmmunition(row->form) ? masterComponent(row->ammoMasterID) : nullptr;
  // A weapon has to fit together with its first load: with 4.5 tons free, 3.5 plus 1 passes while
  // 4 plus 1 is refused.
  const float weight = row->tonnage + (ammoRow != nullptr ? ammoRow->tonnage : 0.0f);
  // Tonnages are sums of tenths in floats: a hair of rounding is no shortage of room.
  constexpr float roundingSlack = 0.001f;
  // Written as a negated "fits" so that a tonnage that is not a number is refused as well.
  if (!(weight <= unit->curTonnage - unit->usedTonnage + roundingSlack)) {
    char text[160];
    repairpaint::tableText(noRoomText, text, sizeof text);
    if (text[0] == '\0')
      std::snprintf(text, sizeof text, "%s", "There is insufficient room for the component.");
    if (logisticsScreenHooks.messageBox != nullptr)
      logisticsScreenHooks.messageBox(text);
    else
      showLogisticsMessage(text);
    lPlaySound(refusedSound);
    return 1;
  }
  lPlaySound(dropSound);
  InventoryList& list = *unit->components;
  _LogInventoryStat* stat = list.createStat(list.nextStatId, 0, 0, 1, 1, 1, statNotPlaced);
  if (stat == nullptr || list.addItem(masterId, stat, -1) < 0)
    return 1;
  addWeight(*unit, row->tonnage);
  if (ammoRow != nullptr) {
    _LogInventoryStat* load = list.createStat(list.nextStatId, 0, 0, 0, -1, -1, statNotPlaced);
    // The load's weight counts only if the load was added. Without it the weapon stays fitted and
    // the result is still 0.
    if (load != nullptr && list.addItem(static_cast<uint8_t>(row->ammoMasterID), load, -1) >= 0)
      addWeight(*unit, ammoRow->tonnage);
  }
  unit->calcBR();
  setWeaponLists();
  redrawRepairBlock(this);
  return 0;
}

// Frees every slot that names this unit and clears its deployed flag, which have to change
// together. Callers run it before altering a deployed unit.
void VornRepairBlock::undeployVorn() {
  if (unit == nullptr || globalLogPtr == nullptr)
    return;
  Logistics& log = *globalLogPtr;
  // Stays -1 when there is no ready list, which shuts off the comparison by index so that empty
  // slots do not match.
  const int32_t row = log.readyVorns != nullptr ? log.readyVorns->getVornIndex(unit) : -1;
  // Slots know their unit; the index is the older way of naming it.
  for (DropSlot& slot : log.dropSlots)
    if (slot.vorn == unit || (slot.vorn == nullptr && row >= 0 && slot.vornIndex == row)) {
      slot.vorn = nullptr;
      slot.vornIndex = -1;
    }
  unit->deployed = 0;
}

void VornRepairBlock::removePilot() {
  LogWarrior* pilot = currentPilot();
  Logistics& log = *globalLogPtr;
  // Only a pilot from the roster can be taken out; any other stays with the unit.
  if (pilot == nullptr || !unit->pilotFromRoster)
    return;
  if (unit->deployed)
    undeployVorn();
  // The assigned list is reordered from the records, so no index is shifted by hand here:
  // every other unit keeps the pilot record it holds.
  pilot->assigned = 0;
  // The unit is named by its place in the ready list, so it must still be in that list when this
  // runs; -1 stands for no pilot.
  log.setPilot(log.readyVorns->getVornIndex(unit), -1);
  log.reorderWarriors();
  // Worked out after the pilot has gone, so that the rating no longer counts him.
  unit->calcBR();
  unit->calcPilotModifier();
  LogInvScreen::setUpPilotInv(0, 1);
}

void VornRepairBlock::removeFromReadyArea() {
  Logistics& log = *globalLogPtr;
  undeployVorn();
  // The screen must not go on pointing at a unit that is leaving its list.
  if (logView.repairScreen != nullptr && logView.repairScreen->selectedVorn == unit)
    logView.repairScreen->selectedVorn = nullptr;
  lPlaySound(dropSound);
  // Has to come before the reorder below, because removePilot looks the unit up in the ready list.
  if (currentPilot() != nullptr && unit->pilotFromRoster)
    removePilot();
  unit->deployed = 0;
  // Cleared before reorderVorns, which sorts the units by their records; done later, the unit
  // would still count as assigned there.
  unit->assigned = 0;
  // The slots follow their units through the reorder (it refreshes them).
  log.reorderVorns();
  if (logView.repairScreen != nullptr)
    logView.repairScreen->removeVornFromList(unit);
  LogInvScreen::setUpVornInv(0, 1);
}
