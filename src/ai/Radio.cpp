/*
 * Opens, plays and closes a voice through one opener shared by all radios. init closes the old
 * voice before it asks for a new one. The radio owns what it gets and deletes it on close, unless
 * forgetVoice let it go first.
 */
#include "ai/Radio.h"

#include "core/Heaps.h"

namespace {
RadioVoiceOpener voiceOpener = nullptr;
}

RadioVoiceOpener setRadioVoiceOpener(RadioVoiceOpener opener) {
  const RadioVoiceOpener previous = voiceOpener;
  voiceOpener = opener;
  return previous;
}

void* Radio::operator new(size_t size) noexcept { return systemMalloc(size); }

void Radio::operator delete(void* block) { systemFree(block); }

int32_t Radio::init(const char* audioName, int32_t bufferSize, const char* videoName) {
  close();
  if (voiceOpener == nullptr || audioName == nullptr)
    return -1;
  voice = voiceOpener(audioName, bufferSize, videoName != nullptr ? videoName : "");
  if (voice != nullptr)
    voice->holder = this;
  // Set even when opening failed; isOn also asks for a voice, so the radio stays silent.
  on = true;
  return voice != nullptr ? 0 : -1;
}

void Radio::close() {
  delete voice;
  voice = nullptr;
}

int32_t Radio::playMessage(int32_t type) {
  if (!isOn() || type < 0 || type >= numRadioMessages)
    return -1;
  return voice->play(type);
}
