/*
 * Supplies source text one line at a time, from files or from texts held in memory. A provider's
 * open turns a path into a reader, or null on failure, and the reader then keeps its own place in
 * that one file. The current provider is shared state: swapping it changes where later opens look,
 * while readers already open go on as before.
 */
#include "qel/QelSource.h"

#include <algorithm>
#include <cstring>

#include "core/File.h"

namespace {

class FileSourceReader : public QelSourceReader {
public:
  explicit FileSourceReader(std::unique_ptr<File> file) : file_(std::move(file)) {}
  int32_t readLine(char* buffer, int32_t maximum) override {
    if (maximum <= 0) {
      if (maximum == 0)
        buffer[0] = '\0';
      return 0;
    }
    // The count from readLineEx is one higher than the byte count promised here, so one is taken
    // off; zero or a negative result becomes 0, the end of the file.
    int32_t result = file_->readLineEx(buffer, maximum);
    return result > 0 ? result - 1 : 0;
  }

private:
  std::unique_ptr<File> file_;
};

class MemorySourceReader : public QelSourceReader {
public:
  explicit MemorySourceReader(const std::string& text) : text_(text) {}
  int32_t readLine(char* buffer, int32_t maximum) override {
    if (maximum < 0)
      return 0;
    size_t left = text_.size() - position_;
    size_t take = std::min(left, static_cast<size_t>(maximum));
    const char* start = text_.data() + position_;
    // The line feed counts as part of the line: from "ab\ncd" the first call takes 3 bytes, the
    // next 2, and the one after returns 0.
    if (const void* feed = std::memchr(start, '\n', take))
      take = static_cast<size_t>(static_cast<const char*>(feed) - start) + 1;
    std::memcpy(buffer, start, take);
    buffer[take] = '\0';
    position_ += take;
    return static_cast<int32_t>(take);
  }

private:
  const std::string& text_; // the folder outlives the compilation that reads it
  size_t position_ = 0;
};

QelFileSources fileSources;
QelSourceProvider* currentProvider = &fileSources;

} // namespace

std::unique_ptr<QelSourceReader> QelFileSources::open(const char* path) {
  if (path == nullptr)
    return nullptr;
  std::unique_ptr<File> file(new File);
  if (file->open(path, fileModeRead) != 0)
    return nullptr;
  return std::make_unique<FileSourceReader>(std::move(file));
}

std::string QelMemorySources::key(std::string_view name) {
  std::string result(name);
  for (char& c : result) {
    if (c == '\\')
      c = '/';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

void QelMemorySources::add(std::string_view name, std::string_view text) {
  files_[key(name)] = std::string(text);
}

std::unique_ptr<QelSourceReader> QelMemorySources::open(const char* path) {
  if (path == nullptr)
    return nullptr;
  auto found = files_.find(key(path));
  if (found == files_.end())
    return nullptr;
  return std::make_unique<MemorySourceReader>(found->second);
}

QelSourceProvider* setQelSourceProvider(QelSourceProvider* provider) {
  QelSourceProvider* previous = currentProvider;
  currentProvider = provider != nullptr ? provider : &fileSources;
  return previous;
}

QelSourceProvider* qelSourceProvider() { return currentProvider; }

bool isSafeIncludeName(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[0] == '/' || name[0] == '\\')
    return false;
  // A drive ("c:") names a place outside the script folders.
  if (std::strchr(name, ':') != nullptr)
    return false;
  const char* component = name;
  // Checks each component as its separator or the final zero is reached. In "a/../b" the second
  // slash closes a component of exactly two dots, so the name is refused; "a..b" passes.
  for (const char* p = name;; ++p) {
    if (*p == '/' || *p == '\\' || *p == '\0') {
      if (p - component == 2 && component[0] == '.' && component[1] == '.')
        return false;
      if (*p == '\0')
        break;
      component = p + 1;
    }
  }
  return true;
}
