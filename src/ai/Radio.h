#pragma once
// A pilot's radio: the pilot's voice package and face movie, and the messages it says. The
// voices come from the sound layer, which installs an opener when it starts; until one is
// installed every radio fails to open and its pilot stays voiceless, which the pilot allows.

#include <cstddef>
#include <cstdint>

class Radio;
class VornRider;

// One opened voice: plays radio message `type` and answers a handle (-1 when nothing plays).
// The sound layer may end a voice before its radio goes (at the end of a scenario): it then
// tells the radio holding it, which goes voiceless.
class RadioVoice {
public:
  virtual ~RadioVoice() = default;
  virtual int32_t play(int32_t type) = 0;
  // The radio that holds this voice (set when it opens it).
  Radio* holder = nullptr;
};

// Opens a pilot's voice package (audio name, buffer bytes, face movie name); null when it
// cannot be opened.
using RadioVoiceOpener = RadioVoice* (*)(const char* audioName, int32_t bufferSize,
                                         const char* videoName);
// Installs the opener (null: no voices) and answers the one it replaces.
RadioVoiceOpener setRadioVoiceOpener(RadioVoiceOpener opener);

// The bytes of voice buffer a pilot's radio asks for.
inline constexpr int32_t radioBufferSize = 102400;
// Radio message types run 0-39.
inline constexpr int32_t numRadioMessages = 40;

class Radio {
public:
  // Radios come from the system heap.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  Radio() = default;
  Radio(const Radio&) = delete;
  Radio& operator=(const Radio&) = delete;
  ~Radio() { close(); }

  // Opens the voice: 0, or -1 when it cannot be opened (no opener, or the opener refused).
  int32_t init(const char* audioName, int32_t bufferSize, const char* videoName);
  void close();
  // The voice has been deleted by its maker: forget it without deleting it.
  void forgetVoice() { voice = nullptr; }
  RadioVoice* getVoice() const { return voice; }
  void setOwner(VornRider* pilot) { owner = pilot; }
  VornRider* getOwner() const { return owner; }
  // Plays a message (0-39): the voice's handle, or -1 when the radio is off or closed.
  int32_t playMessage(int32_t type);
  // A dead or ejected pilot's radio says nothing more; a script may also switch it either way.
  void turnOff() { on = false; }
  void turnOn() { on = true; }
  bool isOn() const { return on && voice != nullptr; }

private:
  RadioVoice* voice = nullptr;
  VornRider* owner = nullptr;
  bool on = true;
};
