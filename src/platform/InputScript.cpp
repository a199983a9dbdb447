/*
 * Turns a line-based text script into a flat list of steps and plays that list into the input
 * layer, frame by frame. Parsing expands a line into several small steps where a gesture spans
 * more than one frame, so playback deals only with single actions and waits. Playback state sits
 * in one file-level player: a frame first releases a key that is still due, then runs steps in
 * order until one asks to hold. Nothing here locks that state, so starting, stepping and querying
 * belong on one thread.
 */
#include "platform/InputScript.h"

#include <charconv>
#include <cstdio>

#include "platform/Input.h"

bool (*inputScriptCondition)(const char* condition) = nullptr;

namespace {

using Kind = InputScriptStep::Kind;

// The words of a line after its step name, split at spaces.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
      ++at;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
      ++end;
    // Trailing blanks leave end equal to at, so no empty word is ever stored; parseLine relies on
    // this when it calls front() on the first word.
    if (end > at)
      out.push_back(line.substr(at, end - at));
    at = end;
  }
  return out;
}

// The whole word must be a number: from_chars takes no leading space or plus sign, reports
// overflow as an error, and must stop at the end of the text, so "12x" and an empty word are
// refused. value may already be overwritten when the range test fails, so use it only after true.
bool number(std::string_view text, int64_t low, int64_t high, int64_t& value) {
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() && value >= low &&
         value <= high;
}

// The rest of the line after the step name, without the spaces round it.
std::string_view rest(std::string_view line, std::string_view name) {
  // name is the first word of the line, so its first occurrence is the step name itself. Spaces
  // inside the tail survive, which joining the split words would not give.
  std::string_view tail = line.substr(line.find(name) + name.size());
  while (!tail.empty() && (tail.front() == ' ' || tail.front() == '\t'))
    tail.remove_prefix(1);
  while (!tail.empty() && (tail.back() == ' ' || tail.back() == '\t'))
    tail.remove_suffix(1);
  return tail;
}

InputScriptError parseLine(std::string_view line, std::vector<InputScriptStep>& steps) {
  const std::vector<std::string_view> parts = words(line);
  if (parts.empty() || parts[0].front() == '#')
    return InputScriptError::none;
  const std::string_view name = parts[0];
  const size_t arguments = parts.size() - 1;
  auto wait = [&](int64_t frames) {
    InputScriptStep step;
    step.frames = frames;
    steps.push_back(step);
  };
  // Appends one step at the point the two arguments name, or sets error and appends nothing. The
  // click branch may therefore read steps.back() only after checking error.
  auto at = [&](Kind kind, InputScriptError& error) {
    int64_t x = 0, y = 0;
    if (arguments < 2)
      error = InputScriptError::missingArgument;
    else if (arguments > 2)
      error = InputScriptError::extraArgument;
    else if (!number(parts[1], 0, 65535, x) || !number(parts[2], 0, 65535, y))
      error = InputScriptError::badNumber;
    else {
      InputScriptStep step;
      step.kind = kind;
      step.x = int32_t(x);
      step.y = int32_t(y);
      steps.push_back(step);
    }
  };
  InputScriptError error = InputScriptError::none;
  if (name == "wait") {
    int64_t frames = 0;
    if (arguments != 1)
      return arguments == 0 ? InputScriptError::missingArgument : InputScriptError::extraArgument;
    if (!number(parts[1], 0, inputScriptMaximumWait, frames))
      return InputScriptError::badNumber;
    wait(frames);
  } else if (name == "move") {
    at(Kind::move, error);
  } else if (name == "click" || name == "rclick") {
    // "click 10 20" becomes six steps: move, wait 1, press, wait 1, release, wait 1. The last wait
    // keeps the next line's step out of the release frame.
    const bool right = name == "rclick";
    at(Kind::move, error);
    if (error == InputScriptError::none) {
      // The pointer arrives a frame before the press, as a hand's would: buttons light up
      // under the pointer before they take a press.
      const InputScriptStep where = steps.back();
      wait(1);
      InputScriptStep down = where;
      down.kind = right ? Kind::rightPress : Kind::press;
      steps.push_back(down);
      wait(1);
      InputScriptStep up = where;
      up.kind = right ? Kind::rightRelease : Kind::release;
      steps.push_back(up);
      wait(1);
    }
  } else if (name == "down") {
    at(Kind::press, error);
  } else if (name == "up") {
    at(Kind::release, error);
  } else if (name == "key" || name == "text" || name == "until" || name == "note") {
    const std::string_view tail = rest(line, name);
    if (tail.empty())
      return InputScriptError::missingArgument;
    InputScriptStep step;
    step.kind = name == "key"     ? Kind::key
                : name == "text"  ? Kind::text
                : name == "until" ? Kind::until
                                  : Kind::note;
    step.word = std::string(tail);
    steps.push_back(step);
    // Without this wait a second key step could run in the same frame and overwrite the player's
    // single pending key, leaving the first one down.
    if (step.kind == Kind::key)
      wait(1);
  } else if (name == "quit") {
    if (arguments != 0)
      return InputScriptError::extraArgument;
    InputScriptStep step;
    step.kind = Kind::quit;
    steps.push_back(step);
  } else {
    return InputScriptError::unknownStep;
  }
  return error;
}

struct Player {
  InputScript script;
  size_t next = 0;
  int64_t waiting = 0;
  bool keyUpDue = false;
  std::string keyDown;
};

Player player;

// Runs one step; false when the script must hold for this frame.
bool run(const InputScriptStep& step) {
  switch (step.kind) {
  case Kind::wait:
    if (player.waiting == 0 && step.frames == 0)
      return true;
    // With "wait 3" the first call stores 3 and holds; the next three frames count 2, 1, 0, and
    // the script goes on within the frame that reaches 0. The counter is then 0 again, ready for
    // the next wait.
    if (player.waiting == 0) {
      player.waiting = step.frames;
      return false;
    }
    return --player.waiting == 0;
  case Kind::move:
    inputInjectMouseMotion(step.x, step.y);
    return true;
  case Kind::press:
  case Kind::rightPress:
    // The pointer is moved first so that a "down" or "up" line works without a "move" before it.
    inputInjectMouseMotion(step.x, step.y);
    inputInjectMouseButton(step.kind == Kind::press ? inputLeftButton : inputRightButton, true,
                           step.x, step.y);
    return true;
  case Kind::release:
  case Kind::rightRelease:
    inputInjectMouseMotion(step.x, step.y);
    inputInjectMouseButton(step.kind == Kind::release ? inputLeftButton : inputRightButton, false,
                           step.x, step.y);
    return true;
  case Kind::key:
    // Down now, up when the frame after it starts (the wait that follows a key step).
    if (!inputInjectKey(step.word.c_str(), true))
      std::fprintf(stderr, "input script: unknown key \"%s\"\n", step.word.c_str());
    else {
      player.keyUpDue = true;
      player.keyDown = step.word;
    }
    return true;
  case Kind::text:
    inputInjectText(step.word.c_str());
    return true;
  case Kind::until:
    // A false answer leaves the step current, so the condition is asked again each frame, with no
    // limit on how long that lasts.
    return inputScriptCondition != nullptr && inputScriptCondition(step.word.c_str());
  case Kind::note:
    std::fprintf(stderr, "input script: %s\n", step.word.c_str());
    std::fflush(stderr);
    return true;
  case Kind::quit:
    inputPostMessage(msgQuit, 0, 0);
    return true;
  }
  return true;
}

} // namespace

InputScript parseInputScript(std::string_view text) {
  InputScript script;
  int32_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; then the whole rest is consumed, since end + 1 would wrap
    // to 0 and the loop would never finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    InputScriptError error = InputScriptError::none;
    if (line.size() > inputScriptMaximumLine)
      error = InputScriptError::lineTooLong;
    else
      error = parseLine(line, script.steps);
    // Checked after each line, so one click can overshoot the limit by a few steps before
    // everything is dropped.
    if (error == InputScriptError::none && script.steps.size() > inputScriptMaximumSteps)
      error = InputScriptError::tooManySteps;
    if (error != InputScriptError::none) {
      script.steps.clear();
      script.error = error;
      script.errorLine = lineNumber;
      return script;
    }
  }
  return script;
}

void inputScriptStart(const InputScript& script) {
  player = Player();
  player.script = script;
}

void inputScriptFrame() {
  // The release comes before any step, so a script sees the key up by the time its next line runs.
  // The wait after a key step keeps inputScriptPlaying true until this frame, even when the key is
  // the last line.
  if (player.keyUpDue) {
    inputInjectKey(player.keyDown.c_str(), false);
    player.keyUpDue = false;
  }
  while (player.next < player.script.steps.size()) {
    if (!run(player.script.steps[player.next]))
      return;
    ++player.next;
  }
}

bool inputScriptPlaying() { return player.next < player.script.steps.size(); }
