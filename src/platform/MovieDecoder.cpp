/*
 * Decodes a movie through FFmpeg and plays its sound on a mixer voice. The opening functions wrap
 * the bytes in a Source and pass a State to open(), which hands out a decoder only when every
 * object the picture needs exists; trouble with the sound merely leaves the movie silent.
 * Afterwards fill() drives the work: it calls readPacket() until enough pictures wait in
 * State::ahead and enough sound in the mixer. decode() takes the front picture as the current one,
 * and indices() and rgb() read from it. Pictures are timed by the clock reading taken in start(),
 * not by the sound.
 */
#include "platform/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"

namespace {

constexpr int ioBufferSize = 32768;
// Decoded pictures kept ahead of the one shown, and the sound wanted ahead (frames at the
// mixer's rate), so that a stream whose sound comes in large chunks still plays smoothly.
constexpr size_t framesAhead = 2;
// The hard stop for reading ahead: a movie whose sound lags far behind its pictures, or stops
// early, would otherwise have fill() pile up decoded pictures without end.
constexpr size_t framesAheadLimit = 48;
// Half a second of sound.
constexpr uint32_t soundAhead = mixerOutputRate / 2;
// The fastest sound a movie may carry. The resampler's filter grows with the ratio of the
// rates: a damaged header's rate of a billion would have it work for seconds and take a
// gigabyte, so such a movie plays without its sound.
constexpr int maxSoundRate = 192000;

// Where the container's bytes come from.
struct Source {
  // Virtual because State deletes the source through a pointer to this base.
  virtual ~Source() = default;
  // Returns the bytes delivered, which may be fewer than asked, or AVERROR_EOF at the end; FFmpeg
  // does not take 0 for an end.
  virtual int read(uint8_t* buffer, int size) = 0;
  // Returns the new position, or the total size for AVSEEK_SIZE, and a negative value on failure.
  virtual int64_t seek(int64_t offset, int whence) = 0;
};

struct MemorySource : Source {
  std::vector<uint8_t> bytes;
  size_t at = 0;
  int read(uint8_t* buffer, int size) override {
    if (at >= bytes.size())
      return AVERROR_EOF;
    // With 10 bytes left and 32768 asked for, this gives 10, and the next call reports the end.
    const size_t take = std::min(bytes.size() - at, static_cast<size_t>(size));
    std::memcpy(buffer, bytes.data() + at, take);
    at += take;
    return static_cast<int>(take);
  }
  int64_t seek(int64_t offset, int whence) override {
    int64_t base = 0;
    // FFmpeg may add AVSEEK_FORCE to whence as a hint; it is masked off so that the plain values
    // match.
    switch (whence & ~AVSEEK_FORCE) {
    // A question about the size only: the position must not move.
    case AVSEEK_SIZE:
      return static_cast<int64_t>(bytes.size());
    case SEEK_SET:
      break;
    case SEEK_CUR:
      base = static_cast<int64_t>(at);
      break;
    case SEEK_END:
      base = static_cast<int64_t>(bytes.size());
      break;
    default:
      return -1;
    }
    const int64_t target = base + offset;
    // The position just past the last byte is allowed, and a read there reports the end. With 100
    // bytes, SEEK_END and -10 lead to 90, while SEEK_END and 1 give 101, which is refused and
    // leaves the position as it was.
    if (target < 0 || target > static_cast<int64_t>(bytes.size()))
      return -1;
    at = static_cast<size_t>(target);
    return target;
  }
};

struct FileSource : Source {
  std::FILE* file = nullptr;
  // The file is null when openFile() could not open it, and fclose must not be given null.
  ~FileSource() override {
    if (file != nullptr)
      std::fclose(file);
  }
  int read(uint8_t* buffer, int size) override {
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(size), file);
    // A read error also gives 0 here, so it ends the movie just as the end of the file does.
    return got == 0 ? AVERROR_EOF : static_cast<int>(got);
  }
  int64_t seek(int64_t offset, int whence) override {
    if ((whence & ~AVSEEK_FORCE) == AVSEEK_SIZE) {
      // The size is found by going to the end; the old place is restored because FFmpeg expects
      // its next read to go on from there.
      const long here = std::ftell(file);
      std::fseek(file, 0, SEEK_END);
      const long size = std::ftell(file);
      std::fseek(file, here, SEEK_SET);
      return size;
    }
    if (std::fseek(file, static_cast<long>(offset), whence & ~AVSEEK_FORCE) != 0)
      return -1;
    return std::ftell(file);
  }
};

// FFmpeg calls back through plain functions. The opaque pointer is the Source* that open()
// registered, so the cast must name that same base type and not a derived one.
int readSource(void* opaque, uint8_t* buffer, int size) {
  return static_cast<Source*>(opaque)->read(buffer, size);
}
int64_t seekSource(void* opaque, int64_t offset, int whence) {
  return static_cast<Source*>(opaque)->seek(offset, whence);
}
// A movie names no other file: whatever a container asks to open is refused.
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

} // namespace

// Owns everything FFmpeg allocates for one movie. It may be destroyed half built, since open()
// drops it on failure, so the members start out null and the cleanup copes with that.
struct MovieDecoder::State {
  std::unique_ptr<Source> source;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoStream = -1;
  int audioStream = -1;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* decoded = nullptr;
  AVFrame* shown = nullptr;
  // Decoded pictures not yet shown, oldest first. The raw pointers are owned here until decode()
  // moves one to `shown`.
  std::deque<AVFrame*> ahead;
  // Resampled sound on its way to the mixer: interleaved stereo, so two values make one frame.
  std::vector<int16_t> sound;
  // The end comes in two steps: first the container has no more packets, then the video codec has
  // given out the pictures it still held back.
  bool demuxEnded = false;
  bool videoDrained = false;
  // Seconds per picture; this default stands when the container gives no usable rate.
  double frameDuration = 1.0 / 15.0;
  // Number of the picture at the front of `ahead`, used to time it when it carries no timestamp.
  int64_t nextIndex = 0;

  ~State() {
    for (AVFrame* frame : ahead)
      av_frame_free(&frame);
    av_frame_free(&decoded);
    av_frame_free(&shown);
    av_packet_free(&packet);
    sws_freeContext(scaler);
    swr_free(&resampler);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    // With custom I/O this leaves `io` alone, so that is freed next. The format must go first
    // because it still points to `io`, and `source` outlives both, as members are destroyed after
    // this body.
    avformat_close_input(&format);
    if (io != nullptr) {
      // FFmpeg may have replaced the buffer given to it in open(), so the one to free is whichever
      // the context holds now; avio_context_free does not free it.
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }
};

MovieDecoder::MovieDecoder() = default;

// Also runs when open() fails after creating the voice; state_ is still null then, so nothing here
// may use it.
MovieDecoder::~MovieDecoder() {
  if (voice_ >= 0)
    audioMixer().releaseVoice(voice_);
}

std::unique_ptr<MovieDecoder> MovieDecoder::openFile(const std::string& spelled, bool withSound,
                                                     int32_t* status) {
  auto source = std::make_unique<FileSource>();
  source->file = std::fopen(resolvePath(spelled).c_str(), "rb");
  if (source->file == nullptr) {
    if (status != nullptr)
      *status = MOVIE_ERR_OPEN;
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->source = std::move(source);
  return open(std::move(state), withSound, status);
}

// Takes the bytes by value and moves them into the source, so they live as long as the decoder
// reads from them.
std::unique_ptr<MovieDecoder> MovieDecoder::openMemory(std::vector<uint8_t> bytes, bool withSound,
                                                       int32_t* status) {
  auto source = std::make_unique<MemorySource>();
  source->bytes = std::move(bytes);
  auto state = std::make_unique<State>();
  state->source = std::move(source);
  return open(std::move(state), withSound, status);
}

namespace {

// Gives an opened decoder for the stream, owned by the caller, or null when there is none for its
// codec or it rejects the parameters.
AVCodecContext* openCodec(AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr)
    return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (context == nullptr)
    return nullptr;
  // One thread: the same movie decodes the same way every time.
  context->thread_count = 1;
  if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
      avcodec_open2(context, codec, nullptr) < 0) {
    avcodec_free_context(&context);
    return nullptr;
  }
  return context;
}

} // namespace

// Builds the chain from the inside out: byte source, I/O context, container, video codec, then the
// optional sound. An early return destroys `state` and whatever it holds by then.
std::unique_ptr<MovieDecoder> MovieDecoder::open(std::unique_ptr<State> state, bool withSound,
                                                 int32_t* status) {
  auto fail = [status](int32_t code) {
    if (status != nullptr)
      *status = code;
    return nullptr;
  };
  // This setting is global: it silences FFmpeg for the whole process, not just for this movie.
  av_log_set_level(AV_LOG_QUIET);
  auto* buffer = static_cast<uint8_t*>(av_malloc(ioBufferSize));
  if (buffer == nullptr)
    return fail(MOVIE_ERR_FORMAT);
  // Read only (write flag 0). On success the buffer belongs to the context; on failure it is still
  // ours and is freed below.
  state->io = avio_alloc_context(buffer, ioBufferSize, 0, state->source.get(), readSource, nullptr,
                                 seekSource);
  if (state->io == nullptr) {
    av_free(buffer);
    return fail(MOVIE_ERR_FORMAT);
  }
  state->format = avformat_alloc_context();
  if (state->format == nullptr)
    return fail(MOVIE_ERR_FORMAT);
  state->format->pb = state->io;
  // Marks `pb` as ours, so that closing the container does not close it.
  state->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  state->format->io_open = refuseOpen;
  // No name is given, so the format is recognised from the bytes alone. A failure also sets
  // state->format to null, which keeps ~State from closing it a second time.
  if (avformat_open_input(&state->format, nullptr, nullptr, nullptr) < 0)
    return fail(MOVIE_ERR_FORMAT); // avformat_open_input freed the context
  // Decodes a little ahead where needed, as some containers do not state all stream parameters in
  // their header.
  if (avformat_find_stream_info(state->format, nullptr) < 0)
    return fail(MOVIE_ERR_FORMAT);

  state->videoStream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (state->videoStream < 0)
    return fail(MOVIE_ERR_NO_VIDEO);
  AVStream* videoStream = state->format->streams[state->videoStream];
  state->video = openCodec(videoStream);
  if (state->video == nullptr || state->video->width <= 0 || state->video->height <= 0)
    return fail(MOVIE_ERR_CODEC);
  // The duration is the inverted rate: 25/2 pictures a second become 2/25, or 0.08 seconds. An
  // unknown rate has a zero numerator and keeps the default.
  const AVRational rate = av_guess_frame_rate(state->format, videoStream, nullptr);
  if (rate.num > 0 && rate.den > 0)
    state->frameDuration = av_q2d(av_inv_q(rate));

  // Made before the voice, so that its destructor releases the voice if a later step fails.
  std::unique_ptr<MovieDecoder> movie(new MovieDecoder);
  if (withSound) {
    // Passing the video stream makes FFmpeg prefer sound that belongs to the same programme.
    state->audioStream =
        av_find_best_stream(state->format, AVMEDIA_TYPE_AUDIO, -1, state->videoStream, nullptr, 0);
    if (state->audioStream >= 0)
      state->audio = openCodec(state->format->streams[state->audioStream]);
    // From here on a failure with the sound frees state->audio instead of failing the opening; a
    // null audio codec is what marks a silent movie for the rest of the code.
    if (state->audio != nullptr &&
        (state->audio->sample_rate <= 0 || state->audio->sample_rate > maxSoundRate))
      avcodec_free_context(&state->audio);
    if (state->audio != nullptr) {
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      if (swr_alloc_set_opts2(&state->resampler, &stereo, AV_SAMPLE_FMT_S16, mixerOutputRate,
                              &state->audio->ch_layout, state->audio->sample_fmt,
                              state->audio->sample_rate, 0, nullptr) < 0 ||
          swr_init(state->resampler) < 0) {
        swr_free(&state->resampler);
        avcodec_free_context(&state->audio);
      }
    }
    if (state->audio != nullptr)
      movie->voice_ = audioMixer().createVoice(VoiceKind::Push, PcmFormat{});
  }
  state->packet = av_packet_alloc();
  state->decoded = av_frame_alloc();
  state->shown = av_frame_alloc();
  if (state->packet == nullptr || state->decoded == nullptr || state->shown == nullptr)
    return fail(MOVIE_ERR_FORMAT);
  movie->state_ = std::move(state);
  if (status != nullptr)
    *status = MOVIE_OK;
  return movie;
}

int32_t MovieDecoder::width() const { return state_->video->width; }
int32_t MovieDecoder::height() const { return state_->video->height; }

// Without a stated count it is worked out from the duration: 300 ticks of 1/10 second are 30
// seconds, which at 1/15 second a picture make 450. A count that does not fit the return type
// gives 0, as an unknown one does.
int32_t MovieDecoder::frameCount() const {
  const AVStream* stream = state_->format->streams[state_->videoStream];
  int64_t frames = stream->nb_frames;
  // Some containers give only the duration.
  if (frames <= 0 && stream->duration > 0 && stream->time_base.den > 0)
    frames = std::llround(static_cast<double>(stream->duration) * av_q2d(stream->time_base) /
                          state_->frameDuration);
  return frames > 0 && frames < INT32_MAX ? static_cast<int32_t>(frames) : 0;
}

bool MovieDecoder::paletted() const { return state_->video->pix_fmt == AV_PIX_FMT_PAL8; }

// Later calls do nothing. The voice is played only after fill(), so that it has sound queued from
// its first moment.
void MovieDecoder::start() {
  if (started_)
    return;
  started_ = true;
  startMs_ = clockMilliseconds();
  fill();
  if (voice_ >= 0)
    audioMixer().play(voice_, false);
}

// Hands the collected sound to the mixer, counted in stereo frames, hence the halving. The buffer
// is emptied even without a voice so that it cannot grow.
void MovieDecoder::queueSound() {
  if (voice_ >= 0 && !state_->sound.empty())
    audioMixer().push(voice_, state_->sound.data(),
                      static_cast<uint32_t>(state_->sound.size() / 2));
  state_->sound.clear();
}

// Takes out every sound frame the codec has ready, resamples each to the end of `sound` and queues
// the lot. It borrows `decoded`, which the pictures do not use.
void MovieDecoder::decodeAudio() {
  State& s = *state_;
  while (avcodec_receive_frame(s.audio, s.decoded) == 0) {
    // An upper bound, including samples the resampler still holds from earlier calls.
    const int room = swr_get_out_samples(s.resampler, s.decoded->nb_samples);
    if (room > 0) {
      const size_t before = s.sound.size();
      s.sound.resize(before + static_cast<size_t>(room) * 2);
      // Taken after the resize, which may have moved the buffer.
      auto* out = reinterpret_cast<uint8_t*>(s.sound.data() + before);
      const int made =
          swr_convert(s.resampler, &out, room,
                      const_cast<const uint8_t**>(s.decoded->extended_data), s.decoded->nb_samples);
      // Cut back to what was really made: with room for 2300 frames and 2210 made, 4600 values
      // shrink to 4420. An error is negative and counts as none.
      s.sound.resize(before + static_cast<size_t>(std::max(made, 0)) * 2);
    }
    av_frame_unref(s.decoded);
  }
  queueSound();
}

// Reads one packet and decodes what it holds; false once the container has ended.
bool MovieDecoder::readPacket() {
  State& s = *state_;
  if (s.demuxEnded)
    return false;
  if (av_read_frame(s.format, s.packet) < 0) {
    s.demuxEnded = true;
    // A null packet tells a codec that no more input comes, so that it releases the frames it was
    // holding back.
    avcodec_send_packet(s.video, nullptr);
    if (s.audio != nullptr) {
      avcodec_send_packet(s.audio, nullptr);
      decodeAudio();
    }
  } else {
    if (s.packet->stream_index == s.videoStream) {
      avcodec_send_packet(s.video, s.packet);
    } else if (s.audio != nullptr && s.packet->stream_index == s.audioStream) {
      if (avcodec_send_packet(s.audio, s.packet) == 0)
        decodeAudio();
    }
    av_packet_unref(s.packet);
  }
  // One packet may yield no picture, one or several, so the codec is asked until it has nothing to
  // give.
  while (s.ahead.size() < framesAheadLimit) {
    AVFrame* frame = av_frame_alloc();
    if (frame == nullptr)
      break;
    // Before the end this normally means that the codec wants another packet; after the null
    // packet it means that no more pictures will come.
    if (avcodec_receive_frame(s.video, frame) != 0) {
      av_frame_free(&frame);
      if (s.demuxEnded)
        s.videoDrained = true;
      break;
    }
    s.ahead.push_back(frame);
  }
  return !s.demuxEnded;
}

// Reads on until enough pictures and sound lie ahead; false when no picture is left.
bool MovieDecoder::fill() {
  State& s = *state_;
  auto soundWanted = [this] {
    return voice_ >= 0 && audioMixer().queuedFrames(voice_) < soundAhead;
  };
  // Two pictures are enough only while the sound is enough too. With 2 pictures and a fifth of a
  // second queued, reading goes on, and pictures gather until the sound reaches half a second or
  // 48 of them wait.
  while (!s.videoDrained && s.ahead.size() < framesAheadLimit &&
         (s.ahead.size() < framesAhead || soundWanted())) {
    if (!readPacket() && s.videoDrained)
      break;
  }
  return !s.ahead.empty();
}

// Answers true before the start, since the first decode() starts the clock, and true at the end,
// so that the caller goes on to decode() and learns of it.
bool MovieDecoder::frameDue() {
  if (!started_)
    return true;
  if (!fill())
    return true;
  AVFrame* next = state_->ahead.front();
  const AVRational base = state_->format->streams[state_->videoStream]->time_base;
  // The picture's own timestamp wins; its number times the duration is the fallback, so number 3
  // at 1/15 second falls at 0.2 seconds.
  double at = static_cast<double>(state_->nextIndex) * state_->frameDuration;
  if (next->best_effort_timestamp != AV_NOPTS_VALUE && base.den > 0)
    at = static_cast<double>(next->best_effort_timestamp) * av_q2d(base);
  // The half millisecond rounds to the clock's whole ones: a picture due at 66.67 ms is shown at
  // 67, one due at 133.33 ms at 133.
  return static_cast<double>(clockMilliseconds() - startMs_) >= at * 1000.0 - 0.5;
}

bool MovieDecoder::decode() {
  start();
  if (!fill()) {
    endSeen_ = true;
    return false;
  }
  State& s = *state_;
  // Frees the previous picture, so a pointer got from indices() is dead after this call.
  av_frame_free(&s.shown);
  s.shown = s.ahead.front();
  s.ahead.pop_front();
  ++current_;
  ++s.nextIndex;
  // FFmpeg keeps the palette of such a picture in the second plane, as 256 words of alpha, red,
  // green and blue from the top byte down: 0xFF102030 gives 0x10, 0x20, 0x30.
  if (paletted() && s.shown->data[1] != nullptr) {
    uint8_t colours[768];
    const auto* entries = reinterpret_cast<const uint32_t*>(s.shown->data[1]);
    for (int i = 0; i < 256; ++i) {
      colours[3 * i] = static_cast<uint8_t>(entries[i] >> 16);
      colours[3 * i + 1] = static_cast<uint8_t>(entries[i] >> 8);
      colours[3 * i + 2] = static_cast<uint8_t>(entries[i]);
    }
    // The first picture counts as a change even when its palette is all black and so equal to the
    // zeroes palette_ starts with.
    if (current_ == 0 || std::memcmp(colours, palette_, sizeof colours) != 0) {
      std::memcpy(palette_, colours, sizeof colours);
      paletteChanged_ = true;
    }
  }
  // Tops up the sound at once instead of waiting for the next call.
  fill();
  return true;
}

// May read and decode further to find out; the current picture is not touched.
bool MovieDecoder::lastFrame() { return !fill(); }

// The end counts as reached when decode() has failed or when the last picture is the current one.
// Before the first decode() the second test is skipped.
bool MovieDecoder::takeEnd() {
  if (!endSeen_ && current_ >= 0 && lastFrame())
    endSeen_ = true;
  if (!endSeen_ || endTaken_)
    return false;
  endTaken_ = true;
  return true;
}

bool MovieDecoder::takePaletteChange() {
  const bool changed = paletteChanged_;
  paletteChanged_ = false;
  return changed;
}

// The pointer leads into the current picture and holds until the next decode(). Rows lie *pitch
// bytes apart, which may be more than the width; *pitch is not set when null is returned.
const uint8_t* MovieDecoder::indices(int32_t* pitch) const {
  const AVFrame* frame = state_->shown;
  if (!paletted() || current_ < 0 || frame->data[0] == nullptr)
    return nullptr;
  *pitch = frame->linesize[0];
  return frame->data[0];
}

int32_t MovieDecoder::frameWidth() const { return current_ < 0 ? 0 : state_->shown->width; }
int32_t MovieDecoder::frameHeight() const { return current_ < 0 ? 0 : state_->shown->height; }

const uint8_t* MovieDecoder::rgb(int32_t width, int32_t height, int32_t* pitch) {
  State& s = *state_;
  const AVFrame* frame = s.shown;
  if (current_ < 0 || frame->data[0] == nullptr || width <= 0 || height <= 0)
    return nullptr;
  // Reuses the scaler while sizes and format stay the same and replaces it otherwise, so a picture
  // of a new size needs no special care.
  s.scaler = sws_getCachedContext(s.scaler, frame->width, frame->height,
                                  static_cast<AVPixelFormat>(frame->format), width, height,
                                  AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (s.scaler == nullptr)
    return nullptr;
  *pitch = width * 3;
  // Rows are packed without padding: 320 x 200 takes a pitch of 960 and 192000 bytes. The next
  // call writes over the same buffer.
  rgb_.resize(static_cast<size_t>(*pitch) * height);
  uint8_t* planes[4] = {rgb_.data(), nullptr, nullptr, nullptr};
  int strides[4] = {*pitch, 0, 0, 0};
  sws_scale(s.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
  return rgb_.data();
}
