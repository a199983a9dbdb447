#pragma once
// A fresh folder per test under the test temporary folder (ctest runs tests in parallel
// processes, so names are made unique by mkdtemp), removed with its content afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class AppTestFolder {
public:
  AppTestFolder() {
    std::string pattern = ::testing::TempDir() + "ironvale-app-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr)
      path = pattern;
  }
  ~AppTestFolder() {
    std::error_code ignored;
    if (!path.empty())
      std::filesystem::remove_all(path, ignored);
  }
  AppTestFolder(const AppTestFolder&) = delete;
  AppTestFolder& operator=(const AppTestFolder&) = delete;

  // Writes `text` to the file `name` of the folder and returns its path.
  std::string write(const std::string& name, const std::string& text) const {
    std::string file = path + "/" + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  std::string path;
};
