/*
 * Mixes sound voices into one interleaved stereo block. Callers create a voice, fill it through
 * lock and unlock or through push, and start it with play; mix then lets each playing voice add
 * its scaled samples to shared 32-bit sums and clips the totals into the output. Buffer voices
 * step through their data with a 32.32 fixed-point position, while push voices consume a queue
 * frame by frame. One mutex guards the voices and the sums, so other calls wait while a mix runs.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Gains are applied as Q15 multipliers: a full-scale sample times 32768 still fits 32 bits.
constexpr int32_t gainOne = 32768;
constexpr int32_t fractionBits = 32;

// Turns hundredths of a decibel into a Q15 factor: -600 gives 10^-0.3, about 0.501, and so 16423.
int32_t gainMultiplier(int32_t centibels) {
  return static_cast<int32_t>(std::lround(mixerAmplitude(centibels) * gainOne));
}

// One source frame as 16-bit left and right, for every layout the mixer plays.
template <int Bits, int Channels> struct FrameReader {
  static void read(const uint8_t* data, uint32_t frame, int32_t* left, int32_t* right) {
    if constexpr (Bits == 8) {
      const uint8_t* p = data + static_cast<size_t>(frame) * Channels;
      *left = (static_cast<int32_t>(p[0]) - 0x80) << 8;
      *right = Channels == 2 ? (static_cast<int32_t>(p[Channels - 1]) - 0x80) << 8 : *left;
    } else {
      const uint8_t* p = data + static_cast<size_t>(frame) * Channels * 2;
      *left = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
      *right =
          Channels == 2 ? static_cast<int16_t>(static_cast<uint16_t>(p[2] | (p[3] << 8))) : *left;
    }
  }
};

} // namespace

bool PcmFormat::playable() const {
  return (bits == 8 || bits == 16) && (channels == 1 || channels == 2) && rate >= 4000 &&
         rate <= 48000;
}

double mixerAmplitude(int32_t centibels) {
  if (centibels <= mixerGainSilence)
    return 0.0;
  // Positive gains count as 0, which keeps the amplitude at or below 1 and the Q15 factor at or
  // below 32768.
  return std::pow(10.0, std::min(centibels, 0) / 2000.0);
}

struct AudioMixer::Voice {
  VoiceKind kind = VoiceKind::Static;
  PcmFormat format;
  std::vector<uint8_t> data;    // what mix reads, under the lock
  std::vector<uint8_t> staging; // what lock hands out
  uint32_t frames = 0;
  uint64_t position = 0; // source frame, 32.32 fixed point
  uint64_t consumed = 0; // source frames played, 32.32 fixed point
  std::atomic<uint32_t> cursor{0};
  std::atomic<uint64_t> played{0};
  int32_t frequency = 0;
  int32_t gain = 0;
  int32_t pan = 0;
  int32_t leftGain = gainOne;
  int32_t rightGain = gainOne;
  bool playing = false;
  bool looped = false;
  std::vector<int16_t> queue; // push voices: interleaved frames
  size_t queueRead = 0;       // next sample of the queue to play

  // Pan only quiets the opposite side: with gain -400 and pan 600, left gets -1000 and right stays
  // at -400. Must run after a change of gain or pan, since mixing reads only the two factors.
  void updateGains() {
    leftGain = gainMultiplier(gain - std::max(pan, 0));
    rightGain = gainMultiplier(gain + std::min(pan, 0));
  }
  void publish() {
    const uint32_t frame = frames == 0 ? 0 : static_cast<uint32_t>(position >> fractionBits);
    cursor = frame * static_cast<uint32_t>(format.frameBytes());
    played = consumed >> fractionBits;
  }

  template <int Bits, int Channels> void mixBuffer(int32_t* sums, uint32_t count, uint64_t step);
  void mixQueue(int32_t* sums, uint32_t count);
};

template <int Bits, int Channels>
void AudioMixer::Voice::mixBuffer(int32_t* sums, uint32_t count, uint64_t step) {
  const uint8_t* bytes = data.data();
  const uint64_t end = static_cast<uint64_t>(frames) << fractionBits;
  const bool wraps = looped || kind == VoiceKind::Ring;
  const int32_t gl = leftGain;
  const int32_t gr = rightGain;
  uint64_t pos = position;
  uint32_t done = 0;
  for (; done < count; ++done) {
    if (pos >= end) {
      // The end is noticed only when another frame is wanted, so a voice that finishes exactly
      // with the block still reads as playing until the next mix. Rewinding to 0 lets a later play
      // start from the beginning.
      if (!wraps) {
        playing = false;
        pos = 0;
        break;
      }
      // The remainder keeps the part of a frame by which the step overshot, so a loop does not
      // drift; it also covers a step longer than the whole buffer.
      pos %= end;
    }
    const uint32_t index = static_cast<uint32_t>(pos >> fractionBits);
    uint32_t next = index + 1;
    // The last frame blends into frame 0 when the voice wraps and into itself otherwise, so the
    // second read stays inside the buffer.
    if (next >= frames)
      next = wraps ? 0 : index;
    int32_t l0, r0, l1, r1;
    FrameReader<Bits, Channels>::read(bytes, index, &l0, &r0);
    FrameReader<Bits, Channels>::read(bytes, next, &l1, &r1);
    // Keeps the top 15 of the 32 fraction bits, so the products below stay in range: 65535 x 32767
    // still fits a signed 32-bit integer.
    const int32_t fraction = static_cast<int32_t>((pos >> 17) & 0x7FFF); // Q15
    const int32_t left = l0 + (((l1 - l0) * fraction) >> 15);
    const int32_t right = r0 + (((r1 - r0) * fraction) >> 15);
    sums[2 * done] += (left * gl) >> 15;
    sums[2 * done + 1] += (right * gr) >> 15;
    pos += step;
  }
  consumed += step * done;
  position = pos;
}

// Adds queued frames one for one, without resampling. When fewer are queued than asked for, the
// rest of the sums is left alone and the voice stays playing, so frames pushed later are heard
// without another play.
void AudioMixer::Voice::mixQueue(int32_t* sums, uint32_t count) {
  const size_t available = (queue.size() - queueRead) / 2;
  const uint32_t take = static_cast<uint32_t>(std::min<size_t>(available, count));
  const int16_t* samples = queue.data() + queueRead;
  for (uint32_t i = 0; i < take; ++i) {
    sums[2 * i] += (samples[2 * i] * leftGain) >> 15;
    sums[2 * i + 1] += (samples[2 * i + 1] * rightGain) >> 15;
  }
  queueRead += static_cast<size_t>(take) * 2;
  consumed += static_cast<uint64_t>(take) << fractionBits;
  // Drop what was played once it is the larger part, so the queue does not grow for ever.
  if (queueRead > queue.size() / 2) {
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(queueRead));
    queueRead = 0;
  }
}

AudioMixer::AudioMixer(int32_t outputRate) : outputRate_(outputRate) {}

AudioMixer::~AudioMixer() = default;

// The caller must hold lock_ and use the pointer only while holding it, since releaseVoice can
// free the voice afterwards.
AudioMixer::Voice* AudioMixer::find(int32_t voice) const {
  if (voice < 0 || voice >= mixerVoiceLimit)
    return nullptr;
  return voices_[voice].get();
}

int32_t AudioMixer::createVoice(VoiceKind kind, const PcmFormat& format, uint32_t bytes) {
  if (!format.playable())
    return -1;
  if (kind == VoiceKind::Push && (format.bits != 16 || format.channels != 2))
    return -1;
  const uint32_t frameBytes = static_cast<uint32_t>(format.frameBytes());
  const uint32_t frames = kind == VoiceKind::Push ? 0 : bytes / frameBytes;
  if (kind != VoiceKind::Push && frames == 0)
    return -1;
  auto made = std::make_unique<Voice>();
  made->kind = kind;
  made->format = format;
  made->frames = frames;
  made->data.assign(static_cast<size_t>(frames) * frameBytes, format.bits == 8 ? 0x80 : 0);
  // Same size as data, so an offset in one is the same offset in the other; unlock depends on
  // that.
  made->staging = made->data;
  made->frequency = format.rate;
  // Allocation and filling are done before the lock is taken, so the audio thread waits only for
  // the slot search. The lowest free slot wins, so a released voice's number is used again.
  std::lock_guard<std::mutex> hold(lock_);
  for (int32_t i = 0; i < mixerVoiceLimit; ++i) {
    if (voices_[i] == nullptr) {
      voices_[i] = std::move(made);
      return i;
    }
  }
  return -1;
}

void AudioMixer::releaseVoice(int32_t voice) {
  // Declared outside the locked block so that the voice's memory is freed after the mutex is
  // released.
  std::unique_ptr<Voice> gone;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (voice >= 0 && voice < mixerVoiceLimit)
      gone = std::move(voices_[voice]);
  }
}

bool AudioMixer::lock(int32_t voice, uint32_t offset, uint32_t bytes, AudioSpans* spans) {
  *spans = {};
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  if (v == nullptr || v->kind == VoiceKind::Push || v->data.empty())
    return false;
  const uint32_t size = static_cast<uint32_t>(v->data.size());
  offset %= size;
  bytes = std::min(bytes, size);
  // With a size of 1000, offset 900 and 300 bytes wanted, the first span has 100 bytes and the
  // second has 200 from the start.
  const uint32_t first = std::min(bytes, size - offset);
  // Staging is refreshed from the live data, so bytes the caller leaves untouched do not bring
  // back older sound at unlock.
  std::memcpy(v->staging.data() + offset, v->data.data() + offset, first);
  std::memcpy(v->staging.data(), v->data.data(), bytes - first);
  spans->first = v->staging.data() + offset;
  spans->firstBytes = first;
  if (bytes > first) {
    spans->second = v->staging.data();
    spans->secondBytes = bytes - first;
  }
  return true;
}

void AudioMixer::unlock(int32_t voice, const AudioSpans& spans) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  if (v == nullptr || v->staging.empty())
    return;
  const uint8_t* base = v->staging.data();
  const size_t size = v->staging.size();
  // Finds the place in data from the span's distance to the start of staging. A span that begins
  // outside this voice's staging is ignored, and one that runs past its end is cut.
  auto handOver = [&](const uint8_t* span, uint32_t count) {
    if (span == nullptr || count == 0 || span < base || span >= base + size)
      return;
    const size_t offset = static_cast<size_t>(span - base);
    std::memcpy(v->data.data() + offset, span, std::min<size_t>(count, size - offset));
  };
  handOver(spans.first, spans.firstBytes);
  handOver(spans.second, spans.secondBytes);
}

void AudioMixer::push(int32_t voice, const int16_t* frames, uint32_t frameCount) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  if (v == nullptr || v->kind != VoiceKind::Push)
    return;
  v->queue.insert(v->queue.end(), frames, frames + static_cast<size_t>(frameCount) * 2);
}

uint32_t AudioMixer::queuedFrames(int32_t voice) const {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  return v == nullptr ? 0 : static_cast<uint32_t>((v->queue.size() - v->queueRead) / 2);
}

void AudioMixer::play(int32_t voice, bool looped) {
  std::lock_guard<std::mutex> hold(lock_);
  if (Voice* v = find(voice)) {
    v->playing = true;
    v->looped = looped;
  }
}

void AudioMixer::stop(int32_t voice) {
  std::lock_guard<std::mutex> hold(lock_);
  if (Voice* v = find(voice))
    v->playing = false;
}

void AudioMixer::setPosition(int32_t voice, uint32_t byteOffset) {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  if (v == nullptr || v->frames == 0)
    return;
  // Rounds down to a whole frame and wraps at the end: with 4-byte frames, offset 10 means frame
  // 2.
  const uint32_t frame = (byteOffset / static_cast<uint32_t>(v->format.frameBytes())) % v->frames;
  v->position = static_cast<uint64_t>(frame) << fractionBits;
  v->consumed = 0;
  v->publish();
}

bool AudioMixer::playing(int32_t voice) const {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  return v != nullptr && v->playing;
}

uint32_t AudioMixer::playCursor(int32_t voice) const {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  return v == nullptr ? 0 : v->cursor.load();
}

uint64_t AudioMixer::framesPlayed(int32_t voice) const {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  return v == nullptr ? 0 : v->played.load();
}

void AudioMixer::setGain(int32_t voice, int32_t centibels) {
  std::lock_guard<std::mutex> hold(lock_);
  if (Voice* v = find(voice)) {
    v->gain = std::clamp(centibels, mixerGainSilence, mixerGainFull);
    v->updateGains();
  }
}

void AudioMixer::setPan(int32_t voice, int32_t centibels) {
  std::lock_guard<std::mutex> hold(lock_);
  if (Voice* v = find(voice)) {
    v->pan = std::clamp(centibels, -mixerPanLimit, mixerPanLimit);
    v->updateGains();
  }
}

void AudioMixer::setFrequency(int32_t voice, int32_t hertz) {
  std::lock_guard<std::mutex> hold(lock_);
  // Push voices are left out because their queue is never resampled.
  if (Voice* v = find(voice); v != nullptr && v->kind != VoiceKind::Push)
    v->frequency = std::clamp(hertz, mixerFrequencyLow, mixerFrequencyHigh);
}

int32_t AudioMixer::frequency(int32_t voice) const {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  return v == nullptr ? 0 : v->frequency;
}

const PcmFormat* AudioMixer::format(int32_t voice) const {
  std::lock_guard<std::mutex> hold(lock_);
  Voice* v = find(voice);
  return v == nullptr ? nullptr : &v->format;
}

void AudioMixer::mix(int16_t* out, uint32_t frames) {
  std::lock_guard<std::mutex> hold(lock_);
  // Summing in 32 bits and clipping only at the end lets voices cancel: 20000 + 20000 - 10000
  // comes out as 30000 instead of being cut midway.
  sums_.assign(static_cast<size_t>(frames) * 2, 0);
  int32_t* sums = sums_.data();
  for (const std::unique_ptr<Voice>& slot : voices_) {
    Voice* v = slot.get();
    if (v == nullptr || !v->playing)
      continue;
    if (v->kind == VoiceKind::Push) {
      v->mixQueue(sums, frames);
    } else {
      // Source frames per output frame in 32.32 fixed point: at an output rate of 22050, a
      // frequency of 44100 steps by 2.0 and 11025 by 0.5.
      const uint64_t step = (static_cast<uint64_t>(v->frequency) << fractionBits) / outputRate_;
      // Gives 81, 82, 161 or 162; createVoice admits no other layout, so the default case is
      // 16-bit stereo.
      const int layout = v->format.bits * 10 + v->format.channels;
      switch (layout) {
      case 81:
        v->mixBuffer<8, 1>(sums, frames, step);
        break;
      case 82:
        v->mixBuffer<8, 2>(sums, frames, step);
        break;
      case 161:
        v->mixBuffer<16, 1>(sums, frames, step);
        break;
      default:
        v->mixBuffer<16, 2>(sums, frames, step);
        break;
      }
    }
    v->publish();
  }
  for (size_t i = 0; i < sums_.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(sums[i], -32768, 32767));
}
