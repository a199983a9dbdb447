#pragma once
// Writing the Ovt texts of the campaign files (profiles, packet 0, the purchase text) into the
// temporary folder. The first line the writer refuses or the disk does not take marks the
// text failed; the caller asks once at the end and gives the file up, so a half-written text
// is never packed.

#include <cstdint>
#include <string>

#include "core/VarEzaFile.h"

class CampaignTextWriter {
public:
  // Creates `path` (the temporary folder is made first). 0 or the file's code.
  int32_t create(const std::string& path);
  // Closes the text: 0, or the code of the first failed line (the file is then removed).
  int32_t finish();
  // Gives the text up and removes it. Harmless when closed.
  void abandon();
  ~CampaignTextWriter() { abandon(); }

  void block(const char* name);
  void block(const char* stem, int32_t index); // stem + index, e.g. "Warrior3"
  void comment(const char* text);
  void writeLong(const char* key, int32_t value);
  void writeULong(const char* key, uint32_t value);
  void writeFloat(const char* key, float value);
  void writeBool(const char* key, bool value);
  void writeChar(const char* key, int8_t value);
  void writeUChar(const char* key, uint8_t value);
  // Quotes and line breaks cannot be stored in an Ovt string: they are written as "'" and " ".
  void writeString(const char* key, const char* value);
  void writeUCharArray(const char* key, const uint8_t* values, int32_t count);

  bool failed() const { return failure != 0; }

private:
  void check(int32_t written);

  VarEzaFile file;
  std::string path;
  int32_t failure = 0;
  bool open = false;
};

// The byte a float is cut to when a profile stores it as a char.
int8_t cutToChar(float value);
