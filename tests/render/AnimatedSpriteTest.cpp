#include "render/AnimatedSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "render/ElementPrimitives.h"
#include "render/ElementShapes.h"
#include "render/SceneryDraw.h"
#include "render/SceneryTestSupport.h"

using scenerytest::line;
using scenerytest::StandIn;

namespace {

// One animation as the settings text describes it. Tests fill it by position, so the field order
// carries meaning: Clip{6, 10.0f, 1, 8, 1} is 6 frames at rate 10, base 1, 8 rotations,
// symmetrical.
struct Clip {
  int32_t frames = 2;
  float rate = 10.0f;
  int32_t base = 0;
  int32_t rotations = 1;
  int32_t symmetrical = 0;
  int32_t subStates = 0; // states: the sub-states it has
  int32_t loop = 1;      // sub-states only
};

struct AnimatedKnobs {
  std::vector<Clip> states{Clip{}};
  std::vector<Clip> subs; // sub-states of state 0
  int32_t numStates = -1; // -1: the number of states given
  int32_t scaled = 0;
  int32_t delta = 0;
  std::string extra;
};

std::string clipLines(const Clip& c) {
  return line("ul", "NumFrames", std::to_string(c.frames)) +
         line("f", "FrameRate", std::to_string(c.rate)) +
         line("ul", "BasePacketNumber", std::to_string(c.base)) +
         line("uc", "NumRotations", std::to_string(c.rotations)) +
         line("uc", "Symmetrical", std::to_string(c.symmetrical));
}

std::vector<uint8_t> animatedText(AnimatedKnobs k) {
  // The count must agree with the [SubNState0] blocks written below, so a list of sub-states
  // overrides the subStates value of state 0. That state has to exist.
  if (!k.subs.empty())
    k.states[0].subStates = static_cast<int32_t>(k.subs.size());
  // NumStates may differ from the blocks written: with two states given and numStates 3, the text
  // promises a [State2] that never comes.
  const int32_t declared = k.numStates >= 0 ? k.numStates : static_cast<int32_t>(k.states.size());
  std::string t = "[Main Info]\r\n" + line("l", "delta", std::to_string(k.delta)) + "[States]\r\n" +
                  line("uc", "NumStates", std::to_string(declared)) +
                  line("uc", "Scaled", std::to_string(k.scaled));
  for (size_t s = 0; s < k.states.size(); ++s)
    t += "[State" + std::to_string(s) + "]\r\n" + line("l", "State", std::to_string(s)) +
         line("uc", "SubStates", std::to_string(k.states[s].subStates)) + clipLines(k.states[s]);
  for (size_t n = 0; n < k.subs.size(); ++n)
    t += "[Sub" + std::to_string(n) + "State0]\r\n" + line("l", "State", "0") +
         line("uc", "Sub", std::to_string(n)) + clipLines(k.subs[n]) +
         line("uc", "Loop", std::to_string(k.subs[n].loop));
  return spritetest::ovtText(t + k.extra);
}

// Shape tables 0..count-1 of `frames` 4 x 4 blocks each, colour 10 + table.
scenerytest::TypeShapes blocks(int32_t count, int32_t frames = 8) {
  // The 2 and 3 set the picture's origin inside the block, which is why an owner at (100, 80) gets
  // bounds starting at (98, 77) further down.
  scenerytest::TypeShapes shapes;
  for (int32_t k = 0; k < count; ++k)
    shapes[k] = spritetest::blockShapes(frames, 4, 4, 2, 3, static_cast<uint8_t>(10 + k));
  return shapes;
}

// Kind 2 in the top byte, packet 1 below it; the packet must match the key 1 used in start().
constexpr uint32_t animatedId = 2u << 24 | 1;

class AnimatedSprites : public scenerytest::SceneryWorld {
protected:
  VFXAppearance* sprite(const AnimatedKnobs& knobs, StandIn& owner, int32_t shapes = 20) {
    start({{1, animatedText(knobs)}}, {{1, blocks(shapes)}});
    return make<VFXAppearance>(animatedId, owner);
  }
};

// The type's own checks must answer with animatedBadPacket. A missing block need only give some
// non-zero code, which the table marks with loads false and code 0.
TEST_F(AnimatedSprites, LoadCodes) {
  Clip negative;
  negative.rate = -5.0f;
  AnimatedKnobs five, six, seven, backward, backwardSub, missingStateBlock;
  five.states.assign(5, Clip{});
  six.states.assign(6, Clip{});
  seven.states.assign(7, Clip{});
  backward.states = {Clip{}, negative};
  backwardSub.subs = {Clip{}, negative};
  missingStateBlock.states.assign(2, Clip{});
  missingStateBlock.numStates = 3;
  const struct {
    const char* name;
    AnimatedKnobs knobs;
    bool loads;
    int32_t code; // when it does not load and the code is ours
  } cases[] = {{"five states", five, true, 0},
               {"six states", six, true, 0},
               {"seven states: the table holds six", seven, false, animatedBadPacket},
               {"a state running backward", backward, false, animatedBadPacket},
               {"a sub-state running backward", backwardSub, false, animatedBadPacket},
               {"a state block missing", missingStateBlock, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t code = loadCode<VFXAppearanceType>(animatedText(c.knobs));
    if (c.loads)
      EXPECT_EQ(code, 0);
    else if (c.code != 0)
      EXPECT_EQ(code, c.code);
    else
      EXPECT_NE(code, 0);
    list.destroy();
    manager.destroy();
  }
}

TEST_F(AnimatedSprites, LoadsStatesSubStatesAndShapeCount) {
  AnimatedKnobs k;
  k.states = {Clip{4, 3.0f, 0, 1, 0}, Clip{6, 10.0f, 1, 8, 1}};
  k.subs = {Clip{2, 6.0f, 9, 1, 0, 0, 1}, Clip{3, 4.0f, 10, 1, 0, 0, 0}};
  start({{1, animatedText(k)}}, {{1, blocks(12)}});
  auto* type = static_cast<VFXAppearanceType*>(list.getAppearance(animatedId, 0));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->numStates, 2);
  EXPECT_EQ(type->shapeCount, 12);
  EXPECT_EQ(type->states[1].rotations, 8);
  EXPECT_EQ(type->states[1].symmetrical, 1);
  ASSERT_EQ(type->numSubStates, 2);
  EXPECT_EQ(type->subStates[1].basePacketNumber, 10u);
  EXPECT_EQ(type->subStates[1].loop, 0);
  EXPECT_EQ(type->subStates[0].frameRate, 6.0f);
  list.removeAppearance(type);
}

// Eight rotations make steps of 45 degrees once the angle is brought into 0 to 359: -1 becomes
// 359, and 359 / 45 gives 7. A symmetrical state mirrors the second half of the circle: 359 counts
// as 360 - 359 = 1, so rotation 0, shape 10, mirror 1. The mirrored half starts at 180 itself,
// which gives 10 + 4 = 14.
TEST_F(AnimatedSprites, AngleToShapeAndMirror) {
  AnimatedKnobs k;
  // State 0: 8 rotations from shape 0; state 1: symmetrical, 8 rotations from shape 10 (only
  // 0 to 4 stored); state 2: no frames; state 3: its base beyond the packet.
  k.states = {Clip{2, 5.0f, 0, 8, 0}, Clip{2, 5.0f, 10, 8, 1}, Clip{0, 5.0f, 0, 8, 0},
              Clip{2, 5.0f, 30, 1, 0}};
  // The sub-state brings its own base and rate, but the angle is still divided by the 8 rotations
  // of state 0: 90 degrees gives 15 + 2 = 17, although this clip says 1 rotation.
  k.subs = {Clip{2, 7.0f, 15, 1, 0}};
  start({{1, animatedText(k)}}, {{1, blocks(20)}});
  auto* type = static_cast<VFXAppearanceType*>(list.getAppearance(animatedId, 0));
  ASSERT_NE(type, nullptr);
  const struct {
    int32_t state;
    uint8_t sub;
    int32_t angle;
    int32_t shape, mirror;
    // State 3 still reports its rate although base 30 lies past the 20 tables. A state without
    // frames, or one outside the table, reports 0.
    float rate;
  } cases[] = {
      {0, 255, 0, 0, 0, 5},    {0, 255, 45, 1, 0, 5},  {0, 255, -1, 7, 0, 5},
      {0, 255, -180, 4, 0, 5}, {0, 255, 359, 7, 0, 5}, {0, 255, 720, 0, 0, 5},
      {0, 255, -720, 0, 0, 5}, {1, 255, -1, 10, 1, 5}, {1, 255, -180, 14, 1, 5},
      {1, 255, 359, 10, 1, 5}, {1, 255, 90, 12, 0, 5}, {1, 255, -91, 12, 1, 5},
      {2, 255, 0, -1, 0, 0},   {3, 255, 0, -1, 0, 5},  {6, 255, 0, -1, 0, 0},
      {0, 0, 90, 17, 0, 7},    {0, 1, 90, 2, 0, 5}, // sub-state 1 is beyond the table
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " sub " + std::to_string(c.sub) + " angle " +
                 std::to_string(c.angle));
    // Both outputs start at a value that no case expects, so a call that returned -1 without
    // writing them would fail the checks.
    float rate = -1;
    int32_t mirror = -1;
    EXPECT_EQ(type->shapeNumber(c.state, c.sub, c.angle, false, rate, mirror), c.shape);
    EXPECT_EQ(mirror, c.mirror);
    EXPECT_EQ(rate, c.rate);
  }
  list.removeAppearance(type);
}

// A scaled type keeps two pictures per rotation, full size and then half size, so the index is
// base + 2 * rotation, plus 1 when zoomed out. For 270 degrees of 4 rotations that is 4 + 6 + 1 =
// 11, the last of the 12 tables.
TEST_F(AnimatedSprites, ScaledTypesPickTheHalfSizePictureWhenZoomedOut) {
  AnimatedKnobs k;
  k.scaled = 1;
  k.states = {Clip{2, 5.0f, 4, 4, 0}};
  start({{1, animatedText(k)}}, {{1, blocks(12)}});
  auto* type = static_cast<VFXAppearanceType*>(list.getAppearance(animatedId, 0));
  ASSERT_NE(type, nullptr);
  float rate = 0;
  int32_t mirror = 0;
  EXPECT_EQ(type->shapeNumber(0, 255, 90, false, rate, mirror), 4 + 2);
  EXPECT_EQ(type->shapeNumber(0, 255, 90, true, rate, mirror), 4 + 2 + 1);
  EXPECT_EQ(type->shapeNumber(0, 255, 270, true, rate, mirror), 4 + 6 + 1);
  // Through getShape: the camera's zoom decides.
  camera.zoom = cameraZoomedOut;
  Shape* shape = type->getShape(0, 255, 90, 0, rate, mirror);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape, type->shapes[7]);
  list.removeAppearance(type);
}

// update() returns 0 on the step that wraps a loop and 1 otherwise. One update is a twentieth of a
// second, so rate 10 advances half a frame and a 2-frame loop wraps on every fourth update.
TEST_F(AnimatedSprites, Timing) {
  StandIn owner;
  AnimatedKnobs k;
  k.states = {Clip{2, 10.0f}, Clip{5, 10.0f}, Clip{3, 0.0f}};
  k.subs = {Clip{3, 10.0f, 0, 1, 0, 0, 0}, Clip{4, 20.0f, 0, 1, 0, 0, 1}};
  VFXAppearance* a = sprite(k, owner);
  ASSERT_NE(a, nullptr);

  // A 2-frame loop at 10 frames a second wraps every fifth of a second.
  a->setTypeId(1, noSubState);
  a->setTypeId(0, noSubState);
  std::vector<int32_t> wrapsAt;
  for (int32_t i = 1; i <= 40; ++i)
    if (a->update() == 0)
      wrapsAt.push_back(i);
  EXPECT_EQ(wrapsAt, (std::vector<int32_t>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40}));

  // A non-looping sub-state holds its last frame and keeps returning 1.
  a->setTypeId(0, 0);
  ASSERT_EQ(a->currentSubState, 0);
  for (int32_t i = 0; i < 30; ++i)
    EXPECT_EQ(a->update(), 1);
  EXPECT_EQ(a->currentFrame, 2);

  // A sub-state plays at its own rate: 20 a second is one frame per update.
  a->setTypeId(0, 1);
  a->update();
  a->update();
  EXPECT_EQ(a->currentFrame, 2);

  // A rate of 0 never steps; a clock behind the frames counted takes no step.
  a->setTypeId(2, noSubState);
  for (int32_t i = 0; i < 10; ++i)
    EXPECT_EQ(a->update(), 1);
  EXPECT_EQ(a->currentFrame, 0);
  a->setTypeId(1, noSubState);
  a->update();
  // Puts the count of frames already taken far ahead of the clock. The difference is then
  // negative, and the sprite must stay where it is, not step backwards.
  a->wholeFrames = 1000;
  const int32_t before = a->currentFrame;
  EXPECT_EQ(a->update(), 1);
  EXPECT_EQ(a->currentFrame, before);
  EXPECT_EQ(a->frameStep, 0.0f);
}

// A sub-state is taken up only if the chosen state has it. State 1 has none and state 0 has 0 to
// 2, so the other requests end in noSubState.
TEST_F(AnimatedSprites, StatesAndSubStates) {
  StandIn owner;
  AnimatedKnobs k;
  k.states = {Clip{}, Clip{}, Clip{}};
  k.subs = {Clip{}, Clip{}, Clip{}};
  VFXAppearance* a = sprite(k, owner);
  ASSERT_NE(a, nullptr);
  a->setTypeId(0, 2);
  EXPECT_EQ(a->currentSubState, 2);
  a->setTypeId(1, 2);
  EXPECT_EQ(a->currentState, 1);
  EXPECT_EQ(a->currentSubState, noSubState);
  a->setTypeId(0, 3); // beyond the table
  EXPECT_EQ(a->currentSubState, noSubState);
  a->update();
  // Cleared so that the 1 checked below can only come from the refused call.
  a->stateChanged = 0;
  a->setTypeId(6, 0); // refused, but counted as a change
  EXPECT_EQ(a->currentState, 0);
  EXPECT_EQ(a->currentFrame, 0);
  EXPECT_EQ(a->stateChanged, 1);
}

// Level 0 shows state 0. Higher levels run through the 4 frames of state 1, then the 3 of state 3:
// level 6 is past the first 4, so it shows state 3, frame 6 - 4 = 2. From 4 + 3 = 7 upwards state
// 4 is shown, and the level is unsigned, so the largest value lands there too.
TEST_F(AnimatedSprites, DamageLevels) {
  StandIn owner;
  AnimatedKnobs k;
  k.states = {Clip{1}, Clip{4}, Clip{1}, Clip{3}, Clip{2}};
  VFXAppearance* a = sprite(k, owner);
  ASSERT_NE(a, nullptr);
  const struct {
    uint32_t level;
    int32_t state, frame;
  } cases[] = {{0, 0, -1}, {2, 1, 2},  {3, 1, 3},  {4, 3, 0},
               {6, 3, 2},  {7, 4, -1}, {9, 4, -1}, {0xFFFFFFFFu, 4, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    a->setDamageLvl(c.level);
    EXPECT_EQ(a->damageSet, 1);
    EXPECT_EQ(a->currentState, c.state);
    EXPECT_EQ(a->currentFrame, c.frame);
  }
}

// Rate 20 is worth one frame per update, which would carry the sprite past frame 0 at once. The
// first update goes to showing frame 0, and stepping begins with the second.
TEST_F(AnimatedSprites, DeltaTypesStartOnTheirFirstDelta) {
  StandIn owner;
  AnimatedKnobs k;
  k.delta = 1;
  k.scaled = 1;
  k.states = {Clip{3, 20.0f}};
  VFXAppearance* a = sprite(k, owner);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->update(), 1); // one whole frame at once, but a delta starts at 0
  EXPECT_EQ(a->currentFrame, 0);
  a->update();
  EXPECT_EQ(a->currentFrame, 1);
}

// The owner stands at (100, 80) on the screen, so its offset (10, -6) puts the element at (110,
// 74). After one update at rate 5, a quarter of a frame, the first frame still shows.
TEST_F(AnimatedSprites, RenderElements) {
  StandIn owner;
  owner.objectClass = objectClassTree;
  owner.offsetX = 10;
  owner.offsetY = -6;
  owner.face(100);
  AnimatedKnobs k;
  k.states = {Clip{2, 5.0f, 0, 4, 0}};
  VFXAppearance* a = sprite(k, owner);
  ASSERT_NE(a, nullptr);
  const uint8_t table[256] = {};
  a->colourTable = table;
  a->update();
  a->render(7);
  auto drawn = elementsOf<VFXElement>();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->table, a->type->shapes[1]->data); // 100 degrees of 4 rotations
  EXPECT_EQ(drawn[0]->direct, 0);                       // not scaled: drawn at the zoom
  EXPECT_EQ(drawn[0]->mirror, 0);
  EXPECT_EQ(drawn[0]->x, 110);
  EXPECT_EQ(drawn[0]->y, 74);
  EXPECT_EQ(drawn[0]->frame, 0);
  EXPECT_EQ(drawn[0]->translation, table);
  // Depth is the render argument less the screen y, so a sprite lower on the screen gets a smaller
  // value.
  EXPECT_EQ(groupDepthOf(drawn[0]), 7.0f - 74.0f);

  // Zoomed out the offset is halved.
  clearList();
  camera.zoom = cameraZoomedOut;
  a->render(0);
  drawn = elementsOf<VFXElement>();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->x, 105);
  EXPECT_EQ(drawn[0]->y, 77);

  // Owners of other classes have no offset.
  clearList();
  owner.objectClass = 0;
  a->render(0);
  drawn = elementsOf<VFXElement>();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->x, 100);
}

TEST_F(AnimatedSprites, DeltaRender) {
  StandIn owner;
  for (int32_t scaled : {1, 0}) {
    SCOPED_TRACE(scaled ? "scaled" : "not scaled");
    AnimatedKnobs k;
    k.delta = 1;
    k.scaled = scaled;
    k.states = {Clip{3, 10.0f}};
    VFXAppearance* a = sprite(k, owner);
    ASSERT_NE(a, nullptr);
    a->update();
    a->update();
    a->render(0);
    const auto deltas = elementsOf<DeltaElement>();
    EXPECT_EQ(elementsOf<VFXElement>().size(), 0u);
    if (scaled) {
      ASSERT_EQ(deltas.size(), 1u);
      EXPECT_EQ(deltas[0]->frame, 1);
    } else {
      EXPECT_EQ(deltas.size(), 0u); // a delta that cannot be scaled draws nothing
    }
    // Order matters: elements first, then the appearances, then the list and manager whose heaps
    // served them. The emptied vector keeps the fixture from holding deleted pointers, and the
    // second pass starts on a fresh world.
    clearList();
    for (Appearance* made : appearances)
      delete made;
    appearances.clear();
    list.destroy();
    manager.destroy();
  }
}

// The box is 40 wide and a full bar 38. The fill is the share of points left: 50 of 100 taken
// gives 38 * 0.5 = 19. Negative damage counts as none, so -40 still gives 38, and 1 point left,
// worth 0.38, shows as 1. With nothing left, no points to lose or a NaN damage, no bar is drawn.
TEST_F(AnimatedSprites, TreeBuildingBarsAndMarks) {
  StandIn owner;
  owner.objectClass = objectClassTreeBuilding;
  owner.selected = 1;
  owner.damagePoints = 100;
  owner.damage = 50;
  AnimatedKnobs k;
  k.extra = "[Bounds]\r\n" + line("l", "UpperLeftX", "-20") + line("l", "UpperLeftY", "-30") +
            line("l", "LowerRightX", "20") + line("l", "LowerRightY", "10");
  VFXAppearance* a = sprite(k, owner);
  ASSERT_NE(a, nullptr);
  const struct {
    int32_t points;
    float damage;
    int32_t fill; // -1: no bar
  } cases[] = {{100, 50, 19},  {100, 0, 38},
               {100, -40, 38}, {100, 99, 1},
               {100, 100, -1}, {0, 0, -1},
               {-5, 0, -1},    {100, std::numeric_limits<float>::quiet_NaN(), -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.damage) + " taken");
    owner.damagePoints = c.points;
    owner.damage = c.damage;
    clearList();
    a->render(0);
    const auto bars = elementsOf<PolygonElement>();
    if (c.fill < 0) {
      EXPECT_EQ(bars.size(), 0u);
      continue;
    }
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->data.barFill, c.fill);
    EXPECT_EQ(bars[0]->data.barColour, 257);
    // Centred over the box, two bar heights and gaps above its top.
    EXPECT_EQ(bars[0]->data.vertices[0].x, 100 - 19 - 1);
    EXPECT_EQ(bars[0]->data.vertices[0].y, 80 - 30 - 18 - 1);
  }
  // Trees draw no bars; selected, they get a box by alignment.
  owner.objectClass = objectClassTree;
  owner.damagePoints = 100;
  owner.damage = 0;
  const struct {
    int32_t alignment, status, colour;
  } marks[] = {{1, 0, 225}, {0, 0, 225}, {-1, 2, 225}, {-1, 0, 207}};
  for (const auto& m : marks) {
    owner.alignment = m.alignment;
    owner.status = m.status;
    clearList();
    a->render(0);
    EXPECT_EQ(elementsOf<PolygonElement>().size(), 0u);
    const auto lines = elementsOf<LineElement>();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]->colour, m.colour);
    // The box has four separate corners of two lines each, eight in all; the brackets drawn in the
    // other colour take seven.
    EXPECT_EQ(lines.size(), m.colour == 225 ? 8u : 7u);
  }
}

// The facing is the signed angle of the i axis in whole degrees; its length has no effect, and NaN
// gives 0. The last case is about -179.994 degrees and gives -180, so the angle is rounded and not
// cut towards zero.
TEST_F(AnimatedSprites, OwnerFacingOfAnyFrame) {
  StandIn owner;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    vector_3d axis;
    int32_t degrees;
  } cases[] = {{{1, 0, 0}, 0}, {{0, 1, 0}, 90},  {{0, -1, 0}, -90},        {{-1, 0, 0}, 180},
               {{2, 0, 0}, 0}, {{nan, 0, 0}, 0}, {{-1, -0.0001f, 0}, -180}};
  for (const auto& c : cases) {
    owner.frame.i = c.axis;
    EXPECT_EQ(ownerFacing(owner), c.degrees);
  }
}

// The box is the shape set around the owner's screen point: across from 100 - 2 = 98 to 98 + 4 =
// 102, down from 80 - 3 = 77 to 81. The result is 1 on screen and 0 when off it or without a
// camera.
TEST_F(AnimatedSprites, RecalcBoundsFromThePicture) {
  StandIn owner;
  owner.objectClass = objectClassTree;
  VFXAppearance* a = sprite(AnimatedKnobs{}, owner);
  ASSERT_NE(a, nullptr);
  a->render(0);
  EXPECT_EQ(a->recalcBounds(&camera), 1);
  EXPECT_EQ(a->onScreen, 1);
  EXPECT_EQ(a->boundsLeft, 98.0f);
  EXPECT_EQ(a->boundsTop, 77.0f);
  EXPECT_EQ(a->boundsRight, 102.0f);
  EXPECT_EQ(a->boundsBottom, 81.0f);
  // A tree keeps its full-size box when zoomed out; others halve theirs.
  camera.zoom = cameraZoomedOut;
  a->recalcBounds(&camera);
  EXPECT_EQ(a->boundsRight - a->boundsLeft, 4.0f);
  owner.objectClass = 0;
  a->recalcBounds(&camera);
  EXPECT_EQ(a->boundsRight - a->boundsLeft, 2.0f);
  owner.screen = {-50, -50};
  EXPECT_EQ(a->recalcBounds(&camera), 0);
  EXPECT_EQ(a->recalcBounds(nullptr), 0);
}

} // namespace
