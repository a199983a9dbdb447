#pragma once
// The scripted "uplink" sequence on a full-screen window: a backdrop, a dot and lines from the
// command bunker to one of twelve satellite positions, status texts typed a piece at a time
// with a click per piece, bursts of screen static, and a final picture that flickers with
// static at random. It advances one step per display pass (no clock) and draws straight into
// its frame on the screen. No screen creates it; it is a piece for a start-up or test screen.
//
// The sound system and the vector line font live in layers above the window tree and are
// reached through startupHooks. Without a sound system only the pass counter moves; without
// the font the texts are left out. Chance rolls go through core/Random.h, so a seeded
// generator replays a sequence exactly. Main thread only.

#include <cstddef>
#include <cstdint>

#include "gui/aObject.h"

// Art packets of the backdrop, the uplink banner and the final picture (shape tables).
inline constexpr int32_t startupBackPacket = 45;
inline constexpr int32_t startupUplinkPacket = 46;
inline constexpr int32_t startupFinalPacket = 47;
// setup: no art package is open.
inline constexpr int32_t startupNoArt = 2;
// setup: a packet could not be read whole.
inline constexpr int32_t startupBadPacket = int32_t(0xD4D40311u);
// setup: no memory for a packet's block.
inline constexpr int32_t startupNoMemory = -1;

// Sound samples of the sequence.
inline constexpr uint32_t startupClickSample = 16;
inline constexpr uint32_t startupBeepSample = 15;
inline constexpr uint32_t startupFanfareSample = 17;
inline constexpr uint32_t startupBurstSample = 32;
inline constexpr uint32_t startupNoiseSample = 33;
// Passes with a row of the script; from here on the final picture flickers.
inline constexpr int32_t startupScriptedPasses = 170;

struct aStartupPoint {
  int32_t x;
  int32_t y;
};
inline constexpr int32_t startupSatelliteCount = 12;
// The satellites' screen points.
extern const aStartupPoint satPos[startupSatelliteCount];
// The command bunker.
inline constexpr aStartupPoint startupBunker{266, 229};

struct aStartupHooks {
  // The sound system's playDigitalSample(id, flag, no object, 0, 0); its handle. Null: there
  // is no sound system.
  uint32_t (*playSample)(uint32_t id, uint32_t flag) = nullptr;
  // The sound system's per-frame update.
  void (*updateSound)() = nullptr;
  // Stops a sample started by playSample.
  void (*stopSample)(uint32_t handle) = nullptr;
  // The line font (lineFont): the width of a text at the scale (scaled non-zero: widths are
  // multiplied by it), and the text drawn into the pane at (x, y) in a colour.
  int32_t (*textWidth)(const char* text, float scale, int32_t scaled) = nullptr;
  void (*printText)(const _pane* pane, int32_t x, int32_t y, const char* text, int32_t colour,
                    float scale, int32_t scaled) = nullptr;
};
extern aStartupHooks startupHooks;

class aStartupWindow : public aObject {
public:
  aStartupWindow() = default;
  ~aStartupWindow() override;

  // Stops the noise when it plays, frees the three shape blocks, aObject::destroy (which takes
  // the window out of the screen window). Safe more than once.
  void destroy() override;
  // The window keeps its size.
  int32_t resize(int32_t width, int32_t height) override;
  void draw() override;
  // The sequence continues at step n.
  void setState(int32_t n) override;
  // Nothing while not showing, or hidden and not sliding; else one step of the sequence.
  void display() override;

  // Reads the three art packets into blocks of the standard heap and draws the satellite.
  // 0, startupNoArt, a packet status (startupBadPacket for a short read), or startupNoMemory.
  int32_t setup();
  // Every row of the frame: with 30 percent chance random colours 0 to 31, otherwise with 50
  // percent chance a copy of a random row of the frame, otherwise unchanged.
  void doStatic();
  // Wipes the frame with colour 0.
  void endStatic();

  int32_t step() const { return seqStep; }
  int32_t satelliteIndex() const { return satellite; }
  bool noisePlaying() const { return noiseStarted; }

  uint8_t* backShapes = nullptr;
  uint8_t* uplinkShapes = nullptr;
  uint8_t* finalShapes = nullptr;
  int32_t seqStep = 0;
  int32_t typeX = 0;
  int32_t satellite = 0;
  uint32_t noiseSample = 0;

private:
  int32_t loadPacket(int32_t packet, uint8_t** block, size_t* length);
  void runPass(int32_t pass);
  void flicker();
  void sound(uint32_t id);
  void drawShape(const uint8_t* table, size_t length, int32_t frame);
  void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour);
  void circle(int32_t x, int32_t y, int32_t radius, int32_t colour);
  void text(int32_t x, int32_t y, const char* words, int32_t colour, bool large);
  // Draws piece `index` of a typed line at (x + typeX, y): the first starts the line.
  void typePiece(const char* const* pieces, int32_t index, int32_t x, int32_t y);
  void fullRedraw();

  size_t backLength = 0;
  size_t uplinkLength = 0;
  size_t finalLength = 0;
  bool noiseStarted = false;
};
