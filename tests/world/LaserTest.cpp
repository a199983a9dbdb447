// Energy-weapon shots: laser and bolt types read from packets, beams through their stages,
// particle-cannon effects through their frames, bolts in flight, the hit each lands (once,
// only where hits are decided, never on a target that has gone) and what they draw.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "app/MainLoop.h"
#include "core/File.h"
#include "core/VarEzaFile.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/ElementPrimitives.h"
#include "render/RenderFolders.h"
#include "world/EffectObjectTypes.h"
#include "world/Laser.h"
#include "world/LaserObjectTypes.h"
#include "world/LaserType.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/ProjectileLaser.h"
#include "world/ProjectileLaserType.h"
#include "world/Smoke.h"
#include "world/SmokeManager.h"
#include "world/WorldState.h"

namespace {

using worldtest::typeText;

// A target that records the hits it takes and answers a fixed point for every hot spot.
class HitTarget : public BigGameObject {
public:
  // Keeps the shooter's id and the network flag and applies no damage, so a target survives
  // however many hits land and the tests can count them.
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t network) override {
    hits.push_back({shot->masterId, network});
    return 0;
  }
  vector_3d getPositionFromHS(uint32_t) override { return position; }
  std::vector<std::pair<int32_t, int32_t>> hits;
};

// One stage of a beam: seconds it lasts, colour of the outer quad and colour of the inner one.
// Equal colours leave just the outer quad.
struct Stage {
  float duration;
  int cool;
  int hot;
};

// Writes [FLaser0], [FLaser1] and so on, then the ELaser blocks. The F set is used by shooters of
// side 1, the E set by other sides and by shots with no owner.
std::string stageBlocks(const std::vector<Stage>& f, const std::vector<Stage>& e) {
  std::string out;
  const auto put = [&](const char* prefix, const std::vector<Stage>& set) {
    for (size_t i = 0; i < set.size(); ++i)
      out += "[" + std::string(prefix) + std::to_string(i) +
             "]\r\nf StageDuration=" + std::to_string(set[i].duration) +
             "\r\nuc StageCool=" + std::to_string(set[i].cool) +
             "\r\nuc StageHot=" + std::to_string(set[i].hot) + "\r\n";
  };
  put("FLaser", f);
  put("ELaser", e);
  return out;
}

// A beam of the given stages (hit effect 20, miss effect 21).
std::string beamText(const std::vector<Stage>& f, const std::vector<Stage>& e, int width = 2) {
  // NumStages is taken from f alone, so e needs as many stages; a shorter e makes a text with a
  // missing block, which the load test uses on purpose.
  return typeText(6, -1, -1, 0,
                  "[LaserData]\r\nuc PixelWidth=" + std::to_string(width) +
                      "\r\nuc NumStages=" + std::to_string(f.size()) +
                      "\r\nul DmgLevel=3\r\nul SoundEffectId=-1\r\nul LaserHitEffect=20\r\n"
                      "ul LaserMissEffect=21\r\n" +
                      stageBlocks(f, e));
}

// Edges are inclusive, so right 7 and bottom 3 describe a frame of 8 x 4. Mind the order: right
// and bottom come before left and top, which default to 0.
std::string pbcText(const std::string& shape, uint32_t frames, uint32_t hit, uint32_t right,
                    uint32_t bottom, uint32_t left = 0, uint32_t top = 0) {
  return typeText(
      6, -1, -1, 0,
      "[LaserData]\r\nuc PixelWidth=8\r\nuc NumStages=0\r\nul DmgLevel=3\r\n"
      "ul SoundEffectId=-1\r\nul LaserHitEffect=20\r\nul LaserMissEffect=21\r\n"
      "st LaserEffectShape=\"" +
          shape + "\"\r\n[PBCData]\r\nul numPBCFrames=" + std::to_string(frames) +
          "\r\nul tPBC=" + std::to_string(top) + "\r\nul lPBC=" + std::to_string(left) +
          "\r\nul bPBC=" + std::to_string(bottom) + "\r\nul rPBC=" + std::to_string(right) +
          "\r\nul hitPBC=" + std::to_string(hit) + "\r\nf lengthPBC=0.1\r\nf animPBC=0.0\r\n");
}

// The extra text is appended last and so falls inside the ProjectileLaserData block; the smoke
// test adds its trail id this way.
std::string boltText(float velocity, const std::string& more = "") {
  return typeText(17, -1, -1, 0,
                  "[ProjectileLaserData]\r\nul SoundEffectId=-1\r\nul ProjectileHitEffect=20\r\n"
                  "ul ProjectileMissEffect=21\r\nf Velocity=" +
                      std::to_string(velocity) +
                      "\r\nf CloseDistance=2.0\r\nf ProjectileLength=10.0\r\n"
                      "f BulgeLength=3.0\r\nf BulgeWidth=1.0\r\n"
                      "uc e0Color=40\r\nuc e1Color=41\r\nuc e2Color=42\r\nuc e3Color=43\r\n"
                      "uc f0Color=50\r\nuc f1Color=51\r\nuc f2Color=52\r\nuc f3Color=53\r\n" +
                      more);
}

// A shape file of `frames` solid frames of w x h pixels (colour 100 + frame).
std::vector<uint8_t> shapeFile(int frames, int w, int h) {
  std::vector<std::vector<uint8_t>> shapes;
  std::vector<uint8_t> pixels(static_cast<size_t>(w * h));
  // Window and pane take the last pixel's coordinates, not sizes, hence w - 1 and h - 1.
  _window window{pixels.data(), w - 1, h - 1, nullptr, nullptr};
  _pane pane{&window, 0, 0, w - 1, h - 1};
  for (int f = 0; f < frames; ++f) {
    std::fill(pixels.begin(), pixels.end(), static_cast<uint8_t>(100 + f));
    // Scans twice: with no buffer the call returns the bytes needed, and the second call fills a
    // buffer of that size.
    std::vector<uint8_t> shape(static_cast<size_t>(VFX_shape_scan(&pane, 255, 0, 0, nullptr, 0)));
    VFX_shape_scan(&pane, 255, 0, 0, shape.data(), shape.size());
    shapes.push_back(shape);
  }
  return makeShapeTable(shapes);
}

// Owns the target, the shooter and the draw list. A test that deletes target or owner midway has
// to null the member, or TearDown deletes it again.
class Lasers : public worldtest::WorldTest {
protected:
  // Takes its own copy of the texts, and emplace keeps a test's own entry for 20 or 21. Shape
  // files can still be written after this call, since a type is read when an object of it is first
  // created.
  void startWith(std::map<int32_t, std::string> texts) {
    texts.emplace(20, typeText(4)); // the effects: plain test objects
    texts.emplace(21, typeText(4));
    start(texts);
    registerLaserObjectTypes();
    spriteFolder = folder.path.string() + "/";
    // The update counts expected below all rest on this step of 0.05 s.
    frameLength = 0.05f;
    // The buffer keeps the size of the first frame decoded into it, so a size left by an earlier
    // test would leak into this one.
    resetLaserEffectBuffer();
  }
  void TearDown() override {
    delete target;
    delete owner;
    // The globals let go of the list and camera before the list is deleted. The pool is freed only
    // when startDrawing got as far as making a list.
    ElementList = nullptr;
    eye = nullptr;
    if (drawList != nullptr) {
      delete drawList;
      ElementPool::free();
    }
    resetWorldState();
    WorldTest::TearDown();
  }
  void writeShape(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder.path / (name + ".shp"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // Reads a type straight from its text: 0 or the load's code.
  template <typename Type> int32_t readType(const std::string& text, Type*& type) {
    const std::string path = (folder.path / "type.ovt").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // file is opened for reading.
    std::ofstream(path, std::ios::binary) << text;
    File file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    // The type is handed back even when init fails, so the caller deletes it in either case.
    type = new Type;
    return type->init(&file, static_cast<uint32_t>(text.size()));
  }
  HitTarget* makeTarget(vector_3d at) {
    target = new HitTarget;
    target->position = at;
    return target;
  }
  HitTarget* makeOwner(int32_t alignment) {
    owner = new HitTarget;
    owner->alignment = alignment;
    return owner;
  }
  // Sets owner and target directly, where other tests go through connect. The master id 7 is what
  // a recorded hit should carry, and the shot joins the object list so that removeObject can take
  // it out.
  Laser* aimLaser(int32_t typeId, GameObject* shooter, GameObject* at) {
    auto* laser = static_cast<Laser*>(createObject(typeId));
    EXPECT_NE(laser, nullptr);
    laser->setOwner(shooter);
    laser->setTarget(at);
    laser->shot.masterId = 7;
    objectList->first()->append(laser);
    return laser;
  }
  // Updates until the shot ends; the number of updates it took.
  template <typename Shot> int32_t runOut(Shot* shot, int32_t limit = 200) {
    // The update that returns 0 is counted; -1 means the limit ran out first. Callers that have
    // already made one update add 1 to the result.
    for (int32_t n = 1; n <= limit; ++n)
      if (shot->update() == 0)
        return n;
    return -1;
  }
  void startDrawing() {
    ASSERT_EQ(ElementPool::init(1 << 16), 0);
    drawList = new ElementBuffer;
    ASSERT_EQ(drawList->init(64, 0, 8), 0);
    ElementList = drawList;
    eye = &camera;
  }
  std::vector<PolygonElement*> polygons() const {
    std::vector<PolygonElement*> out;
    // The cast holds because the shots here draw nothing but polygons. The pointers lead into the
    // element pool and are stale once it is reset.
    for (uint32_t i = 0; i < drawList->elementCount; ++i)
      out.push_back(static_cast<PolygonElement*>(drawList->elements[i]));
    return out;
  }
  // Counts whatever in the first queue is neither a beam nor a bolt. Effects stay there until
  // removed, so a test that looks twice has to remove them or allow for the earlier ones.
  int32_t effectsMade() const {
    int32_t count = 0;
    for (BaseObject* o = objectList->first()->head; o != nullptr; o = o->next)
      count += o->objectClass != LaserClass && o->objectClass != ProjectileLaserClass ? 1 : 0;
    return count;
  }

  HitTarget* target = nullptr;
  HitTarget* owner = nullptr;
  ElementBuffer* drawList = nullptr;
  Camera camera;
};

TEST_F(Lasers, TypeLoadRefusesBadEffectFrames) {
  startWith({});
  writeShape("strip", shapeFile(2, 8, 4));
  struct Case {
    const char* what;
    std::string text;
    int32_t expected;
  };
  // A frame of 256 x 256 is the largest accepted, and one more row gives 256 x 257. With a right
  // edge of 2^32 - 1 the width is 2^32, which would wrap to 0 in 32 bits and slip past a size
  // check.
  const std::vector<Case> cases = {
      {"a sound frame", pbcText("strip", 2, 1, 7, 3), 0},
      {"no frames never ends", pbcText("strip", 0, 0, 7, 3), laserTypeNoFrames},
      {"right edge left of the left", pbcText("strip", 2, 1, 3, 3, 7, 0), laserTypeBadFrame},
      {"bottom edge above the top", pbcText("strip", 2, 1, 7, 3, 0, 9), laserTypeBadFrame},
      {"exactly the buffer", pbcText("strip", 2, 1, 255, 255), 0},
      {"one row past the buffer", pbcText("strip", 2, 1, 255, 256), laserTypeBadFrame},
      {"edges near 2^32 overflow nothing", pbcText("strip", 2, 1, 0xFFFFFFFFu, 0),
       laserTypeBadFrame},
  };
  for (const Case& c : cases) {
    LaserType* type = nullptr;
    EXPECT_EQ(readType(c.text, type), c.expected) << c.what;
    delete type;
  }
  LaserType* type = nullptr;
  EXPECT_NE(readType(pbcText("missing", 2, 1, 7, 3), type), 0) << "no shape file";
  delete type;
  // A missing stage block or key is the reader's code.
  EXPECT_NE(readType(beamText({{0.1f, 1, 2}}, {}), type), 0);
  // A failed load still left an object behind, so it is deleted before the next part.
  delete type;
  ProjectileLaserType* bolt = nullptr;
  EXPECT_NE(
      readType(typeText(17, -1, -1, 0, "[ProjectileLaserData]\r\nul SoundEffectId=-1\r\n"), bolt),
      0);
  delete bolt;
  // Without its own block a bolt type keeps its cleared values and reads the common block.
  EXPECT_EQ(readType(typeText(17), bolt), 0);
  delete bolt;
}

// Side 1 picks the F set; side 0, side -1 and no shooter pick the E set. The two sets differ in
// colour and duration, so both the cool colour and the update count show which was used.
TEST_F(Lasers, BeamStagesPickTheSideSetAndLandTheHitOnceAtTheEnd) {
  startWith(
      {{30, beamText({{0.12f, 10, 11}, {0.12f, 12, 13}}, {{0.22f, 20, 21}, {0.22f, 22, 23}})}});
  struct Case {
    int32_t alignment;
    bool hasOwner;
    int32_t cool;
    // One update loads stage 0; a stage then takes the updates its time lasts, plus the one
    // that finds it below 0 (0.12 s at 0.05 s: 4; 0.22 s: 6).
    int32_t updates;
  };
  // Two stages after the loading update give 1 + 4 + 4 = 9 for the F set and 1 + 6 + 6 = 13 for
  // the E set.
  for (const Case& c : {Case{1, true, 10, 9}, Case{0, true, 20, 13}, Case{-1, true, 20, 13},
                        Case{1, false, 20, 13}}) {
    HitTarget* shooter = c.hasOwner ? makeOwner(c.alignment) : nullptr;
    Laser* laser = aimLaser(30, shooter, makeTarget({10, 0, 0}));
    ASSERT_EQ(laser->update(), 1);
    EXPECT_EQ(laser->coolColour, c.cool) << c.alignment;
    // The 1 stands for the update made above to load stage 0.
    EXPECT_EQ(runOut(laser) + 1, c.updates) << c.alignment;
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0], std::make_pair(7, 0));
    objectList->removeObject(laser);
    delete target;
    target = nullptr;
    delete owner;
    owner = nullptr;
  }
}

TEST_F(Lasers, HitsLandOnlyWhereHitsAreDecided) {
  // Stages of no length end the beam quickly; only the landing matters here.
  startWith({{30, beamText({{0.0f, 1, 1}}, {{0.0f, 1, 1}})}});
  // Static: the hook is a plain function and may still be asked after the loop.
  static int32_t server = 0;
  worldHooks.multiplayer = [] { return 1; };
  worldHooks.isServer = [] { return server; };
  for (int32_t s : {0, 1}) {
    server = s;
    Laser* laser = aimLaser(30, nullptr, makeTarget({}));
    runOut(laser);
    EXPECT_EQ(laser->hitApplied, 1) << "a client marks the hit as landed too";
    // The loop value doubles as the expected count: no hit on the client, one on the server.
    EXPECT_EQ(target->hits.size(), static_cast<size_t>(s));
    if (s == 1) {
      EXPECT_EQ(target->hits[0].second, 1) << "the server passes the network flag";
    }
    objectList->removeObject(laser);
    delete target;
    target = nullptr;
  }
}

// A beam and a bolt both have to end by themselves when their target is deleted, and the beam must
// not mark a hit as landed.
TEST_F(Lasers, ATargetThatIsGoneTakesNoHit) {
  startWith({{30, beamText({{0.1f, 1, 1}}, {{0.1f, 1, 1}})}, {31, boltText(10.0f)}});
  Laser* laser = aimLaser(30, makeOwner(1), makeTarget({50, 0, 0}));
  laser->update();
  delete target; // the watcher reads null from now on
  target = nullptr;
  EXPECT_EQ(laser->getTarget(), nullptr);
  EXPECT_GT(runOut(laser), 0);
  EXPECT_EQ(laser->hitApplied, 0);

  auto* bolt = static_cast<ProjectileLaser*>(createObject(31));
  ASSERT_NE(bolt, nullptr);
  objectList->first()->append(bolt);
  bolt->setOwner(owner);
  bolt->setTarget(makeTarget({100, 0, 0}));
  EXPECT_EQ(bolt->update(), 1);
  delete owner; // the shooter leaves mid-flight, then the target
  owner = nullptr;
  delete target;
  target = nullptr;
  // At 10 units a second a bolt moves 0.5 per update, so 100 units can take 200 updates, the
  // default limit; hence the larger one.
  EXPECT_GT(runOut(bolt, 400), 0) << "flies on to the last point and ends";
}

// After the first update the frames step at updates 4, 7 and 10, and the effect ends at 13. Hit
// frame 2 is entered at update 7. Frame 0 is never stepped onto and frame 4 does not exist, so
// those two hits land at the end instead.
TEST_F(Lasers, ParticleCannonHitFrames) {
  startWith({{40, pbcText("strip", 4, 2, 7, 3)},
             {41, pbcText("strip", 4, 0, 7, 3)},
             {42, pbcText("strip", 4, 4, 7, 3)}});
  writeShape("strip", shapeFile(4, 8, 4));
  struct Case {
    int32_t typeId;
    int32_t hitAfterUpdates; // updates after which the hit has landed
    int32_t updates;
  };
  // Frames last 0.1 s; at 0.05 s a frame a frame steps every third update after the first.
  for (const Case& c : {Case{40, 7, 13}, Case{41, 13, 13}, Case{42, 13, 13}}) {
    Laser* laser = aimLaser(c.typeId, nullptr, makeTarget({}));
    int32_t n = 0;
    int32_t landedAt = -1;
    while (n < 100) {
      ++n;
      const int32_t alive = laser->update();
      // Checked before the loop can break, so a hit that lands in the very last update is still
      // noticed.
      if (landedAt < 0 && !target->hits.empty())
        landedAt = n;
      if (alive == 0)
        break;
    }
    EXPECT_EQ(n, c.updates) << c.typeId;
    EXPECT_EQ(landedAt, c.hitAfterUpdates) << c.typeId;
    EXPECT_EQ(target->hits.size(), 1u) << c.typeId;
    objectList->removeObject(laser);
    delete target;
    target = nullptr;
  }
}

TEST_F(Lasers, BeamAtAPointMakesTheMissEffectOncePastStageZero) {
  startWith({{30, beamText({{0.05f, 1, 1}, {0.05f, 1, 1}}, {{0.05f, 1, 1}, {0.05f, 1, 1}})},
             {32, beamText({{0.05f, 1, 1}}, {{0.05f, 1, 1}})}});
  auto* laser = static_cast<Laser*>(createObject(30));
  objectList->first()->append(laser);
  // A null target makes this a shot at a point, which calls for the miss effect (21) and not the
  // hit effect.
  laser->connect(makeOwner(1), {30, 40, 0}, nullptr, 0);
  int32_t effects = 0;
  while (laser->update() != 0) {
    laser->render();
    if (laser->stage == 0) {
      EXPECT_EQ(effectsMade(), 0);
    }
    // Taken again after each live update, so a second effect made later in the beam would raise
    // the final count above 1.
    effects = effectsMade();
  }
  EXPECT_EQ(effects, 1);
  // The effect is appended behind the beam in the same queue, so it is the beam's next object.
  auto* effect = static_cast<GameObject*>(laser->next);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->getObjectType()->typeId, 21);
  EXPECT_FLOAT_EQ(effect->position.x, 30.0f);
  EXPECT_FLOAT_EQ(effect->position.y, 40.0f);
  // Leaves the queue without effects, so the single-stage beam below can be checked against 0.
  objectList->removeObject(effect);
  // One stage: the beam ends as it leaves stage 0, before a far effect is due.
  auto* shortBeam = static_cast<Laser*>(createObject(32));
  objectList->first()->append(shortBeam);
  shortBeam->connect(owner, {30, 40, 0}, nullptr, 0);
  while (shortBeam->update() != 0)
    shortBeam->render();
  EXPECT_EQ(effectsMade(), 0);
}

// Side 1 has cool 10 and hot 11 and draws two quads, the outer one first. Side 0 has 20 for both,
// so the inner quad would not show and is left out.
TEST_F(Lasers, BeamDrawsOuterAndHotInnerQuads) {
  startWith({{30, beamText({{0.1f, 10, 11}}, {{0.1f, 20, 20}})}});
  startDrawing();
  for (int32_t alignment : {1, 0}) {
    auto* laser = static_cast<Laser*>(createObject(30));
    objectList->first()->append(laser);
    laser->connect(makeOwner(alignment), {100, 0, 0}, nullptr, 0);
    laser->render();
    EXPECT_EQ(drawList->elementCount, 0u) << "nothing before the first update";
    laser->update();
    laser->render();
    const std::vector<PolygonElement*> quads = polygons();
    ASSERT_EQ(quads.size(), alignment == 1 ? 2u : 1u);
    // Vertex colours are 16.16 fixed point, hence the shift by 16.
    EXPECT_EQ(quads[0]->data.vertices[0].c, (alignment == 1 ? 10 : 20) << 16);
    if (alignment == 1) {
      EXPECT_EQ(quads[1]->data.vertices[2].c, 11 << 16);
    }
    EXPECT_EQ(quads[0]->data.texture, nullptr);
    objectList->removeObject(laser);
    delete owner;
    owner = nullptr;
    // The list holds pointers into the pool, so both are emptied together before the next round
    // draws.
    ElementPool::reset();
    drawList->reset();
  }
}

// The 16 x 8 type goes first and fixes the buffer size; the 64 x 32 type that follows is then
// drawn at 16 x 8 as well. Swapping the ids would change the expected numbers.
TEST_F(Lasers, EffectBufferKeepsTheFirstFrameSize) {
  startWith({{40, pbcText("small", 2, 1, 15, 7)}, {41, pbcText("large", 2, 1, 63, 31)}});
  writeShape("small", shapeFile(2, 16, 8));
  writeShape("large", shapeFile(2, 64, 32));
  startDrawing();
  makeOwner(1);
  for (int32_t id : {40, 41}) {
    auto* laser = static_cast<Laser*>(createObject(id));
    objectList->first()->append(laser);
    laser->connect(owner, {100, 0, 0}, nullptr, 0);
    laser->update();
    laser->render();
    const std::vector<PolygonElement*> strips = polygons();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0]->data.textureWidth, 16);
    EXPECT_EQ(strips[0]->data.textureHeight, 8);
    EXPECT_EQ(strips[0]->data.texture[0], 100) << "frame 0 decoded into the buffer";
    // The far corner's texture coordinate is the last pixel, 16 - 1 = 15, in fixed point.
    EXPECT_EQ(strips[0]->data.vertices[2].u, 15 << 16);
    objectList->removeObject(laser);
    ElementPool::reset();
    drawList->reset();
  }
  EXPECT_EQ(laserEffectWidth(), 16u);
  EXPECT_EQ(laserEffectHeight(), 8u);
}

// At 100 units a second a bolt moves 5 per update, so its head is at 10 + 5n after update n.
TEST_F(Lasers, BoltFliesFromTheMuzzleAndArrivesWhenItStopsClosing) {
  startWith({{31, boltText(100.0f)}});
  makeOwner(1)->position = {0, 0, 0};
  auto* bolt = static_cast<ProjectileLaser*>(createObject(31));
  objectList->first()->append(bolt);
  bolt->setOwner(owner);
  bolt->setTarget(makeTarget({100, 0, 0}));
  bolt->shot.masterId = 9;
  ASSERT_EQ(bolt->update(), 1);
  // The tail starts at the muzzle: head 10 ahead, then one 5-unit step.
  EXPECT_FLOAT_EQ(bolt->head.x, 15.0f);
  EXPECT_FLOAT_EQ(bolt->tail.x, 5.0f);
  // The bulge sits its length of 3 behind the head, 15 - 3 = 12, and reaches its width of 1 to
  // either side.
  EXPECT_FLOAT_EQ(bolt->bulgeCentre.x, 12.0f);
  EXPECT_FLOAT_EQ(bolt->bulgeA.y, -1.0f);
  EXPECT_FLOAT_EQ(bolt->bulgeB.y, 1.0f);
  // The head reaches 100 in update 18; update 19 still finds the distance shrinking (to 0),
  // update 20 finds it no smaller and arrives.
  EXPECT_EQ(runOut(bolt) + 1, 20);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0], std::make_pair(9, 0));
  EXPECT_EQ(effectsMade(), 1);
}

// Sides 1 and 0 take the f colours; side -1 and a bolt with no shooter take the e colours. This
// differs from beams, where side 0 falls in the E set.
TEST_F(Lasers, BoltColoursFollowTheShootersSide) {
  startWith({{31, boltText(100.0f)}});
  startDrawing();
  struct Case {
    int32_t alignment;
    bool hasOwner;
    int32_t head;
  };
  for (const Case& c :
       {Case{1, true, 50}, Case{0, true, 50}, Case{-1, true, 40}, Case{0, false, 40}}) {
    auto* bolt = static_cast<ProjectileLaser*>(createObject(31));
    objectList->first()->append(bolt);
    bolt->connect(c.hasOwner ? makeOwner(c.alignment) : nullptr, {100, 0, 0}, nullptr, 0);
    bolt->update();
    bolt->render();
    const std::vector<PolygonElement*> quads = polygons();
    ASSERT_EQ(quads.size(), 2u);
    // Both quads give their four corners the colours 0 to 3 of the set in turn, so the first
    // corner identifies the set.
    for (PolygonElement* quad : quads)
      for (int32_t v = 0; v < 4; ++v)
        EXPECT_EQ(quad->data.vertices[v].c, (c.head + v) << 16) << c.alignment;
    // The first drawing is cleared away before the hidden bolt renders, so a count of 0 can only
    // mean that it added nothing.
    bolt->interfaceFlag = 1;
    ElementPool::reset();
    drawList->reset();
    bolt->render();
    EXPECT_EQ(drawList->elementCount, 0u) << "a hidden bolt draws nothing";
    objectList->removeObject(bolt);
    delete owner;
    owner = nullptr;
  }
}

TEST_F(Lasers, HiddenBoltAtAPointStillSetsOffTheMine) {
  // One update moves the bolt 50 units, well past the point at 30. The mine callback still has to
  // receive the point itself, not where the head ended up.
  startWith({{31, boltText(1000.0f)}});
  static std::vector<vector_3d> mines;
  // A lambda without captures can reach only a static list, and that outlives the test, so it is
  // emptied in case the test is repeated.
  mines.clear();
  boltMineAtPoint = [](const vector_3d& at) {
    mines.push_back(at);
    return 1;
  };
  // Hidden goes first because its expected effect count is 0; the visible bolt's effect is not
  // removed and would spoil a later check for 0.
  for (int32_t hidden : {1, 0}) {
    auto* bolt = static_cast<ProjectileLaser*>(createObject(31));
    objectList->first()->append(bolt);
    bolt->connect(nullptr, {30, 0, 0}, nullptr, 0);
    bolt->interfaceFlag = hidden;
    EXPECT_GT(runOut(bolt), 0);
    EXPECT_EQ(effectsMade(), hidden ? 0 : 1);
    objectList->removeObject(bolt);
  }
  // The callback is a global, so the ordinary one is put back for later tests.
  boltMineAtPoint = setOffMineAt;
  ASSERT_EQ(mines.size(), 2u);
  EXPECT_FLOAT_EQ(mines[0].x, 30.0f);
}

} // namespace

namespace {

TEST_F(Lasers, BoltWithASmokeTrailArrivesWhenItsTailIsClose) {
  std::string text = boltText(100.0f, "ul SmokeObjectId=22\r\n");
  // The 17 is the length of the text being replaced. A close distance of 20 lets the tail's rule
  // end the flight before the head reaches the point.
  text.replace(text.find("CloseDistance=2.0"), 17, "CloseDistance=20.0");
  const std::string trail =
      typeText(7, -1, -1, 0,
               "[SmokeData]\r\nf zVelocity=1.0\r\nl Duration=5\r\nf SmokePerSecond=10.0\r\n"
               "ul MaxSmokeSpheres=8\r\nf SlowDownPercent=0.5\r\nf randomVelX=0\r\n"
               "f randomVelY=0\r\nf randomVelZ=0\r\nf randomPosX=0\r\nf randomPosY=0\r\n"
               "f randomPosZ=0\r\nst SmokeShape=\"strip\"\r\n");
  startWith({{31, text}, {22, trail}});
  writeShape("strip", shapeFile(2, 8, 4));
  // The bolt creates its smoke along with itself, so the smoke class, the sphere budgets and the
  // running manager all have to be in place before createObject(31).
  registerObjectTypeClass(smokeTypeNum, makeSmokeType);
  totalSmokeSpheres = 100;
  totalSmokeShapeSize = 4096;
  const std::string manager =
      folder
          .writeText("smoke.ovt", "VAReza \r\n[Smoke Manager]\r\nl NumSmokeTypes=1\r\n"
                                  "l MaxSmokesPerType=4\r\nul SmokeSphereHeapSize=0\r\n"
                                  "OVTend \r\n")
          .string();
  VarEzaFile scenario;
  ASSERT_EQ(scenario.open(manager.c_str()), 0);
  ASSERT_EQ(startSmokeManager(&scenario), 0);
  auto* bolt = static_cast<ProjectileLaser*>(createObject(31));
  ASSERT_NE(bolt, nullptr);
  auto* smoke = dynamic_cast<Smoke*>(bolt->smoke);
  ASSERT_NE(smoke, nullptr);
  objectList->first()->append(bolt);
  bolt->connect(nullptr, {100, 0, 0}, nullptr, 0);
  // The tail is at 5n after update n: within 20 + 5 of the point at n = 15, while the head (at
  // 85) still closes in.
  int32_t n = 1;
  while (bolt->update() != 0)
    ++n;
  EXPECT_EQ(n, 15);
  EXPECT_FLOAT_EQ(bolt->head.x, 85.0f);
  EXPECT_FLOAT_EQ(smoke->ownerPosition.x, bolt->tail.x) << "the trail follows the tail";
  EXPECT_FLOAT_EQ(smoke->ownerVelocity.x, 5.0f) << "at the bolt's step, towards the point";
  // The scenario time is in seconds and the emission end in milliseconds, hence the factor of
  // 1000.
  EXPECT_LE(smoke->emissionEnd, static_cast<int64_t>(scenarioTime * 1000.0f))
      << "arrival stops the trail";
  // The emitter lives on the manager's heaps: the bolt goes first.
  objectList->first()->remove(bolt);
  endSmokeManager();
}

} // namespace
