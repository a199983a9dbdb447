// The input script reader: what each step becomes, and the lines it refuses with their line
// and code instead of guessing.

#include <gtest/gtest.h>

#include <string>

#include "platform/Input.h"
#include "platform/InputScript.h"

namespace {

using Kind = InputScriptStep::Kind;

// One line may become several steps. A click is move, wait, press, wait, release, wait, so that
// frames pass between the parts; down and up give a single step without a wait.
TEST(InputScript, StepsBecomeInjectedEventsAndWaits) {
  // The text also mixes a CRLF ending, an empty line, trailing blanks and a last line without a
  // newline, none of which may add a step.
  const InputScript script =
      parseInputScript("# a comment\r\n\nclick 320 270\nkey Left Ctrl\ntext hello there \n"
                       "until screen 10\nwait 4\nrclick 1 2\ndown 5 6\nup 7 8\nnote done\nquit");
  ASSERT_EQ(script.error, InputScriptError::none);
  const Kind kinds[] = {
      Kind::move,    Kind::wait,       Kind::press, Kind::wait,         Kind::release, Kind::wait,
      Kind::key,     Kind::wait,       Kind::text,  Kind::until,        Kind::wait,    Kind::move,
      Kind::wait,    Kind::rightPress, Kind::wait,  Kind::rightRelease, Kind::wait,    Kind::press,
      Kind::release, Kind::note,       Kind::quit};
  ASSERT_EQ(script.steps.size(), std::size(kinds));
  for (size_t i = 0; i < std::size(kinds); ++i)
    EXPECT_EQ(script.steps[i].kind, kinds[i]) << i;
  EXPECT_EQ(script.steps[0].x, 320);
  EXPECT_EQ(script.steps[0].y, 270);
  // The press repeats the position of the move before it.
  EXPECT_EQ(script.steps[2].x, 320);
  EXPECT_EQ(script.steps[6].word, "Left Ctrl");
  // The blank at the end of the line is dropped, the one between the words kept.
  EXPECT_EQ(script.steps[8].word, "hello there");
  EXPECT_EQ(script.steps[9].word, "screen 10");
  EXPECT_EQ(script.steps[10].frames, 4);
}

// A refused script keeps no steps, not even from good lines before the bad one: "wait 1" is lost
// when "jump 3" fails. Empty lines count towards the line number. The last case gives its length
// explicitly because a zero byte would otherwise end the string early.
TEST(InputScript, BadLinesAreRefusedWithTheirLineAndCode) {
  struct Case {
    std::string text;
    InputScriptError error;
    int32_t line;
  } cases[] = {
      {"wait 1\njump 3", InputScriptError::unknownStep, 2},
      {"click 10", InputScriptError::missingArgument, 1},
      {"click 10 20 30", InputScriptError::extraArgument, 1},
      {"click -1 20", InputScriptError::badNumber, 1},
      {"click 10 2x", InputScriptError::badNumber, 1},
      {"move 99999999999999999999 1", InputScriptError::badNumber, 1},
      {"wait", InputScriptError::missingArgument, 1},
      {"wait 1 2", InputScriptError::extraArgument, 1},
      {"wait 10000001", InputScriptError::badNumber, 1},
      {"\n\nkey   ", InputScriptError::missingArgument, 3},
      {"until", InputScriptError::missingArgument, 1},
      {"quit now", InputScriptError::extraArgument, 1},
      {"note " + std::string(600, 'x'), InputScriptError::lineTooLong, 1},
      {std::string("wait 1\n\0\n", 9), InputScriptError::unknownStep, 2},
  };
  for (const Case& c : cases) {
    const InputScript script = parseInputScript(c.text);
    EXPECT_EQ(script.error, c.error) << c.text;
    EXPECT_EQ(script.errorLine, c.line) << c.text;
    EXPECT_TRUE(script.steps.empty()) << c.text;
  }
}

// A file-level flag, because the condition hook is a plain function pointer and cannot carry state
// of its own.
bool screenShown = false;
bool condition(const char* text) { return screenShown && std::string(text) == "screen 3"; }

TEST(InputScript, ThePlayerHoldsForWaitsAndConditions) {
  inputReset();
  // The hook is global, so the old one is put back at the end for later tests.
  bool (*saved)(const char*) = inputScriptCondition;
  inputScriptCondition = condition;
  // Frames 1 to 3 hold at the condition, frame 4 passes it and starts the wait, frame 5 is still
  // waiting and frame 6 quits.
  inputScriptStart(parseInputScript("until screen 3\nwait 2\nquit"));
  InputMessage message;
  for (int frame = 0; frame < 3; ++frame) {
    inputScriptFrame();
    EXPECT_FALSE(inputNextMessage(&message));
  }
  screenShown = true;
  inputScriptFrame(); // the condition holds; the wait starts
  inputScriptFrame();
  EXPECT_FALSE(inputNextMessage(&message));
  EXPECT_TRUE(inputScriptPlaying());
  inputScriptFrame(); // two frames waited: quit
  ASSERT_TRUE(inputNextMessage(&message));
  EXPECT_EQ(message.message, msgQuit);
  // Quit was the last step, so the player has nothing left to run.
  EXPECT_FALSE(inputScriptPlaying());
  inputScriptCondition = saved;
  inputReset();
}

} // namespace
