/*
 * Compares a rendered scene pixel by pixel with a stored TGA picture, or rewrites that picture
 * when the environment asks for it, and saves the frame for inspection where the two differ.
 */
#include "GoldenFrame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using terrain_test::Scene;
namespace fs = std::filesystem;

::testing::AssertionResult matchesGoldenFrame(const Scene& scene, const std::string& name) {
  const fs::path path =
      fs::path(IRONVALE_TEST_SOURCE_DIR) / "tests" / "render" / "golden" / (name + ".tga");
  const char* update = std::getenv("IRONVALE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    scene.tga(path);
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  // An 18-byte header and 256 three-byte palette entries, 786 bytes, precede the pixels; only the
  // pixels are compared.
  constexpr size_t pixelsAt = 18 + 256 * 3;
  // A missing file reads as 0 bytes and fails here; equal sizes keep the loop's index in range.
  if (file.size() != pixelsAt + scene.pixels.size())
    return ::testing::AssertionFailure() << "golden " << name << " missing or of another size";
  for (size_t i = 0; i < scene.pixels.size(); ++i)
    if (file[pixelsAt + i] != scene.pixels[i]) {
      scene.tga(fs::path(::testing::TempDir()) / (name + ".actual.tga"));
      return ::testing::AssertionFailure()
             << "frame " << name << " differs first at " << i % Scene::width << ","
             << i / Scene::width << " (" << int(scene.pixels[i]) << ", golden "
             << int(file[pixelsAt + i]) << "); the frame is in " << ::testing::TempDir();
    }
  return ::testing::AssertionSuccess();
}
