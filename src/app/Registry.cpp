/*
 * Writes the version and language texts to a small settings file; the string table must already be
 * loaded. The form without a folder looks one up and drops the result.
 */
#include "app/Registry.h"

#include "app/Strings.h"
#include "core/VarEzaFile.h"
#include "platform/UserFolders.h"

int32_t WriteRegistryVersionNumber(const std::string& folder) {
  char version[99];
  char language[99];
  cLoadString(versionNumberString, version, sizeof version);
  cLoadString(languageNameString, language, sizeof language);

  std::string path = folder + "/" + registryFileName;
  VarEzaFile file;
  int32_t result = file.createAtomic(path.c_str());
  if (result != 0)
    return result;
  file.writeBlock(registryKeyName);
  file.writeIdString("Version", version);
  file.writeIdString("Language", language);
  // Cleared so that the test after close cannot pick up an older error.
  File::lastError = 0;
  file.close();
  return static_cast<int32_t>(
      File::lastError == static_cast<uint32_t>(fileCommitFailed) ? fileCommitFailed : 0);
}

void WriteRegistryVersionNumber() {
  std::string folder = userFolder(UserFolder::Config);
  if (!folder.empty())
    WriteRegistryVersionNumber(folder);
}
