#pragma once
// Joins a folder, a base name and an extension into the path of a data file. No separator is
// added: folders are spelled ending with a backslash ("data\art\").

#include <cstdint>

class FullPathFileName {
public:
  FullPathFileName() = default;
  ~FullPathFileName() { destroy(); }
  FullPathFileName(const FullPathFileName&) = delete;
  FullPathFileName& operator=(const FullPathFileName&) = delete;

  // Frees any earlier path and stores folder + name + extension (a null part counts as
  // empty). 0, or 0xBADF000D when there is no memory for it (the path is then null).
  int32_t init(const char* folder, const char* name, const char* extension = nullptr);
  void destroy();

  operator const char*() const { return path; }

  // The built path, on the system heap (the standard heap before it exists); null before init.
  char* path = nullptr;
};
