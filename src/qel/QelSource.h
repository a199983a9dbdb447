#pragma once
// Where Qel source text comes from. The scanner reads every source file through the current
// provider: by default core File (disk, then the fast-file archives, names matched without
// regard to letter case); tests and fuzzing install an in-memory folder instead.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class File;

// One open source file.
class QelSourceReader {
public:
  virtual ~QelSourceReader() = default;
  // Reads the next line, up to and including its line feed, at most `maximum` bytes, into
  // `buffer` (room for maximum + 1 bytes; always terminated). Returns the bytes read, 0 at
  // the end of the file.
  virtual int32_t readLine(char* buffer, int32_t maximum) = 0;
};

class QelSourceProvider {
public:
  virtual ~QelSourceProvider() = default;
  // The file named by `path` (spelled as the scripts spell it), or null when it cannot be
  // opened.
  virtual std::unique_ptr<QelSourceReader> open(const char* path) = 0;
};

// Reads through core File, so archive members work like disk files.
class QelFileSources : public QelSourceProvider {
public:
  std::unique_ptr<QelSourceReader> open(const char* path) override;
};

// An in-memory folder of named texts. Names compare with '\' and '/' alike and without regard
// to ASCII letter case, as the path resolver matches disk names.
class QelMemorySources : public QelSourceProvider {
public:
  void add(std::string_view name, std::string_view text);
  void clear() { files_.clear(); }
  std::unique_ptr<QelSourceReader> open(const char* path) override;

private:
  static std::string key(std::string_view name);
  std::map<std::string, std::string> files_;
};

// The provider the scanner uses; null restores the file provider. Returns the previous one.
// The caller keeps ownership of what it installs.
QelSourceProvider* setQelSourceProvider(QelSourceProvider* provider);
QelSourceProvider* qelSourceProvider();

// True when an include name may be opened: a relative name that never leaves its folder (no
// leading '/' or '\', no drive, no ".." component) and is not empty.
bool isSafeIncludeName(const char* name);
