/*
 * Reads the first image's size or decodes it into a temporary picture, then copies the part that
 * fits the pane.
 */
#include "draw/KitGif.h"

#include <algorithm>
#include <cstring>

#include "draw/KitClip.h"
#include "platform/GifDecoder.h"

uint32_t VFX_GIF_resolution(const uint8_t* gif, size_t length) {
  int32_t width = 0, height = 0;
  // A 320 x 200 image gives 320 * 65536 + 200 = 20971720.
  if (gifFirstImageSize(gif, length, width, height) != 0)
    return 0;
  return static_cast<uint32_t>(width) << 16 | static_cast<uint32_t>(height);
}

int32_t VFX_GIF_draw(const _pane* pane, const uint8_t* gif, size_t length) {
  KitClip clip;
  if (int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  GifPicture picture;
  if (int32_t status = gifDecodeFirstImage(gif, length, picture); status != 0)
    return status;
  // Tested after decoding, so bad data is reported even for an empty clip.
  if (clip.empty())
    return 0;
  // The picture starts at the clip's corner, so only its right and bottom can be cut.
  const int32_t columns = std::min(picture.width, clip.width());
  const int32_t rows = std::min(picture.height, clip.height());
  for (int32_t y = 0; y < rows; ++y)
    std::memcpy(clip.at(clip.left, clip.top + y),
                &picture.pixels[static_cast<size_t>(y) * picture.width],
                static_cast<size_t>(columns));
  return 0;
}
