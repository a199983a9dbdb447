#include "campaign/SaveFolder.h"

#include <cctype>
#include <string_view>

#include "app/SystemConfig.h"
#include "core/File.h"
#include "core/VarEzaFile.h"
#include "platform/FolderListing.h"
#include "platform/PathResolver.h"
#include "platform/SystemFile.h"

namespace {

// "tpak" + digits + ".ovt", the profile texts of a file being assembled.
bool isProfileTemporary(std::string_view name) {
  if (name.size() <= 8 || !hasExtensionIgnoringCase(name, ".ovt"))
    return false;
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != "tpak"[i])
      return false;
  for (size_t i = 4; i < name.size() - 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

// A campaign text (packet 0 being assembled) names its purchase file in block "General";
// the hand-over's profiles and scenario files do not.
bool isCampaignText(const std::string& path) {
  VarEzaFile text;
  if (text.open(path.c_str()) != 0 || text.seekBlock("General") != 0)
    return false;
  char purchase[16];
  return text.readIdString("PurchaseFile", purchase, sizeof purchase) == 0;
}

int32_t removeFile(const std::string& folder, const std::string& name) {
  return SystemFile::remove((folder + name).c_str()) == 0 ? 1 : 0;
}

} // namespace

std::vector<std::string> listSaveFolder(const char* extension) {
  const std::string_view ext = extension != nullptr ? extension : "";
  std::vector<std::string> names = listFilesWithExtension(resolvePath(savePath), ext);
  for (std::string& name : names)
    name.resize(name.size() - ext.size());
  return names;
}

int32_t removeSaveLeftovers() {
  int32_t removed = 0;
  // Without the settings there is no folder to clear (an empty path would name the root).
  if (savePath.empty() || saveTempPath.empty())
    return 0;
  const std::string temp = resolvePath(saveTempPath) + "/";
  for (const std::string& name : listFilesWithExtension(temp, "")) {
    if (hasExtensionIgnoringCase(name, ".partial") || isProfileTemporary(name) ||
        (hasExtensionIgnoringCase(name, ".ovt") && isCampaignText(temp + name)))
      removed += removeFile(temp, name);
  }
  const std::string saves = resolvePath(savePath) + "/";
  for (const std::string& name : listFilesWithExtension(saves, "")) {
    if (hasExtensionIgnoringCase(name, ".partial") || hasExtensionIgnoringCase(name, ".pur"))
      removed += removeFile(saves, name);
  }
  return removed;
}
