// LZW against zlib on the same megabyte: a palettised picture and random bytes.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Lzw.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 1,048,576 bytes, which at the picture's width of 1024 makes 1024 rows.
constexpr size_t sampleSize = 1 << 20;

// A sprite sheet in 8 bits: frames of shaded shapes on a transparent background, with
// flat runs, gradients and some dithering noise.
Bytes pictureSample() {
  std::mt19937 generator(1234);
  Bytes out(sampleSize);
  const int width = 1024;
  const int cell = 64;
  for (size_t i = 0; i < out.size(); ++i) {
    const int x = static_cast<int>(i % width);
    const int y = static_cast<int>(i / width);
    const int cx = x % cell - cell / 2;
    const int cy = y % cell - cell / 2;
    // Sixteen cells to a row, 24 frames in rotation: the pixel at x = 130, y = 70 is in column 2
    // of row 1, so frame 18 with a radius of 20. Radii run from 18 to 25 and stay inside the
    // 64-pixel cell.
    const int frame = (x / cell + y / cell * 16) % 24;
    const int radius = 18 + frame % 8;
    uint8_t value = 255; // transparent
    if (cx * cx + cy * cy < radius * radius) {
      const int shade = (cx + cy + 64) / 8;
      // Discs take values from 35 to 165 with the noise below, clear of the strip's 200 to 207 and
      // of the transparent 255.
      value = static_cast<uint8_t>(32 + (frame % 6) * 24 + shade);
      // About one pixel in eleven is raised by one, which breaks up the runs of equal shade.
      if (generator() % 11 == 0) {
        value = static_cast<uint8_t>(value + 1);
      }
    } else if (y % cell > cell - 4) {
      // Covers the last three rows of a cell, 61 to 63, in steps 16 pixels wide; the largest disc
      // ends above them.
      value = static_cast<uint8_t>(200 + (x / 16) % 8); // a ground strip
    }
    out[i] = value;
  }
  return out;
}

Bytes randomSample() {
  std::mt19937 generator(99);
  Bytes out(sampleSize);
  for (auto& byte : out) {
    byte = static_cast<uint8_t>(generator());
  }
  return out;
}

// Both samples are built on the first call, whichever kind is asked for. The benchmarks call this
// before their loops, so the building is not timed.
const Bytes& sample(int kind) {
  static const Bytes picture = pictureSample();
  static const Bytes random = randomSample();
  return kind == 0 ? picture : random;
}

// Throughput counts plain bytes for packing and unpacking alike, so the codecs compare directly.
// The ratio is packed over plain, smaller being better, cut to five characters such as 0.123.
void setLabel(benchmark::State& state, const Bytes& packed, size_t plain) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain));
  state.SetLabel((state.range(0) == 0 ? "picture, ratio " : "random, ratio ") +
                 std::to_string(static_cast<double>(packed.size()) / plain).substr(0, 5));
}

void BM_LzwEncode(benchmark::State& state) {
  const Bytes& source = sample(static_cast<int>(state.range(0)));
  Bytes packed(LZCompressBound(source.size()));
  int32_t written = 0;
  for (auto _ : state) {
    written = LZCompress(packed.data(), packed.size(), source.data(), source.size());
    benchmark::DoNotOptimize(written);
  }
  // Cut from the worst-case bound to the real length, which the ratio is taken from; a result of
  // zero or less leaves it empty.
  packed.resize(written > 0 ? written : 0);
  setLabel(state, packed, source.size());
}

void BM_LzwDecode(benchmark::State& state) {
  const Bytes& source = sample(static_cast<int>(state.range(0)));
  Bytes packed(LZCompressBound(source.size()));
  // Packed once ahead of the loop, so only the unpacking is timed.
  const int32_t written = LZCompress(packed.data(), packed.size(), source.data(), source.size());
  packed.resize(written > 0 ? written : 0);
  Bytes out(source.size());
  for (auto _ : state) {
    const int32_t result = LZDecomp(out.data(), out.size(), packed.data(), packed.size());
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  // Every pass overwrites the same buffer, so this checks the last one, outside the timing.
  if (out != source) {
    state.SkipWithError("round trip differs");
  }
  setLabel(state, packed, source.size());
}

Bytes deflateSample(const Bytes& source) {
  // Goes in as the buffer's capacity and comes back as the packed length.
  uLongf size = compressBound(source.size());
  Bytes packed(size);
  compress2(packed.data(), &size, source.data(), source.size(), Z_DEFAULT_COMPRESSION);
  packed.resize(size);
  return packed;
}

void BM_ZlibDeflate(benchmark::State& state) {
  const Bytes& source = sample(static_cast<int>(state.range(0)));
  Bytes packed;
  for (auto _ : state) {
    // Each pass allocates a new buffer, and that is part of the time measured.
    packed = deflateSample(source);
    benchmark::DoNotOptimize(packed.data());
  }
  setLabel(state, packed, source.size());
}

void BM_ZlibInflate(benchmark::State& state) {
  const Bytes& source = sample(static_cast<int>(state.range(0)));
  const Bytes packed = deflateSample(source);
  Bytes out(source.size());
  for (auto _ : state) {
    // Set again on every pass, because uncompress replaces the capacity with the length it wrote.
    uLongf size = out.size();
    const int result = uncompress(out.data(), &size, packed.data(), packed.size());
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  if (out != source) {
    state.SkipWithError("round trip differs");
  }
  setLabel(state, packed, source.size());
}

} // namespace

// Argument 0 is the picture, 1 random bytes.
BENCHMARK(BM_LzwDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibInflate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LzwEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibDeflate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
