/*
 * Measures the parts first, then copies them into one exact-size block that the object owns until
 * destroy() or the next init().
 */
#include "core/FullPathFileName.h"

#include <cstring>

#include "core/File.h"
#include "core/Heaps.h"

int32_t FullPathFileName::init(const char* folder, const char* name, const char* extension) {
  // Frees the old path before the parts are read, so none of them may point into it.
  destroy();
  const char* parts[3] = {folder, name, extension};
  size_t sizes[3] = {};
  size_t total = 1;
  for (int i = 0; i < 3; ++i) {
    sizes[i] = parts[i] != nullptr ? std::strlen(parts[i]) : 0;
    total += sizes[i];
  }
  path = static_cast<char*>(systemMalloc(total));
  if (path == nullptr) {
    return fileNoNameMemory;
  }
  char* at = path;
  for (int i = 0; i < 3; ++i) {
    if (sizes[i] != 0) {
      std::memcpy(at, parts[i], sizes[i]);
      at += sizes[i];
    }
  }
  *at = '\0';
  return 0;
}

void FullPathFileName::destroy() {
  systemFree(path);
  path = nullptr;
}
