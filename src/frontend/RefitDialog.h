#pragma once
// The refit question: the message box listing the components a refit could not replace, one
// a line under a heading, with the question whether to remove them.

#include <cstdint>

#include "frontend/ReusableDialog.h"

// String-table texts of the heading and the question.
inline constexpr int32_t refitHeadingText = 84;
inline constexpr int32_t refitQuestionText = 98;

class RefitDialog : public ReusableDialog {
public:
  RefitDialog() = default;
  ~RefitDialog() override;

  int32_t init() override;
  // A comma-separated list of component names.
  void setText(const char* list) override;
  // Paints the box once until the list changes; the buttons draw every time.
  void draw() override;

  int32_t itemCount() const { return items; }

private:
  int32_t items = 0;
  bool drawn = false;
};
