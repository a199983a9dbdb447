/*
 * Turns the pixels of a pane into a run-length coded shape and joins such shapes into a table.
 * VFX_shape_scan finds the box around the non-transparent pixels, then runs encode with a counting
 * Writer to learn the size, and again with the same arguments to store the bytes if they fit.
 * encode writes six header words and sends the box's rows through RowCoder, whose packets are the
 * ones decodeShape walks. makeShapeTable lays a directory before finished shapes.
 */
#include "draw/ShapeScan.h"

#include <algorithm>
#include <climits>

#include "draw/ShapeTable.h"

namespace {

// Counts bytes always; stores them only when given somewhere to put them.
struct Writer {
  uint8_t* out = nullptr;
  size_t size = 0;
  void put(uint8_t byte) {
    if (out != nullptr)
      out[size] = byte;
    ++size;
  }
  void putWord(uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
      put(static_cast<uint8_t>(word >> shift));
  }
};

class RowCoder {
public:
  explicit RowCoder(Writer& writer) : writer(writer) {}

  // Splits one row into skips, literals and runs, ended by a 0 byte. With transparent 0, the
  // pixels 0 0 5 5 5 7 become 1 2 (skip two), 6 5 (run of three), 3 7 (one literal), 0.
  void code(const uint8_t* px, int32_t n, uint8_t transparent) {
    pending = 0;
    if (n > 0) {
      State state = px[0] == transparent ? State::Skip : State::Literal;
      int32_t mark = 0; // first pixel not yet emitted
      for (int32_t i = 1; i < n; ++i) {
        const uint8_t p = px[i];
        switch (state) {
        case State::Skip:
          if (p != transparent) {
            // The skip is held back until a packet follows, so transparent pixels at the row's end
            // cost no bytes.
            pending = i - mark;
            mark = i;
            state = State::Literal;
          }
          break;
        case State::Literal:
          if (p == transparent) {
            literal(px + mark, i - mark);
            mark = i;
            state = State::Skip;
          } else if (i == mark + 1 && p == px[mark]) {
            state = State::Run; // two equal pixels on entering already make a run
          } else if (i >= mark + 2 && p == px[i - 1] && p == px[i - 2]) {
            // Inside a literal it takes three equal pixels to start a run, since a pair would save
            // nothing: 4 9 9 9 ends the literal after 4 and the run starts at index 1.
            literal(px + mark, i - 2 - mark);
            mark = i - 2;
            state = State::Run;
          }
          break;
        case State::Run:
          if (p != px[mark]) {
            run(px[mark], i - mark);
            mark = i;
            state = p == transparent ? State::Skip : State::Literal;
          }
          break;
        }
      }
      if (state == State::Literal)
        literal(px + mark, n - mark);
      else if (state == State::Run)
        run(px[mark], n - mark);
    }
    writer.put(0);
  }

private:
  enum class State { Skip, Literal, Run };

  void flushSkip() {
    while (pending > 0) {
      // The count is one byte, so 300 pixels become skips of 255 and 45.
      const int32_t n = std::min(pending, 255);
      writer.put(1);
      writer.put(static_cast<uint8_t>(n));
      pending -= n;
    }
  }
  void literal(const uint8_t* px, int32_t count) {
    flushSkip();
    while (count > 0) {
      const int32_t n = std::min(count, 127);
      writer.put(static_cast<uint8_t>(2 * n + 1));
      for (int32_t i = 0; i < n; ++i)
        writer.put(px[i]);
      px += n;
      count -= n;
    }
  }
  void run(uint8_t colour, int32_t count) {
    flushSkip();
    while (count > 0) {
      const int32_t n = std::min(count, 127);
      // The low bit is clear for a run and set for a literal. n is at least 1, so the code cannot
      // be taken for the row end 0 or the skip 1.
      writer.put(static_cast<uint8_t>(2 * n));
      writer.put(colour);
      count -= n;
    }
  }

  Writer& writer;
  int32_t pending = 0;
};

struct Box {
  int32_t left, top, right, bottom;
};

void encode(const _pane& pane, const Box& box, uint8_t transparent, int32_t hotX, int32_t hotY,
            Writer& writer) {
  const _window& window = *pane.window;
  const int64_t stride = static_cast<int64_t>(window.wnd_x1) + 1;
  // Width - 1 goes in the high half and height - 1 in the low half, both from the unclipped pane.
  const uint32_t bounds =
      static_cast<uint32_t>(static_cast<int64_t>(pane.x1) - pane.x0) << 16 |
      (static_cast<uint32_t>(static_cast<int64_t>(pane.y1) - pane.y0) & 0xFFFFu);
  writer.putWord(bounds);
  writer.putWord(static_cast<uint32_t>(hotX) << 16 | (static_cast<uint32_t>(hotY) & 0xFFFFu));
  const int64_t originX = static_cast<int64_t>(hotX) + pane.x0;
  const int64_t originY = static_cast<int64_t>(hotY) + pane.y0;
  // Box edges are stored relative to the hot spot: with pane.x0 10, hotX 5 and box.left 12 the
  // word is -3 in two's complement.
  writer.putWord(static_cast<uint32_t>(box.left - originX));
  writer.putWord(static_cast<uint32_t>(box.top - originY));
  writer.putWord(static_cast<uint32_t>(box.right - originX));
  writer.putWord(static_cast<uint32_t>(box.bottom - originY));
  RowCoder coder(writer);
  for (int32_t y = box.top; y <= box.bottom; ++y)
    coder.code(window.buffer + y * stride + box.left, box.right - box.left + 1, transparent);
}

} // namespace

int32_t VFX_shape_scan(const _pane* pane, uint8_t transparent, int32_t hotX, int32_t hotY,
                       uint8_t* out, size_t outCapacity) {
  if (pane == nullptr || pane->window == nullptr || pane->window->buffer == nullptr ||
      pane->window->wnd_x1 < 0 || pane->window->wnd_y1 < 0)
    return shapeScanBadWindow;
  const _window& window = *pane->window;
  const Box clip{std::max(pane->x0, 0), std::max(pane->y0, 0), std::min(pane->x1, window.wnd_x1),
                 std::min(pane->y1, window.wnd_y1)};
  if (clip.left > clip.right || clip.top > clip.bottom)
    return shapeScanEmptyPane;

  const int64_t stride = static_cast<int64_t>(window.wnd_x1) + 1;
  Box box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int32_t y = clip.top; y <= clip.bottom; ++y) {
    const uint8_t* row = window.buffer + y * stride;
    int32_t first = clip.left;
    while (first <= clip.right && row[first] == transparent)
      ++first;
    if (first > clip.right)
      continue;
    int32_t last = clip.right;
    // Needs no bound: the pixel at first is not transparent, so the scan stops there at the
    // latest.
    while (row[last] == transparent)
      --last;
    box.left = std::min(box.left, first);
    box.right = std::max(box.right, last);
    box.top = std::min(box.top, y);
    box.bottom = y;
  }
  // A fully transparent pane gets a box whose bottom is top - 1, so encode writes the 24 header
  // bytes and no rows.
  if (box.top == INT32_MAX)
    box = Box{clip.left, clip.top, clip.left - 1, clip.top - 1};

  Writer measure;
  encode(*pane, box, transparent, hotX, hotY, measure);
  if (measure.size > static_cast<size_t>(INT32_MAX))
    return shapeScanNoRoom;
  if (out == nullptr)
    return static_cast<int32_t>(measure.size);
  if (outCapacity < measure.size)
    return shapeScanNoRoom;
  Writer writer{out, 0};
  encode(*pane, box, transparent, hotX, hotY, writer);
  return static_cast<int32_t>(writer.size);
}

std::vector<uint8_t> makeShapeTable(const std::vector<std::vector<uint8_t>>& shapes) {
  size_t total = 8 + 8 * shapes.size();
  for (const std::vector<uint8_t>& shape : shapes)
    total += shape.size();
  std::vector<uint8_t> table(total, 0);
  auto setWord = [&table](size_t at, uint32_t word) {
    for (int i = 0; i < 4; ++i)
      table[at + i] = static_cast<uint8_t>(word >> (8 * i));
  };
  for (int i = 0; i < 4; ++i)
    table[i] = static_cast<uint8_t>(shapeTableVersion[i]);
  setWord(4, static_cast<uint32_t>(shapes.size()));
  size_t offset = 8 + 8 * shapes.size();
  for (size_t i = 0; i < shapes.size(); ++i) {
    // Offsets count from the table's start; the second word of an entry stays 0. Shapes of 30 and
    // 40 bytes land at 24 and 54 in a table of 94.
    setWord(8 + 8 * i, static_cast<uint32_t>(offset));
    std::copy(shapes[i].begin(), shapes[i].end(), table.begin() + static_cast<ptrdiff_t>(offset));
    offset += shapes[i].size();
  }
  return table;
}
