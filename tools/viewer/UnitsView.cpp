/*
 * Shows vehicles, turrets, a gate and a squad of infantry, each driven by a fixed motion. Once a
 * frame updateUnits finds the ground point under the pointer, moveUnit writes position, heading
 * and aim into each unit's Thing, and the appearance is then updated and reads them back. Drawing
 * happens later, through the renderObjects hook. Keys change the same Things or the appearances
 * directly. startUnits must come first, and stopUnits deletes the units before it stops the sprite
 * system.
 */
#include "UnitsView.h"

#include "ViewerSprites.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/VarEzaFile.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "render/Palette.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"
#include "render/ZozazudidActor.h"

namespace {

constexpr float degrees = 57.2957795132f;
// Type ids of the sample data (kind << 24 | packet).
constexpr uint32_t tank = 5u << 24 | 40, truck = 5u << 24 | 41, drone = 5u << 24 | 43,
                   trainCar = 5u << 24 | 44, gunTurret = 5u << 24 | 45, hover = 9u << 24 | 50,
                   popUpTurret = 9u << 24 | 51, gate = 9u << 24 | 52, trooper = 8u << 24 | 70;
// A pop-up rises or sinks every this many seconds; infantry change gesture as often.
constexpr float popUpPeriod = 3.0f;
constexpr float gesturePeriod = 2.5f;
// The speeds that V steps through in this order; speedChoice is an index into this table, and
// unitsKey wraps it at 4, so the two must be changed together.
constexpr float percentages[] = {1.0f, 0.5f, 0.25f, 2.0f};

// An object of the view: where it stands and how it is turned, and what the keys set.
class Thing : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return position; }
  frame_of_ref getFrame() const override { return frame; }
  vector_2d getScreenPosition() const override {
    // eye is set only while the terrain view updates and renders a frame; at other times a zero
    // point is returned.
    return eye != nullptr ? eye->worldToScreen(position) : vector_2d{};
  }
  int32_t getObjectClass() const override { return objectClass; }
  int32_t getSelected() const override { return selected; }
  int32_t getAlignment() const override { return alignment; }
  bool isCaptured() const override { return captured; }
  float getTotalEffectiveness() const override { return effectiveness; }
  float getTurretAngle() const override { return turretTurn; }
  float getRefitPoints() const override { return refit; }
  // The full value that refit is measured against. The R key sets refit back to this same 10.
  float getFullRefitPoints() const override { return 10.0f; }
  float getAimAngle() const override { return aim; }
  int32_t isPoppedUp() const override { return poppedUp; }
  float getDamage() const override { return damage; }
  int32_t getDamagePoints() const override { return 100; }
  int32_t getTimeLeft() const override { return timeLeft; }

  // Heading along `angle` degrees: a unit faces 45 degrees round from its frame's x axis.
  void head(float angle) {
    // An angle of 0 gives an x axis at 45 degrees, about 0.71, 0.71. turnToward takes the same 45
    // degrees out again, so the two must agree.
    const float r = (angle + 45.0f) / degrees;
    frame.i = {std::cos(r), std::sin(r), 0};
    // The y axis is the x axis turned a quarter turn, which keeps the frame square and of unit
    // length.
    frame.j = {-std::sin(r), std::cos(r), 0};
  }

  vector_3d position;
  frame_of_ref frame;
  int32_t objectClass = unitClassGroundVehicle;
  int32_t selected = 0;
  int32_t alignment = 1;
  bool captured = false;
  float effectiveness = 1.0f;
  float turretTurn = 0, refit = 10, aim = 0, damage = 0;
  int32_t poppedUp = 0;
  int32_t timeLeft = 60;
};

// Each motion has its own branch in moveUnit. popUp and squad cast the appearance to one class
// there, so they may only be given to units of the matching kind.
enum class Motion { loop, reverseLoop, orbit, rail, sweep, popUp, squad };

// home is the fixed point a motion is worked out from. clock counts seconds, and popUp and squad
// set it back at each change; step is the raised or lowered half for popUp and the gesture counter
// for squad. kind tells which class look is.
struct Unit {
  Thing owner;
  Appearance* look = nullptr;
  uint32_t kind = 0;
  Motion motion = Motion::loop;
  vector_3d home;
  float clock = 0;
  int32_t step = 0;
};

Camera* camera = nullptr;
std::vector<Unit*> units;
vector_3d centre;
SpriteSettings settings;
int32_t selection = 0;
int32_t speedChoice = 0;
bool destroyed = false;
aFont statsFont;

// Gives 0 when the file, the block or the entry cannot be read, because on keeps its starting
// value.
int32_t readFullSize() {
  VarEzaFile prefs;
  int32_t on = 0;
  if (prefs.open("prefs.cfg") == 0 && prefs.seekBlock("Ironvale") == 0)
    prefs.readIdBoolean("Use90Pixel", on);
  return on != 0 ? 1 : 0;
}

void dropUnits() {
  // Each appearance holds the address of the owner inside its unit, so it is deleted before the
  // unit.
  for (Unit* unit : units) {
    delete unit->look;
    delete unit;
  }
  units.clear();
}

// Builds one unit, with its appearance class chosen by kind: 5, 9, or infantry for the rest. On
// failure both objects are deleted and nothing is added to the list.
bool addUnit(uint32_t typeId, int32_t objectClass, Motion motion, vector_3d at, int32_t scheme) {
  auto* unit = new Unit;
  unit->kind = typeId >> 24;
  unit->motion = motion;
  unit->home = centre + at;
  unit->owner.position = unit->home;
  unit->owner.objectClass = objectClass;
  unit->owner.head(0);
  AppearanceType* type = appearanceTypeList.getAppearance(typeId, 0);
  if (unit->kind == 5)
    unit->look = new GVAppearance;
  else if (unit->kind == 9)
    unit->look = new PUAppearance;
  else
    unit->look = new ZozazudidActor;
  if (type == nullptr || unit->look == nullptr) {
    std::fprintf(stderr, "viewer: no appearance for type %08X\n", static_cast<unsigned>(typeId));
    delete unit->look;
    delete unit;
    return false;
  }
  unit->look->init(type, &unit->owner);
  unit->look->visible = 1;
  // A vehicle begins in type 1, the one the D key also returns it to. A sweeping turret keeps the
  // state that init gave it.
  if (auto* moving = dynamic_cast<GVAppearance*>(unit->look);
      moving != nullptr && motion != Motion::sweep)
    moving->setTypeId(1);
  unit->look->setGesture(0);
  // Each class has its own paintScheme field, so the right one has to be found by type. The value
  // is -1 when the palette has no schemes.
  if (auto* vehicle = dynamic_cast<GVAppearance*>(unit->look))
    vehicle->paintScheme = scheme;
  else if (auto* popUp = dynamic_cast<PUAppearance*>(unit->look))
    popUp->paintScheme = scheme;
  else if (auto* soldier = dynamic_cast<ZozazudidActor*>(unit->look))
    soldier->paintScheme = scheme;
  units.push_back(unit);
  return true;
}

bool makeUnits() {
  const int32_t schemes = gamePalette != nullptr ? gamePalette->numPaintSchemes() : 0;
  int32_t next = 0;
  // Hands out schemes in turn: with 3 schemes the units get 0, 1, 2, 0 and so on. With none it
  // gives -1 and leaves next alone.
  auto scheme = [&] { return schemes > 0 ? next++ % schemes : -1; };
  // Joined with &&, so the first unit that cannot be made ends the setup and makeUnits returns
  // false.
  bool ok = addUnit(tank, unitClassGroundVehicle, Motion::loop, {0, 0, 0}, scheme()) &&
            addUnit(truck, unitClassGroundVehicle, Motion::reverseLoop, {0, 0, 0}, scheme()) &&
            addUnit(hover, unitClassGroundVehicle, Motion::loop, {60, -60, 0}, scheme()) &&
            addUnit(drone, unitClassCameraDrone, Motion::orbit, {-150, 150, 0}, scheme()) &&
            addUnit(trainCar, unitClassTrainCar, Motion::rail, {200, 0, 0}, scheme()) &&
            addUnit(gunTurret, unitClassTurret, Motion::sweep, {-120, -120, 0}, scheme()) &&
            addUnit(popUpTurret, unitClassTurret, Motion::popUp, {-60, -160, 0}, scheme()) &&
            addUnit(gate, unitClassGate, Motion::popUp, {0, -200, 0}, scheme());
  // The squad stands in two rows of three, 25 apart. The row comes from a whole-number division,
  // so trooper 4 stands at 175, 175 from the centre.
  for (int32_t i = 0; ok && i < 6; ++i)
    ok = addUnit(trooper, 4, Motion::squad,
                 {150.0f + 25.0f * static_cast<float>(i % 3), 150.0f + 25.0f * (i / 3), 0},
                 scheme());
  // The squad starts in step, each one gesture further on.
  for (Unit* unit : units)
    if (unit->motion == Motion::squad)
      unit->step = next++;
  return ok;
}

void renderUnits() {
  for (Unit* unit : units)
    unit->look->render(0);
}

vector_3d pointerOnGround() {
  // The centre is the answer when there is no camera, and the starting value handed to
  // inverseProject.
  vector_3d at = centre;
  if (camera != nullptr)
    camera->inverseProject(
        {static_cast<float>(AG_mouseX.load()), static_cast<float>(AG_mouseY.load())}, at);
  return at;
}

// The turret turn that points a vehicle's turret from its body at `target`.
float turnToward(const Thing& owner, const vector_3d& target) {
  // Takes the body's direction from the frame's x axis, which head puts 45 degrees ahead of the
  // heading. For a heading of 90 the body reads 135, and a target straight along y gives 90 + 45 -
  // 135 = 0, turret forward. The result is not brought into one turn's range.
  const vector_3d to = target - owner.position;
  const float body = std::atan2(owner.frame.i.y, owner.frame.i.x) * degrees;
  return std::atan2(to.y, to.x) * degrees + 45.0f - body;
}

// Works out this frame's place and pose for one unit. The circling and rail motions are computed
// afresh from home and clock, so they cannot drift; only the squad adds to its last position.
void moveUnit(Unit& u, float seconds, const vector_3d& target) {
  Thing& o = u.owner;
  u.clock += seconds;
  switch (u.motion) {
  case Motion::loop:
  case Motion::reverseLoop: {
    // Round a circle of 140 units, about a facing every second.
    const float sign = u.motion == Motion::loop ? 1.0f : -1.0f;
    // At 0.3 radians a second a circle takes about 21 seconds. The sign reverses both the way
    // round and the heading below, so the unit faces along its path: at the start it stands at
    // 140, 0 and heads 90 degrees, or -90 in reverse.
    const float t = sign * u.clock * 0.3f;
    o.position = u.home + vector_3d(std::cos(t) * 140.0f, std::sin(t) * 140.0f, 0);
    o.head(t * degrees + sign * 90.0f);
    if (u.kind == 9) // a hover craft: raised, its one picture turning with it
      static_cast<PUAppearance*>(u.look)->setCombatMode(1);
    else
      o.turretTurn = turnToward(o, target);
    break;
  }
  case Motion::orbit: {
    const float t = u.clock * 0.5f;
    o.position = u.home + vector_3d(std::cos(t) * 60.0f, std::sin(t) * 60.0f, 0);
    o.head(t * degrees + 90.0f);
    // Counts from 60 down to -9 over 70 seconds and then starts again, so the value is zero or
    // less for ten seconds of each round.
    o.timeLeft = 60 - static_cast<int32_t>(u.clock) % 70; // runs out now and then
    break;
  }
  case Motion::rail: {
    // Up and down a straight track.
    const float phase = std::fmod(u.clock * 0.1f, 2.0f);
    // Folds phase, which runs from 0 to 2, into a path there and back. Phase 0.25 gives -75 along
    // the track and 1.25 gives 75; the whole trip takes 20 seconds.
    const float along = phase < 1.0f ? phase : 2.0f - phase;
    o.position = u.home + vector_3d(0, (along - 0.5f) * 300.0f, 0);
    o.head(phase < 1.0f ? 90.0f : -90.0f);
    break;
  }
  case Motion::sweep:
    o.aim = std::fmod(u.clock * 30.0f, 360.0f);
    break;
  case Motion::popUp: {
    auto* p = static_cast<PUAppearance*>(u.look);
    if (u.clock > popUpPeriod) {
      u.clock = 0;
      u.step ^= 1;
    }
    p->setCombatMode(u.step);
    // Taken from the appearance's state and not from step, so the unit does not count as popped up
    // while it is still rising.
    o.poppedUp = p->currentState == popUpUp ? 1 : 0;
    o.aim = std::fmod(o.aim + seconds * 45.0f, 360.0f);
    break;
  }
  case Motion::squad: {
    auto* s = static_cast<ZozazudidActor*>(u.look);
    // A jump is not cut short. The clock keeps running meanwhile, so if the period has passed the
    // next gesture begins on the first step after the jump ends.
    if (u.clock > gesturePeriod && s->jumping == 0) {
      u.clock = 0;
      // Goes through gestures 0, 1 and 2. The jump is started by its own call, with a distance,
      // and the others by setting a goal.
      const int32_t gesture = ++u.step % 3;
      if (gesture == infantryJumpGesture)
        s->setJumpParameters(40.0f);
      else
        s->setGestureGoal(gesture);
    }
    // Walkers and jumpers move at their gesture's ground speed.
    const float speed = s->getVelocityMagnitude() * s->percentage;
    // step also chooses the direction, so each change of gesture turns the trooper by 45 degrees.
    // Step 14 gives 6 times 45, or 270.
    const float heading = static_cast<float>(u.step % 8) * 45.0f;
    o.head(heading);
    o.position =
        o.position + vector_3d(std::cos(heading / degrees), std::sin(heading / degrees), 0) *
                         (speed * seconds * 0.2f);
    // A trooper who gets more than 80 from home along either axis is put straight back there.
    if (std::fabs(o.position.x - u.home.x) > 80.0f || std::fabs(o.position.y - u.home.y) > 80.0f)
      o.position = u.home;
    break;
  }
  }
}

} // namespace

// The camera must already have its position. use90PixelSprite is read from the preferences before
// the sprites are started, because the start call is told which size to use. The frameLength hook
// is left as the terrain view set it.
bool startUnits(Camera* view) {
  camera = view;
  centre = camera->position;
  centre.z = 0;
  if (!readViewerSpriteSettings(settings))
    return false;
  use90PixelSprite = readFullSize();
  renderHooks.renderObjects = renderUnits;
  hookSpriteDump();
  statsFont.init("white.fnt");
  if (!startViewerSprites(settings, use90PixelSprite != 0))
    return false;
  return makeUnits();
}

void stopUnits() {
  dropUnits();
  stopSpriteSystem();
  statsFont.destroy();
  camera = nullptr;
}

void updateUnits(float seconds) {
  // Found once for the whole frame, so that all turrets aim at the same point.
  const vector_3d target = pointerOnGround();
  for (Unit* unit : units) {
    // Destroyed units stay where they are, but their appearances are still updated so that
    // animation goes on.
    if (!destroyed)
      moveUnit(*unit, seconds, target);
    unit->look->update();
  }
}

bool unitsKey(uint32_t key) {
  switch (key) {
  case 'S':
    // Runs 0, 1, 2, -1 and back to 0.
    selection = selection == 2 ? -1 : selection + 1;
    for (Unit* unit : units) {
      unit->owner.selected = selection;
      // Spreads alignments by kind: 5 and 8 give 1, and 9 gives -1.
      unit->owner.alignment = static_cast<int32_t>(unit->kind % 3) - 1;
    }
    return true;
  case 'R':
    for (Unit* unit : units) {
      Thing& o = unit->owner;
      // All three values go round in four presses: effectiveness 1, 0.7, 0.4, 0.1; refit 10, 7, 4,
      // 1; damage 0, 30, 60, 90.
      o.effectiveness = o.effectiveness > 0.2f ? o.effectiveness - 0.3f : 1.0f;
      o.refit = o.refit > 2.0f ? o.refit - 3.0f : 10.0f;
      o.damage = o.damage < 90.0f ? o.damage + 30.0f : 0.0f;
    }
    return true;
  case 'C':
    for (Unit* unit : units) {
      unit->owner.captured = true;
      // captured is never set back, so clearing flashDone is what a second press still changes.
      unit->look->flashDone = 0;
    }
    return true;
  case 'V':
    speedChoice = (speedChoice + 1) % 4;
    for (Unit* unit : units)
      unit->look->setVelocityPercentage(percentages[speedChoice]);
    return true;
  case 'D':
    // One flag for the whole view: it also stops moveUnit, so a second press both restores the
    // appearances and sets the units moving again.
    destroyed = !destroyed;
    for (Unit* unit : units) {
      if (auto* vehicle = dynamic_cast<GVAppearance*>(unit->look))
        vehicle->setTypeId(destroyed ? 2 : 1);
      else if (auto* popUp = dynamic_cast<PUAppearance*>(unit->look)) {
        if (destroyed)
          popUp->setDestroyed();
        else
          popUp->currentState = popUpDown; // rebuilt, down
      } else if (auto* soldier = dynamic_cast<ZozazudidActor*>(unit->look)) {
        // Infantry have no wreck here; they go to gesture 0 on either press.
        soldier->setGesture(0);
      }
    }
    return true;
  default:
    return false;
  }
}

void drawUnitsStats(_pane* pane) {
  // Without a loaded font or a pane nothing is drawn, and the view runs on without its figures.
  if (!statsFont.isLoaded() || pane == nullptr)
    return;
  char line[160];
  std::snprintf(line, sizeof line, "speed %d%%  selection %d%s",
                static_cast<int>(percentages[speedChoice] * 100.0f), selection,
                destroyed ? "  destroyed" : "");
  statsFont.writeString(pane, 4, 4, line);
}
