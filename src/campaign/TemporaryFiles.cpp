// Removal of the hand-over's temporary texts.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "campaign/MissionLogisticsBridge.h"

namespace {

bool endsWithOvt(const std::string& name) {
  if (name.size() < 4)
    return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".ovt";
}

} // namespace

void destroyAllOVTFiles(const char* prefix) {
  if (prefix == nullptr)
    return;
  // The prefix is a folder (ending in a separator) and the start of the names in it.
  std::string text = prefix;
  std::replace(text.begin(), text.end(), '\\', '/');
  const size_t slash = text.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : text.substr(0, slash + 1);
  const std::string start = slash == std::string::npos ? text : text.substr(slash + 1);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && name.compare(0, start.size(), start) == 0 &&
        endsWithOvt(name))
      std::filesystem::remove(entry.path(), error);
  }
}
