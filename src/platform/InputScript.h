#pragma once
// A script of input for automated runs of the whole program (a testing aid): the main loop
// plays it a frame at a time through the same injection the tests use, so several game
// processes can be driven through their screens without a person. One step a line:
//   wait N          let N frames pass
//   move X Y        the pointer to (X, Y) of the logical screen
//   click X Y       move there, press the left button a frame later, release it a frame after
//   rclick X Y      the same with the right button
//   down X Y / up X Y   press or release the left button there (drags)
//   key NAME        press and release a key by its SDL name ("Return", "Left Ctrl", ...)
//   text TEXT       type TEXT (the rest of the line)
//   until COND      hold the script until the condition hook says COND holds
//   note TEXT       print "input script: TEXT" on stderr (how far a run got)
//   quit            end the program
// Blank lines and lines starting with '#' are skipped. Numbers are decimal within the range a
// screen or a run can use; anything else is refused with the line and a code, never guessed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class InputScriptError : int32_t {
  none = 0,
  unknownStep = 1,
  badNumber = 2,
  missingArgument = 3,
  extraArgument = 4,
  lineTooLong = 5,
  tooManySteps = 6,
};

struct InputScriptStep {
  enum class Kind {
    wait,
    move,
    press,
    release,
    rightPress,
    rightRelease,
    key,
    text,
    until,
    note,
    quit
  };
  Kind kind = Kind::wait;
  int32_t x = 0;
  int32_t y = 0;
  int64_t frames = 0;
  std::string word; // key name, text, condition or note
};

struct InputScript {
  std::vector<InputScriptStep> steps;
  InputScriptError error = InputScriptError::none;
  int32_t errorLine = 0; // 1-based line of the error
};

inline constexpr size_t inputScriptMaximumLine = 512;
inline constexpr size_t inputScriptMaximumSteps = 100000;
inline constexpr int64_t inputScriptMaximumWait = 1000000;

// Reads a script from its text; on an error the steps read so far are dropped.
InputScript parseInputScript(std::string_view text);

// Whether a named condition of an `until` step holds now; filled by the layer that knows the
// screens. Unset, no condition holds.
extern bool (*inputScriptCondition)(const char* condition);

// Plays `script` from the next frame on, replacing any script playing.
void inputScriptStart(const InputScript& script);
// Runs the steps due this frame; the main loop calls it once a frame before reading input.
void inputScriptFrame();
// Whether steps are left.
bool inputScriptPlaying();
