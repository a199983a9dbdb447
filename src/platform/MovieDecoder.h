#pragma once
// The game's movie player, over FFmpeg: any container and codec FFmpeg reads (the game's own
// are Smacker and AVI). A movie is opened from a file (through the path resolver) or from
// memory, then stepped a frame at a time: a frame is due when its presentation time has come
// on the program's clock (platform/Clock.h, fake in tests), counted from start(). Each
// decoded frame is had as 8-bit indices with their palette (paletted movies) or as RGB, scaled
// as asked. The sound is resampled to the mixer's format and queued on a push voice of the
// program's mixer, which starts with the movie. Main thread only.
//
// Files never open other files: a container that would refer to another (a playlist) fails.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Status codes of opening.
inline constexpr int32_t MOVIE_OK = 0;
inline constexpr int32_t MOVIE_ERR_OPEN = static_cast<int32_t>(0xDDDD0201u);     // no file
inline constexpr int32_t MOVIE_ERR_FORMAT = static_cast<int32_t>(0xDDDD0202u);   // not a movie
inline constexpr int32_t MOVIE_ERR_NO_VIDEO = static_cast<int32_t>(0xDDDD0203u); // no picture
inline constexpr int32_t MOVIE_ERR_CODEC = static_cast<int32_t>(0xDDDD0204u);    // no decoder

class MovieDecoder {
public:
  // Null on failure, with the status in *status (when given).
  static std::unique_ptr<MovieDecoder> openFile(const std::string& spelled, bool withSound,
                                                int32_t* status = nullptr);
  static std::unique_ptr<MovieDecoder> openMemory(std::vector<uint8_t> bytes, bool withSound,
                                                  int32_t* status = nullptr);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  int32_t width() const;
  int32_t height() const;
  // Frames the container announces (0 when it does not say).
  int32_t frameCount() const;
  // Number of the frame last decoded, -1 before the first.
  int32_t currentFrame() const { return current_; }
  // The frames are 8-bit with a palette.
  bool paletted() const;
  bool hasSound() const { return voice_ >= 0; }

  // Starts the movie's clock and its sound (decode() starts it too when not yet started).
  void start();
  // Whether the next frame's time has come (true at the end, so that the end is seen).
  bool frameDue();
  // Makes the next frame current; false when there is none (the movie has ended).
  bool decode();
  // No frame follows the current one.
  bool lastFrame();
  // True the first time it is asked after the movie has ended, then never again.
  bool takeEnd();

  // The current frame as 8-bit indices (paletted movies only; null otherwise) and its
  // palette: 256 entries of 8-bit red, green, blue.
  const uint8_t* indices(int32_t* pitch) const;
  // Size of the current frame (a damaged movie may change it from frame to frame).
  int32_t frameWidth() const;
  int32_t frameHeight() const;
  const uint8_t* palette() const { return palette_; }
  // True once after each decode that changed the palette (the first frame's included).
  bool takePaletteChange();
  // The current frame in RGB (bytes red, green, blue), scaled to width x height.
  const uint8_t* rgb(int32_t width, int32_t height, int32_t* pitch);

private:
  struct State;
  MovieDecoder();
  static std::unique_ptr<MovieDecoder> open(std::unique_ptr<State> state, bool withSound,
                                            int32_t* status);
  bool fill();
  bool readPacket();
  void decodeAudio();
  void queueSound();

  std::unique_ptr<State> state_;
  int32_t current_ = -1;
  int32_t voice_ = -1;
  bool started_ = false;
  bool endSeen_ = false;
  bool endTaken_ = false;
  bool paletteChanged_ = false;
  uint8_t palette_[768] = {};
  int64_t startMs_ = 0;
  std::vector<uint8_t> rgb_;
};
