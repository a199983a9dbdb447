#pragma once
// Points the art folder at a sample data copy while it lives: the unit bar's icons read their
// damage diagrams and pictures from there as soon as the force joins.

#include <cstring>
#include <filesystem>
#include <string>

#include "gui/GuiGlobals.h"

class SampleArtPath {
public:
  explicit SampleArtPath(const std::filesystem::path& folder) : saved(artPath) {
    const std::string art = (folder / "data" / "art").string() + "/";
    std::strncpy(artPath, art.c_str(), sizeof artPath - 1);
  }
  ~SampleArtPath() { std::strncpy(artPath, saved.c_str(), sizeof artPath - 1); }
  SampleArtPath(const SampleArtPath&) = delete;
  SampleArtPath& operator=(const SampleArtPath&) = delete;

private:
  std::string saved;
};
