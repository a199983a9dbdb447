// Arbitrary bytes as the text of the message box and as the refit question's list (notices
// name players and files of other machines). The box must stay within the screen however the
// text wraps, and drawing it must stay inside its port. The fonts and the box's art are the
// sample data's (IRONVALE_SAMPLE_DATA); without them nothing is tried.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/AppFonts.h"
#include "campaign/LogisticsHeap.h"
#include "frontend/RefitDialog.h"
#include "frontend/ReusableDialog.h"
#include "gui/GuiGlobals.h"

namespace {

struct Boxes {
  ReusableDialog* box = nullptr;
  RefitDialog* refit = nullptr;
};

Boxes makeBoxes() {
  Boxes boxes;
  const char* sample = std::getenv("IRONVALE_SAMPLE_DATA");
  if (sample == nullptr)
    return boxes;
  const std::string fonts = std::string(sample) + "/data/fonts/";
  const std::string art = std::string(sample) + "/data/art/";
  if (fonts.size() >= guiPathSize || art.size() >= guiPathSize ||
      !std::filesystem::is_directory(fonts) || !std::filesystem::exists(art + "dbox_top.tga"))
    return boxes;
  std::strcpy(fontPath, fonts.c_str());
  std::strcpy(artPath, art.c_str());
  loadFonts();
  if (!createLogisticsHeap(1u << 24))
    return boxes;
  boxes.box = new ReusableDialog;
  boxes.refit = new RefitDialog;
  if (boxes.box == nullptr || boxes.box->init() != 0 || boxes.refit == nullptr ||
      boxes.refit->init() != 0)
    return Boxes{};
  return boxes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Boxes boxes = makeBoxes();
  if (boxes.box == nullptr)
    return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (ReusableDialog* box : {boxes.box, static_cast<ReusableDialog*>(boxes.refit)}) {
    box->setText(text.c_str());
    if (box->height() > 480 || box->middlePieces() < 0)
      std::abort();
    box->setTwoButton(size % 2 == 1);
    box->draw();
  }
  return 0;
}
