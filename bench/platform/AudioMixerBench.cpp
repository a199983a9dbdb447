// The mixer at its busiest: 35 voices (statics of every layout and several rates, looped and
// not, three rings and a push stream; gains and pans all different) mixed in device-sized
// chunks of 1024 frames for 10 seconds of output. "realtime" reports seconds of sound made per
// second of CPU time; the goal is 100 or more in the release build.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/AudioMixer.h"

namespace {

constexpr uint32_t chunk = 1024;
constexpr uint32_t seconds = 10;

int32_t fill(AudioMixer& mixer, VoiceKind kind, const PcmFormat& format, uint32_t frames,
             uint32_t seed) {
  const uint32_t bytes = frames * static_cast<uint32_t>(format.frameBytes());
  const int32_t voice = mixer.createVoice(kind, format, bytes);
  AudioSpans spans;
  mixer.lock(voice, 0, bytes, &spans);
  for (uint32_t i = 0; i < spans.firstBytes; ++i) {
    seed = seed * 1664525u + 1013904223u;
    spans.first[i] = static_cast<uint8_t>(seed >> 24);
  }
  mixer.unlock(voice, spans);
  return voice;
}

void setUp(AudioMixer& mixer, int32_t* pushVoice) {
  const PcmFormat layouts[] = {{11025, 1, 8}, {22050, 1, 16}, {44100, 2, 16}, {22050, 2, 8},
                               {8000, 1, 16}, {32000, 2, 16}, {48000, 1, 8}};
  for (int32_t i = 0; i < 31; ++i) {
    const PcmFormat& format = layouts[i % 7];
    const int32_t voice = fill(mixer, VoiceKind::Static, format, format.rate / 2 + 97 * i, 17u + i);
    mixer.setGain(voice, -150 * (i % 9));
    mixer.setPan(voice, (i % 5 - 2) * 1500);
    mixer.setFrequency(voice, format.rate + 313 * (i % 4));
    mixer.play(voice, i % 3 != 0);
  }
  for (int32_t i = 0; i < 3; ++i) {
    const PcmFormat format{i == 0 ? 44100 : 22050, 2, 16};
    const int32_t ring = fill(mixer, VoiceKind::Ring, format, format.rate * 4, 91u + i);
    mixer.setGain(ring, -300 * i);
    mixer.play(ring, true);
  }
  *pushVoice = mixer.createVoice(VoiceKind::Push, PcmFormat{});
  mixer.play(*pushVoice, false);
}

void MixThirtyFiveVoices(benchmark::State& state) {
  std::vector<int16_t> out(chunk * 2);
  std::vector<int16_t> movieSound(chunk * 2, 1000);
  for (auto _ : state) {
    state.PauseTiming();
    AudioMixer mixer;
    int32_t pushVoice = -1;
    setUp(mixer, &pushVoice);
    state.ResumeTiming();
    for (uint32_t done = 0; done < seconds * mixerOutputRate; done += chunk) {
      mixer.push(pushVoice, movieSound.data(), chunk);
      mixer.mix(out.data(), chunk);
      benchmark::DoNotOptimize(out.data());
    }
  }
  // Seconds of sound made for each second of CPU time.
  state.counters["realtime"] = benchmark::Counter(static_cast<double>(seconds) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(MixThirtyFiveVoices)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
