/*
 * Places a fixed set of sprite pieces round the camera's ground position and animates them by
 * role. Each frame updateScenery scales the time step by the speed percentage and passes it to
 * stepPiece, which changes the piece's Owner and then updates its appearance. The appearances read
 * position, damage and selection back through the Owner, and are drawn later, when the camera's
 * render reaches the renderObjects hook. The pieces, camera and settings are file-wide state, so
 * there is one scenery at a time, and startScenery must succeed before the other calls are of use.
 */
#include "SceneryView.h"

#include "ViewerSprites.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/VarEzaFile.h"
#include "gui/aFont.h"
#include "render/AnimatedSprite.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/BuildingAppearance.h"
#include "render/Camera.h"
#include "render/RenderHooks.h"
#include "render/RotatingSprite.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"

namespace {

constexpr float degrees = 57.2957795132f;
// The sample data's types (kind << 24 | packet).
constexpr uint32_t conifer = 2u << 24 | 10, broadleaf = 2u << 24 | 11, hideout = 2u << 24 | 12;
constexpr uint32_t bigBlast = 2u << 24 | 13, smallBlast = 2u << 24 | 14, fireType = 2u << 24 | 15;
constexpr uint32_t smokeType = 2u << 24 | 16, lampType = 2u << 24 | 17;
constexpr uint32_t searchlight = 6u << 24 | 18;
constexpr uint32_t bunker = 7u << 24 | 20, tower = 7u << 24 | 21;
constexpr uint32_t missile = 6u << 24 | 60, tracer = 6u << 24 | 61, debris = 6u << 24 | 62;

// What an appearance asks about its object is answered from plain public fields, which stepPiece
// and the keys write directly. A change shows the next time the appearance asks.
class Owner : public AppearanceOwner {
public:
  vector_3d getPosition() const override { return position; }
  frame_of_ref getFrame() const override { return frame; }
  vector_2d getScreenPosition() const override {
    // The terrain loop sets eye only from before the camera's update until after its render, so
    // outside that span the answer is a zero point.
    return eye != nullptr ? eye->worldToScreen(position) : vector_2d{};
  }
  int32_t getObjectClass() const override { return objectClass; }
  int32_t getSelected() const override { return selected; }
  int32_t getAlignment() const override { return alignment; }
  bool isCaptured() const override { return captured; }
  float getDamage() const override { return damage; }
  int32_t getDamagePoints() const override { return damagePoints; }
  // Sets heading and frame together. The beam adds to heading to turn, so writing frame alone
  // would be lost at its next step.
  void face(float angle) {
    heading = angle;
    frame = facingFrame(angle);
  }

  vector_3d position;
  frame_of_ref frame;
  float heading = 0;
  int32_t objectClass = 0;
  int32_t selected = 0;
  int32_t alignment = 1;
  bool captured = false;
  float damage = 0;
  int32_t damagePoints = 0;
};

// The role picks the branch in stepPiece and also decides which class look is cast to, so a
// piece's role must suit the kind of its type.
enum Role { swaying, burning, hideoutSite, building, blast, fire, smoke, lamp, beam, flying };

// One placed object. clock counts scaled seconds and is set back by the roles that work in timed
// steps; step is a counter whose meaning depends on the role, such as damage level, lamp state or
// number of blasts. start is where a flying piece returns to.
struct Piece {
  Owner owner;
  Appearance* look = nullptr;
  Role role = swaying;
  float clock = 0;
  int32_t step = 0;
  vector_3d start;
  vector_3d velocity;
};

Camera* camera = nullptr;
std::vector<Piece*> pieces;
vector_3d centre;
SpriteSettings settings;
int32_t speedPercent = 100;
// The step after the speed percentage is applied. It is kept here because the frameLength hook
// hands the same value to the renderer, so sprite animation and piece movement change speed
// together.
float scaledFrame = 0.05f;
int32_t selection = 0;
aFont statsFont;

VFXAppearance* animated(Piece& p) { return static_cast<VFXAppearance*>(p.look); }

// Looks the type up, picks the appearance class from the kind in the id's top byte and adds the
// piece to the list. An unknown type prints a message and adds nothing.
bool place(uint32_t typeId, Role role, vector_3d offset, int32_t objectClass = 0) {
  AppearanceType* type = appearanceTypeList.getAppearance(typeId, 0);
  if (type == nullptr) {
    std::fprintf(stderr, "viewer: no appearance type %08X\n", static_cast<unsigned>(typeId));
    return false;
  }
  auto* piece = new Piece;
  const uint32_t kind = typeId >> 24;
  if (kind == appearanceKindBuilding)
    piece->look = new VFXBuildingAppearance;
  else if (kind == appearanceKindRotating)
    piece->look = new ArmAppearance;
  else
    piece->look = new VFXAppearance;
  if (piece->look == nullptr) {
    appearanceTypeList.removeAppearance(type);
    delete piece;
    return false;
  }
  piece->role = role;
  piece->owner.position = centre + offset;
  piece->start = piece->owner.position;
  piece->owner.objectClass = objectClass;
  piece->owner.face(45.0f);
  // The appearance is given a pointer to the owner inside the piece. The list holds pointers to
  // pieces, so its growth never moves an owner. Position and facing are set first, so that init
  // can already ask for them.
  piece->look->init(type, &piece->owner);
  piece->look->visible = 1;
  pieces.push_back(piece);
  return true;
}

void dropPieces() {
  for (Piece* piece : pieces) {
    // The appearance goes first, because it was given the address of the owner that lives inside
    // the piece.
    delete piece->look;
    delete piece;
  }
  pieces.clear();
}

bool makePieces() {
  // The results are gathered with &= and not &&, so one missing type does not stop the rest from
  // being placed, and each missing one is reported.
  bool ok = true;
  for (int32_t i = 0; i < 5; ++i)
    ok &= place(i % 2 ? broadleaf : conifer, swaying,
                {-160.0f + 40.0f * static_cast<float>(i), -160.0f, 0}, objectClassTree);
  ok &= place(conifer, burning, {80, -160, 0}, objectClassTree);
  ok &= place(fireType, fire, {80, -150, 0});
  ok &= place(hideout, hideoutSite, {140, -100, 0}, objectClassTreeBuilding);
  ok &= place(bunker, building, {-120, 60, 0}, objectClassBuilding);
  ok &= place(tower, building, {20, 120, 0}, objectClassBuilding);
  ok &= place(bigBlast, blast, {-40, -40, 0});
  ok &= place(smallBlast, blast, {60, 20, 0});
  ok &= place(smokeType, smoke, {-100, 20, 0});
  ok &= place(lampType, lamp, {100, 100, 0});
  ok &= place(searchlight, beam, {160, 40, 0});
  // Projectiles and debris need the unit sprites; without them the scenery still shows.
  place(missile, flying, {-200, 0, 0});
  place(tracer, flying, {-200, 40, 0});
  place(debris, flying, {0, 0, 0});
  for (Piece* piece : pieces) {
    if (piece->role == flying) {
      // Debris tumbles out slowly from the middle; shots cross the view.
      const vector_3d from = piece->owner.position - centre;
      // Debris is placed at offset zero, which is how it is told from the shots. Its facing comes
      // from its velocity: 40, 60 gives about 56 degrees, and 180, 30 for a shot about 9.
      piece->velocity = from.magnitude() < 1.0f ? vector_3d(40, 60, 0) : vector_3d(180, 30, 0);
      piece->owner.face(std::atan2(piece->velocity.y, piece->velocity.x) * degrees);
    }
    if (piece->role == hideoutSite || piece->role == building)
      piece->owner.damagePoints = 100;
    if (piece->role == fire)
      animated(*piece)->setTypeId(0, noSubState);
  }
  return ok;
}

void renderScenery() {
  for (Piece* piece : pieces) {
    // A building sets its ground tile every frame.
    if (piece->role == building)
      static_cast<VFXBuildingAppearance*>(piece->look)->tile =
          static_cast<uint32_t>(piece->step % 10);
    piece->look->render(0);
  }
}

// Changes the owner first and updates the appearance afterwards, so the update sees this frame's
// position and damage. What follows the update runs only on the frame where the animation wraps.
void stepPiece(Piece& p, float seconds) {
  p.clock += seconds;
  switch (p.role) {
  case burning:
    // Through the damage levels one a second, then standing again.
    if (p.clock > 1.0f) {
      p.clock = 0;
      p.step = (p.step + 1) % 10;
      animated(p)->setDamageLvl(static_cast<uint32_t>(p.step));
    }
    break;
  case hideoutSite:
    // Climbs by 10 a second and falls back to 0 on reaching 100, a round of ten seconds at normal
    // speed.
    p.owner.damage = std::fmod(p.owner.damage + seconds * 10.0f, 100.0f);
    break;
  case building:
    if (p.clock > 2.0f) {
      p.clock = 0;
      // step is left to grow, because renderScenery takes it modulo 10 for the ground tile while
      // the damage level uses modulo 4. Step 6 gives tile 6, level 2 and damage 50.
      ++p.step;
      animated(p)->setDamageLvl(static_cast<uint32_t>(p.step % 4));
      p.owner.damage = static_cast<float>(p.step % 4) * 25.0f;
    }
    break;
  case lamp:
    if (p.clock > 3.0f) {
      p.clock = 0;
      p.step = (p.step + 1) % 4;
      animated(p)->setTypeId(0, static_cast<uint8_t>(p.step));
    }
    break;
  case beam:
    p.owner.face(p.owner.heading + seconds * 30.0f);
    break;
  case flying:
    p.owner.position = p.owner.position + p.velocity * seconds;
    // A shot moves about 182 units a second and so starts again after some 2.3 seconds; debris, at
    // about 72, takes nearly 6.
    if ((p.owner.position - p.start).magnitude() > 420.0f) {
      p.owner.position = p.start;
      auto* a = static_cast<ArmAppearance*>(p.look);
      // The animation is put back to its beginning together with the flight, otherwise the new
      // flight would go on from the old one's picture.
      a->currentFrame = -1;
      a->held = 0;
      a->elapsed = 0;
      a->wholeFrames = 0;
    }
    break;
  default:
    break;
  }
  const int32_t running = p.look->update();
  if (running != 0)
    return;
  // Wrapped this frame.
  if (p.role == blast) {
    ++p.step;
    // Each blast moves on by 2.4 radians, about 137 degrees, round an ellipse of 90 by 70, so that
    // one after another falls in a different place. Step 1 lands near -66, 47 from the centre.
    const float a = static_cast<float>(p.step) * 2.4f;
    p.owner.position = centre + vector_3d(std::cos(a) * 90.0f, std::sin(a) * 70.0f, 0);
  } else if (p.role == fire) {
    VFXAppearance& f = *animated(p);
    // State 0 plays once and leads to 1, state 1 repeats until its fourth wrap, and state 2 plays
    // once and leads back to 0. step is raised only while in state 1, so it counts just those
    // passes.
    if (f.currentState == 0)
      f.setTypeId(1, noSubState);
    else if (f.currentState == 1 && ++p.step % 4 == 0)
      f.setTypeId(2, noSubState);
    else if (f.currentState == 2)
      f.setTypeId(0, noSubState);
  }
}

void destroyAll() {
  for (Piece* piece : pieces) {
    if (piece->role == burning || piece->role == swaying) {
      // A swaying tree takes the burning role here for good, so from now on stepPiece runs it
      // through the damage levels too.
      piece->role = burning;
      piece->step = 9;
      animated(*piece)->setDamageLvl(9);
    } else if (piece->role == building) {
      piece->step = 3;
      animated(*piece)->setDamageLvl(3);
      piece->owner.damage = 100;
    } else if (piece->role == lamp) {
      animated(*piece)->setTypeId(1, noSubState);
      // The lamp moves on when its clock passes 3, so this holds the state just set for about 1003
      // scaled seconds.
      piece->clock = -1000.0f;
    }
  }
}

} // namespace

// Needs a camera that already has its position, since the pieces are laid out from it at ground
// height. The frameLength hook set here replaces the terrain view's fixed one, and the terrain
// view clears both hooks when it ends.
bool startScenery(Camera* view) {
  camera = view;
  centre = camera->position;
  centre.z = 0;
  if (!readViewerSpriteSettings(settings))
    return false;
  renderHooks.renderObjects = renderScenery;
  renderHooks.frameLength = [] { return scaledFrame; };
  hookSpriteDump();
  statsFont.init("white.fnt");
  if (!startViewerSprites(settings, false))
    return false;
  return makePieces();
}

void stopScenery() {
  // The appearances are deleted while the sprite system they were made under is still running.
  dropPieces();
  stopSpriteSystem();
  statsFont.destroy();
  camera = nullptr;
}

void updateScenery(float seconds) {
  // A frame of 1/60 second becomes 1/30 at 200 percent and 1/120 at 50.
  scaledFrame = seconds * static_cast<float>(speedPercent) / 100.0f;
  for (Piece* piece : pieces)
    stepPiece(*piece, scaledFrame);
}

// Returns true when the key was used. Selection and alignment are written into each owner, where
// the appearances find them.
bool sceneryKey(uint32_t key) {
  switch (key) {
  case 'S':
    selection = (selection + 1) % 3;
    for (Piece* piece : pieces) {
      piece->owner.selected = selection;
      piece->owner.alignment = piece->role == building ? -1 : 1;
    }
    return true;
  case 'C':
    for (Piece* piece : pieces) {
      piece->owner.captured = true;
      // captured stays true after the first press, so for later presses clearing flashDone is the
      // only change.
      piece->look->flashDone = 0;
    }
    return true;
  case 'V':
    speedPercent = speedPercent == 100 ? 50 : speedPercent == 50 ? 200 : 100;
    return true;
  case 'D':
    destroyAll();
    return true;
  default:
    return false;
  }
}

void drawSceneryStats(_pane* pane) {
  if (spriteManager == nullptr || !statsFont.isLoaded() || pane == nullptr)
    return;
  char line[160];
  std::snprintf(line, sizeof line, "scenery %d  shapes %d  reads %d  speed %d%%",
                static_cast<int>(pieces.size()), spriteManager->cachedShapes(),
                spriteManager->readCount(), speedPercent);
  statsFont.writeString(pane, 4, 4, line);
}
