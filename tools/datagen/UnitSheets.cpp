// Contact sheets of the unit kinds: units-<packet>.tga per type, rows the 16 facings from -180
// to 157.5, columns every frame of every state; each cell shows the picture the kind's lookup
// picks for that facing from the full-size shape file (a vehicle's turret placed on its body
// as the vehicle appearance places it), drawn by the scaled blitter, hot spot marked.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "SamplePalette.h"
#include "SpriteFiles.h"
#include "UnitData.h"
#include "draw/BlitContext.h"
#include "draw/BlitSprite.h"
#include "draw/Pane.h"
#include "draw/Tga.h"
#include "model/SampleTypes.h"
#include "model/UnitSprites.h"

namespace {

// Looks up the picture for each facing, draws body then turret into one 8-bit buffer and appends a
// manifest line per cell. `nestedBytes` is the type's own packet file, whose packet k is the shape
// table of picture k; `out` names the TGA and, with a suffix, the scratch file.
void unitSheet(const UnitType& type, const std::vector<uint8_t>& nestedBytes,
               const std::string& out, std::string& manifest) {
  // readPacketFile takes a path, so the nested bytes pass through a file beside the sheet that is
  // removed once read.
  const std::string scratch = out + ".nested";
  writeWholeFile(scratch, nestedBytes);
  const std::vector<std::vector<uint8_t>> shapes = readPacketFile(scratch);
  std::remove(scratch.c_str());

  struct Column {
    int32_t state, frame;
  };
  // States of 2 and 3 frames give five columns: 0 and 1 for the first state, 2 to 4 for the
  // second.
  std::vector<Column> columns;
  for (int32_t s = 0; s < static_cast<int32_t>(type.states.size()); ++s)
    for (int32_t f = 0; f < type.states[static_cast<size_t>(s)].frames; ++f)
      columns.push_back({s, f});
  const int32_t cellW = type.frame.width, cellH = type.frame.height, rows = 16;
  const int32_t width = cellW * static_cast<int32_t>(columns.size()), height = cellH * rows;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 16);
  // Window and pane take the last column and row, not the size, hence the - 1.
  _window window{pixels.data(), width - 1, height - 1};
  _pane pane{&window, 0, 0, width - 1, height - 1};
  blitContext.pane = &pane;
  blitContext.zoomLevel = 0;
  // A negative picture number, or one without a shape table, draws nothing and leaves the cell as
  // it was.
  auto draw = [&](int32_t packet, int32_t frame, int32_t x, int32_t y, bool mirror) {
    if (packet < 0 || packet >= static_cast<int32_t>(shapes.size()) ||
        shapes[static_cast<size_t>(packet)].empty())
      return;
    const std::vector<uint8_t>& table = shapes[static_cast<size_t>(packet)];
    scaleDraw(table.data(), table.size(), frame, x, y, mirror ? 1 : 0, nullptr);
  };
  for (int32_t row = 0; row < rows; ++row) {
    const double facing = -180.0 + 22.5 * row;
    for (size_t c = 0; c < columns.size(); ++c) {
      const UnitState& state = type.states[static_cast<size_t>(columns[c].state)];
      const int32_t x = static_cast<int32_t>(c) * cellW + type.frame.hotX;
      const int32_t y = row * cellH + type.frame.hotY;
      bool mirror = false;
      const int32_t body = unitPicture(type, state, unitBody, facing, false, mirror);
      draw(body, columns[c].frame, x, y, mirror);
      const int32_t turret = unitPicture(type, state, unitTurret, facing, false, mirror);
      // The turret is shifted along the body's angle b, not its own, with the vertical part
      // halved. For l = 10, b = 0 puts it 5 pixels above the hot spot and b = 90 moves it 10
      // pixels left.
      if (unitKind(type) == 5 && turret >= 0) {
        const double b = vehicleBodyAngle(type.rule, facing, state.rotations) * 3.14159265358979 /
                         180,
                     l = type.turretOffset * sampleWorldUnitsPerMeter;
        draw(turret, columns[c].frame, static_cast<int32_t>(x - l * std::sin(b)),
             static_cast<int32_t>(y - 0.5 * l * std::cos(b)), false);
      }
      // The cross goes on after the sprites so that it stays visible. It is written straight into
      // the buffer, so the hot spot must lie at least two pixels inside the sheet.
      for (int32_t d = -2; d <= 2; ++d) {
        pixels[static_cast<size_t>(y * width + x + d)] = 249;
        pixels[static_cast<size_t>((y + d) * width + x)] = 249;
      }
      manifest += out + " row " + std::to_string(row) + " column " + std::to_string(c) +
                  ": facing " + std::to_string(facing) + " state " + std::to_string(state.value) +
                  " frame " + std::to_string(columns[c].frame) + " picture " +
                  std::to_string(body) + (mirror ? " mirrored" : "") + "\n";
    }
  }
  // The context is global while the pane is a local, so the pointer must not outlive this call.
  blitContext.pane = nullptr;
  writeTGA8Bit(out.c_str(), pixels.data(), static_cast<uint32_t>(width),
               static_cast<uint32_t>(height), samplePalette());
}

} // namespace

void writeUnitSheets(const std::string& folder, const std::string& game, std::string& manifest) {
  const std::vector<std::vector<uint8_t>> types =
      readPacketFile(game + "/data/sprites/" + sampleShapeFile + "90.pak");
  for (const UnitType& type : unitTypes()) {
    // The low 24 bits of the id are the packet number; a type whose packet is absent or empty gets
    // no sheet.
    const size_t packet = type.id & 0xFFFFFF;
    if (packet < types.size() && !types[packet].empty())
      unitSheet(type, types[packet], folder + "/units-" + std::to_string(packet) + ".tga",
                manifest);
  }
}
