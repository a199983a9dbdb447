/*
 * Drives a row of walking machines through the sprite system so that their gestures, paint and
 * damage can be watched. startLance installs the render hooks and builds the machines, updateLance
 * moves each one by its role and then updates its actor, and the renderObjects hook draws them.
 * Keys change shared flags or the machines directly, and the step hooks pick up the single-step
 * flags. Each actor reads its place, frame and state from the StandIn it was started with.
 * stopLance has to come last, as it frees the machines and the sprite system.
 */
#include "LanceView.h"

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
#include "render/Palette.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"
#include "render/VornActor.h"

namespace {

// Degrees in one radian, 180 divided by pi.
constexpr float degrees = 57.2957795132f;
constexpr uint32_t lightWalker = 1u << 24 | 1, heavyWalker = 1u << 24 | 2;
constexpr uint32_t tabledWalker = 1u << 24 | 4;
// A small shape heap holds about a third of what the lance shows at full size.
constexpr uint32_t smallShapeHeap = 3u << 20;

// A machine of the lance: where it stands and how it is turned, and what the keys set.
class StandIn : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return position; }
  frame_of_ref getFrame() const override { return frame; }
  // Without an eye to project through, the answer is a default vector.
  vector_2d getScreenPosition() const override {
    return eye != nullptr ? eye->worldToScreen(position) : vector_2d{};
  }
  int32_t getObjectClass() const override { return 2; }
  int32_t getStatus() const override { return status; }
  void setStatus(int32_t value) override { status = value; }
  int32_t getSelected() const override { return selected; }
  int32_t getAlignment() const override { return 1; }
  bool isCaptured() const override { return captured; }
  float getTotalEffectiveness() const override { return effectiveness; }
  float getTorsoTwist() const override { return twist; }
  void setTorsoTwist(float value) override { twist = value; }
  void setArmOffsets(float, float) override {}
  void turnAround() override { heading += 180.0f; }
  // Both the object and the track number are ignored, so every request gets these 16 heights. The
  // table is static because the caller receives a pointer into it.
  const float* getHotSpotTrack(int32_t, int32_t* length) const override {
    // The jump's height: a crouch, the flight, the landing.
    static const float track[] = {0,    -0.1f, -0.2f, -0.1f, 0.4f, 1.0f, 1.6f,  2.0f,
                                  2.2f, 2.0f,  1.6f,  1.0f,  0.4f, 0.0f, -0.1f, 0};
    *length = static_cast<int32_t>(sizeof track / sizeof track[0]);
    return track;
  }
  // Sets the angle in degrees and the frame made from it together: the torso aim reads the angle,
  // while getFrame hands out the frame.
  void face(float angle) {
    heading = angle;
    frame = facingFrame(angle);
  }

  vector_3d position;
  frame_of_ref frame;
  float heading = 0;
  int32_t status = 0;
  int32_t selected = 0;
  bool captured = false;
  float effectiveness = 1.0f;
  float twist = 0;
};

// The order matters. makeMachines casts the indexes 0 to 2 to the first three roles, and the S key
// computes effectiveness from the number.
enum Role { circling, goals, pose, turning };

// The actor is given the address of owner, so a Machine is allocated once and kept by pointer;
// moving it would leave the actor with a stale owner.
struct Machine {
  StandIn owner;
  VornActor* actor = nullptr;
  Role role = turning;
  // Seconds, with a meaning set by the role: the walk's angle for circling, the time since the
  // last accepted goal or pose change for the next two.
  float clock = 0;
  int32_t nextGoal = 0;
};

Camera* camera = nullptr;
// Owns its machines and their actors, which dropMachines deletes.
std::vector<Machine*> lance;
vector_3d centre;
SpriteSettings settings;
bool smallHeap = false;
bool singleStep = false;
// 1 asks for the next step, -1 for the previous one and 0 for none.
int32_t stepRequest = 0;
int32_t selection = 0;
int32_t bites = 0;
aFont statsFont;

// The goals the second machine goes through, in order.
constexpr int32_t goalCycle[] = {2, 3, 2, 1, 4, 1, 5, 1, 6, 7, 1, 8, 1, 0, 1};
const MovePathSteps movingPath{4, 0};

// A missing file or block leaves the setting at 0, so the answer is then the small size and not an
// error.
int32_t readFullSize() {
  VarEzaFile prefs;
  int32_t on = 0;
  if (prefs.open("prefs.cfg") == 0 && prefs.seekBlock("Ironvale") == 0)
    prefs.readIdBoolean("Use90Pixel", on);
  return on != 0 ? 1 : 0;
}

// The actor goes before its machine, since the owner it was started with lives inside that
// machine.
void dropMachines() {
  for (Machine* machine : lance) {
    delete machine->actor;
    delete machine;
  }
  lance.clear();
}

// Makes one machine for each paint scheme but at least three, so that the first three roles are
// filled. Five schemes give a circler, a goal cycler, a poser and two turners; the fourth machine
// starts again with the first walker type. On a missing type it stops and returns false, with the
// machines made so far still in the lance.
bool makeMachines() {
  const int32_t schemes = gamePalette != nullptr ? gamePalette->numPaintSchemes() : 0;
  const int32_t count = schemes > 3 ? schemes : 3;
  const uint32_t types[] = {lightWalker, heavyWalker, tabledWalker};
  for (int32_t i = 0; i < count; ++i) {
    auto* machine = new Machine;
    machine->role = i < 3 ? static_cast<Role>(i) : turning;
    AppearanceType* type = appearanceTypeList.getAppearance(types[i % 3], 0);
    machine->actor = new VornActor;
    if (type == nullptr || machine->actor == nullptr) {
      delete machine;
      return false;
    }
    machine->actor->init(type, &machine->owner);
    machine->actor->setGesture(2);
    // With no schemes the remainder would divide by zero, so -1 is used instead.
    machine->actor->paintScheme = schemes > 0 ? i % schemes : -1;
    machine->actor->visible = 1;
    // In a row across the view, the circler in the middle.
    machine->owner.position =
        centre + vector_3d(static_cast<float>(i - 1) * 90.0f, static_cast<float>(1 - i) * 90.0f, 0);
    // The second machine stands at the centre, the first at -90, 90 from it and the third at 90,
    // -90. The circler leaves its place at the first update, when its position is computed afresh.
    machine->owner.face(static_cast<float>(i) * 45.0f);
    lance.push_back(machine);
  }
  return true;
}

// Sprites start before the machines, because makeMachines looks up its appearance types at once. A
// heap size of 0 is passed unless the H key has chosen the small one.
bool startSprites() {
  if (!startViewerSprites(settings, use90PixelSprite != 0, smallHeap ? smallShapeHeap : 0))
    return false;
  return makeMachines();
}

void renderLance() {
  for (Machine* machine : lance)
    machine->actor->render(0);
}

// The second machine's next goal once it has reached the last one.
void cycleGoals(Machine& m) {
  VornActor& a = *m.actor;
  const int32_t goal = goalCycle[m.nextGoal];
  // Goals 2 to 5 walk along the shared path; for the others the path is taken away. This happens
  // every frame, also while a goal is still being worked on.
  const bool moving = goal >= 2 && goal <= 5;
  a.setMovePath(moving ? &movingPath : nullptr);
  // A new goal waits until the actor is in no transition, has no goal pending and 2.5 seconds have
  // passed since the last accepted one.
  if (a.inTransition != 0 || a.gestureGoal != -1 || m.clock < 2.5f)
    return;
  // The landing point is set before the goal is requested: 80 units along the frame's i axis from
  // where the machine stands.
  if (goal == 6)
    a.setJumpParameters(m.owner.position + m.owner.frame.i * 80.0f);
  const int32_t result = a.setGestureGoal(goal);
  // Success and these two codes move on to the next goal, so a goal answered with either code does
  // not stall the cycle. After another result neither the index nor the clock changes, and the
  // same goal is tried again next frame.
  if (result == 0 || result == static_cast<int32_t>(0xEADE0001u) ||
      result == static_cast<int32_t>(0xEADE0003u)) {
    m.nextGoal = (m.nextGoal + 1) % static_cast<int32_t>(sizeof goalCycle / sizeof goalCycle[0]);
    m.clock = 0;
  }
}

} // namespace

bool startLance(Camera* view) {
  camera = view;
  // The lance is centred below the camera, with the height set to zero. The position is copied, so
  // later camera moves do not drag the lance along.
  centre = camera->position;
  centre.z = 0;
  if (!readViewerSpriteSettings(settings))
    return false;
  // Has to be set before startSprites, which passes it on when it starts the sprites.
  use90PixelSprite = readFullSize();
  renderHooks.renderObjects = renderLance;
  hookSpriteDump();
  renderHooks.singleStepMode = [] { return singleStep; };
  // Reads and clears the request, so one key press gives one step and further calls get 0.
  renderHooks.takeSingleStep = [] {
    const int32_t step = stepRequest;
    stepRequest = 0;
    return step;
  };
  renderHooks.playBite = [](int32_t, AppearanceOwner*) { ++bites; };
  statsFont.init("white.fnt");
  return startSprites();
}

void stopLance() {
  // The actors are deleted while the sprite system they belong to is still running.
  dropMachines();
  stopSpriteSystem();
  statsFont.destroy();
  camera = nullptr;
}

void updateLance(float seconds) {
  const float pointerX = static_cast<float>(AG_mouseX.load());
  const float pointerY = static_cast<float>(AG_mouseY.load());
  vector_3d pointer;
  // False without a camera or when the pointer cannot be projected. The circler then keeps its
  // last torso twist.
  const bool aimed =
      camera != nullptr && camera->inverseProject({pointerX, pointerY}, pointer) == 0;
  for (Machine* machine : lance) {
    Machine& m = *machine;
    VornActor& a = *m.actor;
    m.clock += seconds;
    switch (m.role) {
    case circling: {
      // Round a circle of 120 units, a facing every few frames; the torso aims at the pointer.
      a.setMovePath(&movingPath);
      // The walk is requested only when the actor is not in state 2 already, not anew each frame.
      if (a.currentState != 2)
        a.setGestureGoal(2);
      // 0.35 radians a second, so one round takes about 18 seconds.
      const float t = m.clock * 0.35f;
      m.owner.position = centre + vector_3d(std::cos(t) * 120.0f, std::sin(t) * 120.0f, 0);
      // The tangent of the circle is a quarter turn ahead of the angle from the centre: at t = 0
      // the machine stands on the positive x side and faces 90 degrees. The heading is set before
      // the aim below, which subtracts it.
      m.owner.face(t * degrees + 90.0f);
      if (aimed) {
        const vector_3d to = pointer - m.owner.position;
        float twist = std::atan2(to.y, to.x) * degrees - m.owner.heading;
        twist = std::fmod(twist + 540.0f, 360.0f) - 180.0f;
        m.owner.twist = twist;
      }
      break;
    }
    case goals:
      cycleGoals(m);
      break;
    case pose:
      if (m.clock > 2.0f) {
        // Every two seconds the pose is requested if the actor is neither in it nor raising to it,
        // and dropped otherwise.
        a.setCombatMode(a.inPose == 0 && a.raising == 0 ? 1 : 0);
        m.clock = 0;
      }
      break;
    case turning:
      // 20 degrees a second, a full turn in 18 seconds.
      m.owner.face(m.owner.heading + seconds * 20.0f);
      break;
    }
    // Comes after the role's step, so the actor is updated with this frame's position and heading.
    a.update();
  }
}

bool lanceKey(uint32_t key) {
  switch (key) {
  case 'S':
    // Steps through -1 to 3. From the starting 0, five presses give 1, 2, 3, -1 and 0.
    selection = selection == 3 ? -1 : selection + 1;
    for (Machine* machine : lance)
      machine->owner.selected = selection;
    // Spreads the values by role: 0.15 for the circler, then 0.45, 0.75 and 1.05 for the turners.
    for (Machine* machine : lance)
      machine->owner.effectiveness = 0.15f + 0.3f * static_cast<float>(machine->role);
    return true;
  case 'C':
    for (Machine* machine : lance) {
      // Stays set until H builds new machines. Further presses only clear flashDone again.
      machine->owner.captured = true;
      machine->actor->flashDone = 0;
    }
    return true;
  case 'A':
    if (!lance.empty()) {
      // Each press toggles the left arm of the first machine and the right arm of the third, or of
      // the first when there are fewer than three.
      lance[0]->actor->leftArmLost ^= 1;
      lance[lance.size() > 2 ? 2 : 0]->actor->rightArmLost ^= 1;
    }
    return true;
  case 'W':
    if (lance.size() > 1)
      lance[1]->actor->wreck ^= 1;
    return true;
  case 'O':
    singleStep = !singleStep;
    return true;
  case 'N':
    stepRequest = 1;
    return true;
  case 'B':
    stepRequest = -1;
    return true;
  case 'H':
    // The old machines go first, as their actors were made for the sprites being replaced, and the
    // flag is flipped before startSprites reads it. The new machines begin with fresh clocks and
    // default states, so marks, losses and wrecks set by other keys are gone.
    dropMachines();
    smallHeap = !smallHeap;
    startSprites();
    return true;
  default:
    return false;
  }
}

void drawLanceStats(_pane* pane) {
  // May be called at any time: it draws nothing without a sprite manager, a loaded font or a pane.
  if (spriteManager == nullptr || !statsFont.isLoaded() || pane == nullptr)
    return;
  char line[160];
  std::snprintf(line, sizeof line, "shapes %d  reads %d  evictions %d  restarts %d  heap %uK%s",
                spriteManager->cachedShapes(), spriteManager->readCount(),
                spriteManager->evictionCount(), spriteManager->flushCount(),
                spriteManager->shapeHeapSize() / 1024, singleStep ? "  single step" : "");
  statsFont.writeString(pane, 4, 4, line);
  std::snprintf(line, sizeof line, "falls heard %d", bites);
  statsFont.writeString(pane, 4, 4 + statsFont.height(), line);
}
