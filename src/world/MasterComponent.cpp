/*
 * Loads the component table from comma-separated text and answers lookups in it by id. The loader
 * cuts the file into lines, takes four special ids from the header, then hands each following line
 * to the row with the same index, which splits it into columns and interprets the later ones by
 * its form. Table, row count and special ids are globals replaced together by each load, so
 * pointers to rows do not survive a reload. Range scaling changes the loaded rows in place.
 */
#include "world/MasterComponent.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <vector>

#include "core/Failure.h"
#include "core/File.h"
#include "core/Heaps.h"

const char* const ComponentFormString[componentFormCount] = {
    "Simple",         "Cockpit", "Sensors",      "Actuator",        "Engine",
    "HeatSink",       "Weapon",  "EnergyWeapon", "BallisticWeapon", "MissileWeapon",
    "Ammo",           "JumpJet", "Case",         "LifeSupport",     "Gyroscope",
    "PowerAmplifier", "ECM",     "Probe",        "Jammer",          "Bulk"};

MasterComponent* MasterComponentList = nullptr;
int32_t NumMasterComponents = 0;
int32_t MasterArmActuatorID = -1;
int32_t MasterLegActuatorID = -1;
int32_t MasterKeshAntiMissileSystemID = -1;
int32_t MasterAurelPactAntiMissileSystemID = -1;

// Only the array forms are replaced, so the table has to be made with new[] and released with
// delete[] to stay on one heap.
void* MasterComponent::operator new[](size_t size) { return systemMalloc(size); }

void MasterComponent::operator delete[](void* block) { systemFree(block); }

namespace {

// The columns of one line. Every comma separates, so an empty column is a column of its own
// (it reads as 0) and never shifts the columns behind it.
class Columns {
public:
  // "7,,3" gives three columns, the second empty. Splitting stops after maxColumns, and text
  // behind the last one is dropped. The views point into the caller's line, which must outlive
  // this object.
  explicit Columns(std::string_view line) {
    size_t start = 0;
    while (count < maxColumns) {
      const size_t comma = line.find(',', start);
      columns[count++] =
          line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
      if (comma == std::string_view::npos)
        break;
      start = comma + 1;
    }
  }

  // Column n counted from 1; empty past the end.
  std::string_view text(int32_t n) const {
    return n >= 1 && n <= count ? columns[n - 1] : std::string_view();
  }
  // The decimal value at the start of the column, saturated to 32 bits; 0 when none.
  int32_t whole(int32_t n) const {
    // The column is a view without a terminating zero, so it is copied into a zeroed buffer before
    // the C parser sees it.
    char buffer[40] = {};
    copy(n, buffer, sizeof buffer);
    const long long value = std::strtoll(buffer, nullptr, 10);
    if (value > INT32_MAX)
      return INT32_MAX;
    return value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
  }
  // Keeps the low eight bits and does not saturate: 300 becomes 44 and -1 becomes 255.
  uint8_t byte(int32_t n) const { return static_cast<uint8_t>(whole(n) & 0xFF); }
  float real(int32_t n) const {
    char buffer[64] = {};
    copy(n, buffer, sizeof buffer);
    return std::strtof(buffer, nullptr);
  }
  // The match is exact: case and surrounding spaces count.
  bool is(int32_t n, std::string_view word) const { return text(n) == word; }
  void copy(int32_t n, char* buffer, size_t size) const {
    const std::string_view column = text(n);
    // One byte is held back for the terminator, so the 31-byte name field takes at most 30
    // characters and longer text is cut.
    const size_t length = column.size() < size - 1 ? column.size() : size - 1;
    std::memcpy(buffer, column.data(), length);
    buffer[length] = 0;
  }

private:
  static constexpr int32_t maxColumns = 40;
  std::string_view columns[maxColumns];
  int32_t count = 0;
};

// Reads the file's lines, ended by CR, CR-LF or LF.
class LineReader {
public:
  LineReader(const char* text, size_t size) : data(text), length(size) {}

  // False at the end of the file. A line longer than the limit is returned whole with
  // `tooLong` set: it is one bad line, and its rest is not a line of its own.
  bool next(std::string_view& line, bool& tooLong) {
    if (at >= length)
      return false;
    size_t end = at;
    while (end < length && data[end] != '\r' && data[end] != '\n')
      ++end;
    line = std::string_view(data + at, end - at);
    tooLong = line.size() > static_cast<size_t>(componentLineLimit);
    at = end;
    // CR-LF is consumed as a single ending; otherwise its LF would appear as an extra empty line
    // and push every later row off its index. Blank lines do count as lines.
    if (at < length && data[at] == '\r') {
      ++at;
      if (at < length && data[at] == '\n')
        ++at;
    } else if (at < length) {
      ++at;
    }
    return true;
  }

private:
  const char* data;
  size_t length;
  size_t at = 0;
};

// The two words map to the ends of the byte range, "No" to 255 and "Yes" to 0; other text is read
// as a number, so an empty column also gives 0.
uint8_t mountingValue(const Columns& columns, int32_t n) {
  if (columns.is(n, "No"))
    return 255;
  if (columns.is(n, "Yes"))
    return 0;
  return columns.byte(n);
}

// Reads columns 24 to 36, which the three specific weapon forms share. An ammunition word that is
// not recognised leaves ammoType at 0, and "1" counts only for ballistic weapons.
void readWeapon(MasterComponent& row, const Columns& columns, float rangeMultiplier) {
  row.special2 = columns.real(24);
  row.special3 = columns.real(25);
  row.special1 = std::trunc(columns.real(26));
  row.ammoMasterID = columns.whole(27);
  row.ammoType = 0;
  if (row.form == BallisticWeaponForm && columns.is(28, "1"))
    row.ammoType = 4;
  else if (columns.is(28, "SRM"))
    row.ammoType = 1;
  else if (columns.is(28, "LRM"))
    row.ammoType = 2;
  else if (columns.is(28, "ST"))
    row.ammoType = 3;
  // Columns 29 to 32 hold the four ranges, scaled here once as the row is read.
  for (int32_t i = 0; i < 4; ++i)
    row.range[i] = columns.real(29 + i) * rangeMultiplier;
  row.sortValue = static_cast<int16_t>(columns.whole(33));
  row.value34 = columns.byte(34);
  row.value35 = columns.byte(35);
  row.streak = columns.byte(36);
}

} // namespace

void MasterComponent::clear() { *this = MasterComponent(); }

int32_t MasterComponent::initEXCEL(const char* line, uint8_t row, float rangeMultiplier,
                                   float sensorRange) {
  // Starting from defaults keeps values of an earlier fill out of fields that this row's form does
  // not set.
  clear();
  const Columns columns{std::string_view(line)};
  masterID = columns.whole(1);
  columns.copy(2, name, sizeof name);
  // Tested before the id check, so a placeholder row may carry any id and still counts as success.
  if (std::strcmp(name, "undefined") == 0) {
    masterID = -1;
    return 0;
  }
  // The rest of the system finds a component at the index of its id.
  if (masterID != row) {
    clear();
    return componentWrongId;
  }
  columns.copy(3, abbreviation, sizeof abbreviation);
  // -1 marks "no match yet", because 0 is itself a valid form. On failure the form goes back to 0
  // but masterID stays, so the row still counts as defined.
  form = -1;
  for (int32_t f = 0; f < componentFormCount; ++f)
    if (columns.is(4, ComponentFormString[f]))
      form = f;
  if (form < 0) {
    form = 0;
    return componentUnknownForm;
  }
  criticalSpaces = columns.byte(5);
  hitPoints = columns.byte(6);
  tonnage = columns.real(7);
  cost = columns.whole(8);
  // Columns 9 to 16, one for each mounting entry.
  for (int32_t i = 0; i < 8; ++i)
    mounting[i] = mountingValue(columns, 9 + i);
  flags = 0;
  if (columns.is(17, "Yes"))
    flags |= componentFlag1;
  if (columns.is(18, "Yes"))
    flags |= componentFlag0;
  if (columns.is(19, "Both"))
    faction = 3;
  else if (columns.is(19, "Kesh"))
    faction = 1;
  else if (columns.is(19, "Qy"))
    faction = 2;
  // "Yes" sets both faction bits. Otherwise exactly one is set, chosen by the low bit of faction:
  // 1 gives Kesh, 2 gives Qy.
  if (columns.is(20, "Yes"))
    flags |= componentFactionKesh | componentFactionQy;
  else
    flags |= (faction & 1) != 0 ? componentFactionKesh : componentFactionQy;
  value21 = columns.whole(21);
  value22 = columns.byte(22);
  combatValue = columns.real(23);
  switch (form) {
  case SensorsForm:
    special1 = columns.real(24) * sensorRange;
    break;
  case EngineForm:
  case HeatSinkForm:
    // Narrowed to 16 bits before being stored in the 32-bit field, unlike ammunition and jump
    // jets: 70000 would become 4464.
    specialWhole = static_cast<int16_t>(columns.whole(24));
    break;
  case WeaponForm:
    // The common columns read so far are kept and the row stays defined, but no weapon columns are
    // read.
    return componentPlainWeapon;
  case EnergyWeaponForm:
  case BallisticWeaponForm:
  case MissileWeaponForm:
    readWeapon(*this, columns, rangeMultiplier);
    // Each shot carries its damage in a byte.
    if (!(special2 >= 0.0f && special2 <= 255.0f)) {
      // The negated range test above also catches NaN, which fails both comparisons. Clearing
      // makes the whole row undefined, so lookups answer null for it.
      clear();
      return componentBadDamage;
    }
    break;
  case AmmoForm:
    specialWhole = columns.whole(24);
    special2 = columns.real(25);
    break;
  case JumpJetForm:
    specialWhole = columns.whole(24);
    break;
  case ECMForm:
    special2 = columns.real(24);
    special1 = columns.real(25);
    break;
  case ProbeForm:
  case JammerForm:
    special1 = columns.real(24);
    break;
  default:
    break;
  }
  return 0;
}

// Goes by id alone and does not look at the form, so a component that is no weapon also yields 1.
int32_t MasterComponent::isOffensiveWeapon() const {
  return masterID != MasterKeshAntiMissileSystemID && masterID != MasterAurelPactAntiMissileSystemID
             ? 1
             : 0;
}

// The fraction is dropped after scaling, so 90 times 0.75 gives 67, and repeated calls build on
// the rounded value.
void MasterComponent::multiplyWeaponRanges(float factor) {
  for (float& r : range) {
    const float scaled = factor * r;
    // Stored as a 16-bit whole number; values beyond it saturate.
    const float clamped = scaled > 32767.0f ? 32767.0f : (scaled < -32768.0f ? -32768.0f : scaled);
    // NaN is the one value unequal to itself; it becomes 0 because converting it to an integer is
    // undefined.
    r = static_cast<float>(static_cast<int16_t>(clamped == clamped ? clamped : 0.0f));
  }
}

namespace {

// When the pattern does not match, out is left alone, so a special id keeps the -1 set before
// loading.
bool headerValue(std::string_view line, const char* pattern, int32_t& out) {
  char buffer[componentLineLimit + 1] = {};
  const size_t length = line.size() < componentLineLimit ? line.size() : componentLineLimit;
  std::memcpy(buffer, line.data(), length);
  int value = 0;
  if (std::sscanf(buffer, pattern, &value) != 1)
    return false;
  out = value;
  return true;
}

} // namespace

void freeMasterComponentList() {
  delete[] MasterComponentList;
  MasterComponentList = nullptr;
  NumMasterComponents = 0;
}

int32_t initMasterComponentListEXCEL(const char* fileName, int32_t rows, float rangeMultiplier,
                                     float sensorRange) {
  // Old rows and ids go before the file is opened, so a failed load does not leave the previous
  // table in use.
  freeMasterComponentList();
  MasterArmActuatorID = MasterLegActuatorID = -1;
  MasterKeshAntiMissileSystemID = MasterAurelPactAntiMissileSystemID = -1;
  // Ids are bytes: no more rows than a byte can name.
  if (rows < 0)
    rows = 0;
  if (rows > masterComponentRows)
    rows = masterComponentRows;
  // At least one element is allocated, but the count stays at the clamped rows. Each row starts
  // undefined, so lookups give null for rows that a failed load never reaches.
  MasterComponentList = new MasterComponent[static_cast<size_t>(rows > 0 ? rows : 1)];
  NumMasterComponents = rows;

  std::vector<char> text;
  {
    File file;
    const int32_t result = file.open(fileName, fileModeRead, 50);
    if (result != 0)
      return result;
    const int32_t size = file.fileSize();
    text.resize(size > 0 ? static_cast<size_t>(size) : 0);
    // A short read is treated as an empty file and ends in the header failure below, not in a
    // partly filled table.
    if (size > 0 && file.read(text.data(), size) != size)
      text.resize(0);
  }
  LineReader lines(text.data(), text.size());
  std::string_view line;
  bool tooLong = false;
  static const char* const patterns[4] = {"MasterArmActuatorID = %d", "MasterLegActuatorID = %d",
                                          "MasterKeshAntiMissileSystemID = %d",
                                          "MasterAurelPactAntiMissileSystemID = %d"};
  int32_t* const ids[4] = {&MasterArmActuatorID, &MasterLegActuatorID,
                           &MasterKeshAntiMissileSystemID, &MasterAurelPactAntiMissileSystemID};
  // The header is seven lines: one skipped here, four with ids, and two more skipped before the
  // rows.
  if (!lines.next(line, tooLong)) {
    Fatal(0, "Bad MasterComponent File");
    return -1;
  }
  for (int32_t i = 0; i < 4; ++i) {
    if (!lines.next(line, tooLong)) {
      Fatal(0, "Bad MasterComponent File");
      return -1;
    }
    if (!tooLong)
      headerValue(line, patterns[i], *ids[i]);
  }
  // This result can be ignored: if the line is absent, the next call fails as well.
  lines.next(line, tooLong);
  if (!lines.next(line, tooLong)) {
    Fatal(0, "Bad MasterComponent File");
    return -1;
  }
  for (int32_t i = 0; i < rows; ++i) {
    if (!lines.next(line, tooLong))
      return -1;
    // The row stays undefined but still uses up its index, so later lines keep matching their ids.
    // The skip also guarantees that the copy and its terminator fit the buffer.
    if (tooLong)
      continue;
    char buffer[componentLineLimit + 1];
    std::memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = 0;
    // The code is dropped on purpose of the loop: one bad row does not stop the rest from loading.
    MasterComponentList[i].initEXCEL(buffer, static_cast<uint8_t>(i), rangeMultiplier, sensorRange);
  }
  return 0;
}

const MasterComponent* masterComponent(int32_t id) {
  if (MasterComponentList == nullptr || id < 0 || id >= NumMasterComponents)
    return nullptr;
  const MasterComponent& row = MasterComponentList[id];
  return row.defined() ? &row : nullptr;
}

// Relies on the four weapon forms being consecutive, 6 to 9. The effect accumulates: factor 2
// applied twice quadruples the ranges.
void multiplyMasterWeaponRanges(float factor) {
  for (int32_t i = 0; i < NumMasterComponents; ++i) {
    MasterComponent& row = MasterComponentList[i];
    if (row.form >= WeaponForm && row.form <= MissileWeaponForm)
      row.multiplyWeaponRanges(factor);
  }
}
