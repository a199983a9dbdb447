// The sample movies, in data\movies\: sample.avi (3 s at 640 x 352, MPEG-4 Part 2 pictures
// with PCM sound, written with FFmpeg's encoders) for the full-screen movie window, and
// sample.smk (320 x 240 Smacker with changing palettes and sound, from our own writer) for the
// Smacker windows. Both are procedural and the same on every run.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SmackerWriter.h"

namespace {

// Draws and synthesises two short movies in code, so that no recorded material is needed. The AVI
// path opens an FFmpeg muxer with a video and an audio encoder, then for each frame passes sound
// and picture through one shared send-and-drain helper, which must run again with no frame before
// the trailer is written. The Smacker path only fills a list of frames with cells, palettes and
// samples and leaves the encoding to smackerMovie. Both paths take their sound from the same sine
// function. The fuzz seeds are copies of the finished movies, so those have to be written first.
constexpr double pi = 3.14159265358979323846;
constexpr int aviWidth = 640;
constexpr int aviHeight = 352;
constexpr int aviRate = 15;
constexpr int aviFrames = 45;
// Divides evenly into both movies' frames: 1470 samples for an AVI frame at 15 a second, 2205 for
// a 100 ms Smacker frame. With a rate that did not, the integer divisions would drop samples and
// the sound would run short.
constexpr int soundRate = 22050;

int16_t tone(int sample, double hertz, double level) {
  return static_cast<int16_t>(std::lround(level * std::sin(2 * pi * hertz * sample / soundRate)));
}

// FFmpeg reports errors as negative numbers; zero and positive results are both success, so only
// the sign is tested.
void check(int result, const char* what) {
  if (result < 0)
    generatorFailed(what, result);
}

// Colour bars sliding across a gradient, with a bright square crossing the picture.
void drawAviFrame(AVFrame* frame, int index) {
  // One row of the gradient, lifted a step every eight rows; the square drawn over it.
  uint8_t gradient[aviWidth];
  for (int x = 0; x < aviWidth; ++x)
    gradient[x] = static_cast<uint8_t>(40 + (x + index * 8) % 160);
  // The last frame, 44, puts the left edge at 568 and the right edge at 632, still inside the 640
  // pixels. With more frames the width is clipped below, but an edge past 640 would make that
  // width negative.
  const int squareX = 40 + index * 12;
  for (int y = 0; y < aviHeight; ++y) {
    uint8_t* row = frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0];
    if (y % 8 == 0) {
      for (int x = 0; x < aviWidth; ++x)
        row[x] = static_cast<uint8_t>(std::min(gradient[x] + y / 8, 235));
    } else {
      // Row 0 is a multiple of 8 and is computed, so there is always a finished row above to copy.
      std::memcpy(row, row - frame->linesize[0], aviWidth);
    }
  }
  for (int y = 144; y < 208; ++y)
    std::memset(frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0] + squareX, 235,
                static_cast<size_t>(std::min(64, aviWidth - squareX)));
  // The colour planes of YUV420P have half the width and height, so one row is computed and copied
  // down 176 rows. Doubling x turns it back into picture pixels: each bar is 80 pixels wide and
  // moves left 8 a frame.
  for (int y = 0; y < aviHeight / 2; ++y) {
    uint8_t* u = frame->data[1] + static_cast<ptrdiff_t>(y) * frame->linesize[1];
    uint8_t* v = frame->data[2] + static_cast<ptrdiff_t>(y) * frame->linesize[2];
    if (y > 0) {
      std::memcpy(u, u - frame->linesize[1], aviWidth / 2);
      std::memcpy(v, v - frame->linesize[2], aviWidth / 2);
      continue;
    }
    for (int x = 0; x < aviWidth / 2; ++x) {
      const int bar = ((x * 2 + index * 8) / 80) % 8;
      u[x] = static_cast<uint8_t>(128 + (bar - 4) * 12);
      // Multiplying by 3 modulo 8 visits the bars in the order 0, 3, 6, 1, 4, 7, 2, 5, so v does
      // not simply rise along with u.
      v[x] = static_cast<uint8_t>(128 + ((bar * 3) % 8 - 4) * 12);
    }
  }
}

// One frame may yield no packet or several, so the encoder is drained after each send. A null
// frame tells it to give up what it still holds. The write call takes over the packet's data and
// leaves it blank, which lets one packet serve the whole movie.
void encodeInto(AVFormatContext* output, AVCodecContext* codec, AVStream* stream, AVFrame* frame,
                AVPacket* packet) {
  check(avcodec_send_frame(codec, frame), "movie encoding");
  while (avcodec_receive_packet(codec, packet) == 0) {
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    check(av_interleaved_write_frame(output, packet), "movie writing");
  }
}

void writeAvi(const std::string& path) {
  AVFormatContext* output = nullptr;
  check(avformat_alloc_output_context2(&output, nullptr, "avi", path.c_str()), "movie output");
  output->flags |= AVFMT_FLAG_BITEXACT;

  const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
  if (videoCodec == nullptr || audioCodec == nullptr)
    generatorFailed("movie encoders missing", -1);
  AVStream* videoStream = avformat_new_stream(output, nullptr);
  AVStream* audioStream = avformat_new_stream(output, nullptr);
  AVCodecContext* video = avcodec_alloc_context3(videoCodec);
  video->width = aviWidth;
  video->height = aviHeight;
  video->pix_fmt = AV_PIX_FMT_YUV420P;
  video->time_base = AVRational{1, aviRate};
  video->framerate = AVRational{aviRate, 1};
  video->gop_size = 15;
  video->bit_rate = 1500000;
  // One thread and the bit-exact flags keep the output from depending on the machine's thread
  // count or carrying library version strings.
  video->thread_count = 1;
  video->flags |= AV_CODEC_FLAG_BITEXACT;
  if (output->oformat->flags & AVFMT_GLOBALHEADER)
    video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  check(avcodec_open2(video, videoCodec, nullptr), "movie video encoder");
  // Copied only after the encoder is open, since opening may fill in fields the stream header
  // needs.
  check(avcodec_parameters_from_context(videoStream->codecpar, video), "movie video stream");
  videoStream->time_base = video->time_base;

  AVCodecContext* audio = avcodec_alloc_context3(audioCodec);
  audio->sample_fmt = AV_SAMPLE_FMT_S16;
  audio->sample_rate = soundRate;
  audio->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
  audio->time_base = AVRational{1, soundRate};
  audio->flags |= AV_CODEC_FLAG_BITEXACT;
  check(avcodec_open2(audio, audioCodec, nullptr), "movie audio encoder");
  check(avcodec_parameters_from_context(audioStream->codecpar, audio), "movie audio stream");
  audioStream->time_base = audio->time_base;

  check(avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE), "movie file");
  check(avformat_write_header(output, nullptr), "movie header");

  AVPacket* packet = av_packet_alloc();
  AVFrame* picture = av_frame_alloc();
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = aviWidth;
  picture->height = aviHeight;
  check(av_frame_get_buffer(picture, 0), "movie picture");
  AVFrame* sound = av_frame_alloc();
  const int samplesPerFrame = soundRate / aviRate;
  sound->format = AV_SAMPLE_FMT_S16;
  sound->sample_rate = soundRate;
  sound->nb_samples = samplesPerFrame;
  check(av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout), "movie sound layout");
  check(av_frame_get_buffer(sound, 0), "movie sound");

  for (int index = 0; index < aviFrames; ++index) {
    // Sound first, so that it lies ahead of the pictures in the file.
    check(av_frame_make_writable(sound), "movie sound");
    auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
    for (int i = 0; i < samplesPerFrame; ++i) {
      const int at = index * samplesPerFrame + i;
      // Integer division steps the pitch every 11025 samples, half a second: 330, 440, 550 Hz,
      // then again. Sample 22050 gives 2 and so 550 Hz.
      const double hertz = 330.0 + 110.0 * ((at / (soundRate / 2)) % 3);
      samples[2 * i] = tone(at, hertz, 7000);
      samples[2 * i + 1] = tone(at, hertz * 1.5, 5000);
    }
    // Timestamps count in the encoder's own time base: samples here, whole frames for the picture.
    sound->pts = static_cast<int64_t>(index) * samplesPerFrame;
    encodeInto(output, audio, audioStream, sound, packet);

    // The encoder may still hold a reference to the last picture; this gives the frame a buffer of
    // its own before it is redrawn.
    check(av_frame_make_writable(picture), "movie picture");
    drawAviFrame(picture, index);
    picture->pts = index;
    encodeInto(output, video, videoStream, picture, packet);
  }
  encodeInto(output, video, videoStream, nullptr, packet);
  encodeInto(output, audio, audioStream, nullptr, packet);
  check(av_write_trailer(output), "movie trailer");

  av_frame_free(&sound);
  av_frame_free(&picture);
  av_packet_free(&packet);
  avcodec_free_context(&video);
  avcodec_free_context(&audio);
  // The file handle hangs off the output context, so it is closed before the context is freed.
  avio_closep(&output->pb);
  avformat_free_context(output);
}

std::vector<uint8_t> smackerSample() {
  constexpr int width = 320;
  constexpr int height = 240;
  constexpr int frameMs = 100;
  constexpr int count = 30;
  std::vector<SmackerFrame> frames;
  for (int index = 0; index < count; ++index) {
    SmackerFrame frame;
    // Rings spreading from the centre, in 16 colours.
    for (int by = 0; by < height / 4; ++by) {
      for (int bx = 0; bx < width / 4; ++bx) {
        const double dx = bx - width / 8.0;
        const double dy = by - height / 8.0;
        const int ring = static_cast<int>(std::sqrt(dx * dx + dy * dy) / 3.0) - index;
        // Subtracting the frame index can make ring negative, and % keeps the sign: -5 becomes -5,
        // then 11 after adding 16.
        frame.cells.push_back(static_cast<uint8_t>(((ring % 16) + 16) % 16));
      }
    }
    // A new palette every fifth frame: the 16 colours turn from blue to red and back.
    if (index % 5 == 0) {
      // Warmth is 0 at frame 0 and 1 at frame 15, so the brightest entry goes from (0, 40, 63) to
      // (63, 40, 0). Frames between changes leave their palette empty.
      const double warmth = 0.5 - 0.5 * std::cos(2 * pi * index / count);
      for (int entry = 0; entry < 16; ++entry) {
        const double level = entry / 15.0;
        frame.palette.push_back(static_cast<uint8_t>(std::lround(63 * level * warmth)));
        frame.palette.push_back(static_cast<uint8_t>(std::lround(40 * level)));
        frame.palette.push_back(static_cast<uint8_t>(std::lround(63 * level * (1 - warmth))));
      }
    }
    const int samples = soundRate * frameMs / 1000;
    for (int i = 0; i < samples; ++i) {
      const int at = index * samples + i;
      frame.sound.push_back(tone(at, 220.0 * (1 + (index / 10)), 6000));
    }
    frames.push_back(std::move(frame));
  }
  return smackerMovie(width, height, frameMs, soundRate, frames);
}

} // namespace

void writeMovies(const std::string& folder) {
  const std::string movies = folder + "/data/movies";
  makeFolder(movies);
  writeAvi(movies + "/sample.avi");
  writeWholeFile(movies + "/sample.smk", smackerSample());
}

// Expects both movies under seeds/game, laid out as writeMovies leaves them.
void writeMovieFuzzSeeds(const std::string& seeds) {
  const std::string out = seeds + "/MovieDecoder";
  makeFolder(out);
  writeWholeFile(out + "/sample.smk", readWholeFile(seeds + "/game/data/movies/sample.smk"));
  std::vector<uint8_t> avi = readWholeFile(seeds + "/game/data/movies/sample.avi");
  // The header and the first pictures are enough for the fuzzer to work from.
  if (avi.size() > 65536)
    avi.resize(65536);
  writeWholeFile(out + "/sample-head.avi", avi);
}
