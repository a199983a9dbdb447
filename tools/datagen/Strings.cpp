// The string table: every text the program loads by number, as "number<TAB>text" lines
// with "\n" for a line break.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "LogisticsData.h"
#include "platform/StringTable.h"

namespace {

struct TableEntry {
  int number;
  const char* text;
};

const TableEntry entries[] = {
    // Pilot ranks, green to elite.
    {112, "Green"},
    {113, "Regular"},
    {114, "Veteran"},
    {115, "Elite"},
    // The tactical map panel: payload range headings, objective states and kinds, the data
    // view's name line, weight classes and ranks, the palette's and strike buttons' names,
    // the help line, the map view's caption and the payload list's texts.
    {80, "Medium"},
    {85, "Short"},
    {109, "Long"},
    {120, "Incomplete"},
    {121, "Success"},
    {122, "Failure"},
    {123, "Invalid Status"},
    {124, "Invisible"},
    {125, "Primary"},
    {126, "Secondary"},
    {127, "Other"},
    {128, "Invalid"},
    {129, "%s %s 'Vorn %iT"},
    {130, "Light"},
    {131, "Medium"},
    {132, "Heavy"},
    {133, "Assault"},
    {134, "Green"},
    {135, "Regular"},
    {136, "Veteran"},
    {137, "Elite"},
    {138, "Attack-From Position [C]"},
    {139, "Attack-Short Range [S]"},
    {140, "Attack-Medium Range [M]"},
    {141, "Attack-Long Range [L]"},
    {142, "Guard/Escort [G]"},
    {143, "Use Jumpjets [J]"},
    {144, "Move Full Speed [SPACE]"},
    {145, "Zoom"},
    {146, "Zoom Disabled"},
    {147, "Small Strike"},
    {148, "Large Strike"},
    {149, "Sensor Probe"},
    {151, "Command Palette"},
    {152, "Calling %s"},
    {188, "Map Controls"},
    {894, "Sensors & Ammo"},
    {896, "    [%i rounds]"},
    // The command interface's tags: the camera drone, a unit's state after its name, the
    // breakable ground's kinds (bridge, forest edge, the three wall strengths).
    {150, "Camera Drone"},
    {153, "%s\n Capturable"},
    {154, "%s\n Shutdown"},
    {156, "%s No Pilot"},
    {157, "%s No Crew"},
    {158, "Bridge"},
    {159, "Forest"},
    {160, "Heavy Wall"},
    {161, "Medium Wall"},
    {162, "Light Wall"},
    // Buildings' names: the default, then the sample depot, watch tower, stockade, barracks (the
    // numbers between belong to the session screen's texts).
    {163, "Building"},
    {170, "Supply Depot"},
    {197, "Watch Tower"},
    {198, "Stockade"},
    {199, "Barracks"},
    // Whose side the best pilot of a multiplayer mission fought on.
    {182, "Friendly"},
    {183, "Enemy"},
    // The sample tree buildings' names: the wooded bunker and the repair bay.
    {191, "Wooded Bunker"},
    {192, "Repair Bay"},
    // The sample train cars' names: the engine, the freight car and the tanker.
    {193, "Engine"},
    {194, "Freight Car"},
    {195, "Tanker"},
    {640, "1"},
    {641, "0"},
    {642, "RC2 P18"},
    {643, "%s Release  Version: %s.%s Build %s"},
    {853, "Ironvale requires at least 48 Mb of Swapspace to run.\nYour Swapspace is only %d Mb\n"
          "See Install Guide for information on how to fix."},
    // The results screen: a pilot's state, the bonus and secondary headings, the points unit,
    // the empty salvage list.
    {854, "Dead"},
    {855, "Injured"},
    {856, "Active"},
    {864, "Bonus Objectives"},
    {865, "No Salvage Recovered"},
    {866, "Secondary Objectives"},
    {867, "RP"},
    {880, "Your connection to the game was unsuccesful.  Click OK to return to the game lobby."},
    // The bonus objective's name, with the tons left under the mission's limit.
    {886, "Drop-Weight %d Tons Under Maximum"},
    {900, "English"},
    // The logistics classes of units: weight, armour, internal structure, jump range.
    {79, "Light"},
    {81, "Heavy"},
    {82, "Assault"},
    {86, "Very Short"},
    {100, "Very Lgt"},
    {101, "Moderate"},
    {102, "Very Hvy"},
    {108, "N/A"},
    // The logistics dialogs: the purchase dialog's labels and the refit question.
    {72, "Unit Cost"},
    {73, "Quantity Desired"},
    {74, "RP Remaining"},
    {75, "RP"},
    {84, "The following components could not be replaced:"},
    {98, "Do you wish to remove these damaged components?"},
    // The automatic save names and the first free save name; the empty-file label.
    {890, "After_Op%i_Mis%i"},
    {891, "Before_Op%i_Mis%i"},
    {892, "savegame%03i"},
    {897, "<empty>"},
    // A player left a multiplayer game; the machine that took over as server adds the second.
    {898, "%s left the game."},
    {899, "  I have become the server."},
};

} // namespace

void writeStringTable(const std::string& folder) {
  std::string text = "# Ironvale string table: number<TAB>text; \\n is a line break.\n";
  for (const TableEntry& entry : entries)
    text += std::to_string(entry.number) + "\t" + StringTable::escape(entry.text) + "\n";
  for (const DescriptionEntry& entry : logisticsNamedDescriptions())
    text += std::to_string(descriptionNameString + entry.index) + "\t" +
            StringTable::escape(entry.name.c_str()) + "\n";
  for (const auto& table :
       {logisticsScreenStrings(), logisticsRowStrings(), logisticsPurchaseStrings(),
        logisticsRepairStrings(), frontEndScreenStrings(), frontEndMenuStrings(), fileListStrings(),
        connectScreenStrings(), briefingStrings(), deployStrings(), sessionStrings()})
    for (const auto& [number, entry] : table)
      text += std::to_string(number) + "\t" + StringTable::escape(entry.c_str()) + "\n";
  makeFolder(folder + "/data");
  writeWholeFile(folder + "/data/strings.txt", std::vector<uint8_t>(text.begin(), text.end()));
}
