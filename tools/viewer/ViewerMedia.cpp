/*
 * Plays one movie and four sample sounds. Starting a movie takes one of three routes, chosen by
 * file ending and window flag, and each reports through one result code where zero means started.
 * The playing flag then gates both the end check and the display reset. Each sample has its own
 * fixed channel, while one volume and one pan are shared by all channels. startViewerSounds has to
 * run before the key handler, which plays the handles it fills in.
 */
#include "ViewerMedia.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/ScreenUpdate.h"
#include "gui/aMovieWindow.h"
#include "gui/aSmackerWindow.h"
#include "platform/KeyCodes.h"
#include "platform/PathResolver.h"
#include "sound/renderer/SoundRenderer.h"
#include "sound/renderer/aIndeoWindow.h"

namespace {

aSmackerWindow* windowed = nullptr;
bool playing = false;

constexpr int viewerChannels = 18;
constexpr int clickChannel = 0;
constexpr int explosionChannel = 1;
constexpr int humChannel = 2;
constexpr int musicChannel = 3;
void* click = nullptr;
void* explosion = nullptr;
void* hum = nullptr;
void* music = nullptr;
float volume = 1.0f;
float pan = 0.0f;
std::vector<uint8_t> explosionImage;

// Only the text is lowercased, so the tail must be given in lower case: "A.AVI" matches ".avi".
// The length test keeps the unsigned subtraction below from wrapping.
bool endsWith(const std::string& text, const char* tail) {
  const size_t length = std::strlen(tail);
  if (text.size() < length)
    return false;
  for (size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - length + i])) != tail[i])
      return false;
  return true;
}

void applyMix() {
  for (int ch = 0; ch < viewerChannels; ++ch) {
    gos_SetChannelVolume(ch, volume);
    gos_SetChannelPanning(ch, pan);
  }
  std::printf("volume %.2f, pan %+.2f\n", volume, pan);
}

// Asks the channel itself rather than keeping a flag, so a sound that ended by itself starts again
// on the next press.
void toggle(int channel, void* sound) {
  if (gos_GetChannelStatus(channel) == CHANNEL_PLAYING)
    gos_StopChannel(channel);
  else
    gos_PlayChannel(channel, sound);
}

} // namespace

bool startViewerMovie(const char* file, bool inWindow) {
  installMovieWindowHooks();
  int32_t result = 0;
  if (endsWith(file, ".avi")) {
    result = startIndeoMovie(file, 0, nullptr, 1, 0);
  } else if (!inWindow) {
    result = startSmackerMovie(file, 0, nullptr, 1);
  } else {
    std::unique_ptr<MovieDecoder> movie = MovieDecoder::openFile(file, true, &result);
    if (movie != nullptr) {
      windowed = new aSmackerWindow;
      const RECT frame{40, 40, movie->width(), movie->height()};
      windowed->init(&frame, nullptr);
      // The window takes ownership here; movie is null afterwards, so its size has to be read
      // before this call.
      result = windowed->startSmackerMovie(std::move(movie), 0);
      screenWindow->addChild(windowed);
    }
  }
  if (result != 0) {
    std::fprintf(stderr, "viewer: cannot play %s (%08X)\n", file, static_cast<uint32_t>(result));
    return false;
  }
  playing = true;
  return true;
}

// Without the playing test, a nonzero movieOver would count as an ended movie when none was
// started.
bool viewerMovieOver() { return playing && movieOver != 0; }

void stopViewerMovie() {
  closeMovieWindow(indeoWindow);
  closeMovieWindow(smackerWindow);
  // Tested apart from playing: a window whose movie failed to start exists while playing is still
  // false.
  if (windowed != nullptr) {
    windowed->destroy();
    delete windowed;
    windowed = nullptr;
  }
  if (playing)
    resetDisplay(gWidth, gHeight, 8);
  playing = false;
}

bool startViewerSounds() {
  SoundRendererInstall(viewerChannels);
  for (int ch = 0; ch < viewerChannels; ++ch)
    gos_SetChannelProperties(ch, channelVolume | channelPan);
  gos_CreateSoundResource(&click, "data\\sound\\click.wav", SOUNDRESOURCE_FILE, 0);
  std::ifstream in(resolvePath("data\\sound\\explosion.wav"), std::ios::binary);
  // The vector has file scope, so the pointer passed below stays valid after this function
  // returns. An unreadable file leaves it empty and explosion null, which makes the result false.
  explosionImage.assign(std::istreambuf_iterator<char>(in), {});
  if (!explosionImage.empty())
    gos_CreateSoundResource(&explosion, reinterpret_cast<const char*>(explosionImage.data()),
                            SOUNDRESOURCE_MEMORY, 0, explosionImage.size());
  gos_CreateSoundResource(&hum, "data\\sound\\hum.wav", SOUNDRESOURCE_FILE, 0);
  gos_CreateSoundResource(&music, "data\\sound\\music.wav", SOUNDRESOURCE_STREAM, 0);
  gos_SetChannelLooping(humChannel, true);
  std::printf("sounds: 1 click, 2 explosion, 3 hum, 4 music; Up/Down volume, Left/Right pan\n");
  return click != nullptr && explosion != nullptr && hum != nullptr && music != nullptr;
}

bool viewerSoundKey(const InputMessage& message) {
  if (message.message != msgKeyDown)
    return false;
  switch (message.wParam) {
  case '1':
    gos_PlayChannel(clickChannel, click);
    return true;
  case '2':
    gos_PlayChannel(explosionChannel, explosion);
    return true;
  case '3':
    toggle(humChannel, hum);
    return true;
  case '4':
    toggle(musicChannel, music);
    return true;
  case vkUp:
  case vkDown:
    volume = std::clamp(volume + (message.wParam == vkUp ? 0.1f : -0.1f), 0.0f, 1.0f);
    applyMix();
    return true;
  case vkLeft:
  case vkRight:
    // Five presses from the centre reach either limit, and further ones change nothing.
    pan = std::clamp(pan + (message.wParam == vkRight ? 0.1f : -0.1f), -0.5f, 0.5f);
    applyMix();
    return true;
  default:
    return false;
  }
}

void stopViewerSounds() { SoundRendererUninstall(); }
