// Whole widget images against goldens in tests/frontend/golden (the GUI goldens' text format):
// the chat input's wrapped lines and caret beside its team button, and an edit field's text
// and caret.

#include <gtest/gtest.h>

#include <string>

#include "FrontendFixture.h"
#include "frontend/lChatInput.h"
#include "frontend/lEvents.h"
#include "frontend/lPort.h"
#include "frontend/lTextObject.h"
#include "gui/GuiInput.h"
#include "gui/GuiTestSupport.h"
#include "support/GoldenText.h"

namespace {

class KitGolden : public fronttest::FrontendFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(1); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
    useSampleFonts();
    writeArt("lsbdw05.tga", fronttest::tgaFilled(12, 26, 1));
    writeArt("lsbdw06.tga", fronttest::tgaFilled(12, 26, 2));
    writeArt("lsbdw07.tga", fronttest::tgaFilled(12, 26, 3));
  }

  static std::string image(lObject* widget) {
    lPort* port = widget->lport();
    return guitest::render(port->bits(), port->width(), port->height(), port->width());
  }
};

TEST_F(KitGolden, ChatInputWrapsBesideItsTeamButton) {
  auto* chat = make<lChatInput>(0, 0, 64, 34, screenWindow);
  guiSetText(chat);
  for (char c : std::string("go west now"))
    fronttest::typeChar(chat, uint8_t(c));
  chat->draw();
  // The caret is drawn in the back colour while lit: show it blinked off.
  advance(lCaretBlinkMs + 1);
  chat->display();
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "chat_input_wrap", image(chat)));
}

TEST_F(KitGolden, EditFieldShowsItsTextAndCaret) {
  auto* field = make<lTextObject>(0, 0, 40, 10, screenWindow);
  field->setFont(whiteFont);
  field->setBackColor(0);
  field->initBuffer(8, lTextPrintable);
  field->setStringBuffer("Ab1");
  field->display();
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "edit_field_caret", image(field)));
}

} // namespace
