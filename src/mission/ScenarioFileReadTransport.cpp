// The scenario file's optional transport blocks: "Trains" (train cars joined into trains),
// "Zozazudid Carriers" (infantry riding in vehicles) and "BusBlock" (pilots riding in vehicles).
// Only the numbers are checked here; whether a car is a train car and a carrier can carry is the
// start's check on the made objects.

#include "core/VarEzaFile.h"
#include "mission/ScenarioFileRead.h"

namespace scenario_file {

namespace {

bool isPart(const ScenarioFile& out, int32_t number) {
  return number >= 1 && static_cast<size_t>(number) <= out.parts.size();
}

// Every train, carrier or bus holds a part of its own at least: more than there are parts is
// a hostile count, refused before anything is read for it.
bool countFits(Reader& in, const ScenarioFile& out, int32_t count, const char* text) {
  if (count >= 0 && static_cast<size_t>(count) <= out.parts.size())
    return true;
  return in.refuseNumber(count, text);
}

bool readTrain(Reader& in, int32_t number, const ScenarioFile& out, ScenarioTrain& train) {
  int32_t cars = 0;
  if (!in.block(numbered("Train%d", number), " Could not find train block") ||
      !in.signedLong("NumCars", cars, " Could not find number of cars in train block"))
    return false;
  if (cars <= 0)
    return in.refuse(static_cast<uint32_t>(cars), " Need at least one car in train...");
  if (!countFits(in, out, cars, " Too Many Cars in train block"))
    return false;
  for (int32_t c = 0; c < cars; ++c) {
    int32_t part = 0;
    if (!in.signedLong(numbered("Car%d", c).c_str(), part, " Could not find a car in train block"))
      return false;
    if (!isPart(out, part))
      return in.refuse(static_cast<uint32_t>(part), "Illegal part number for train car");
    train.cars.push_back(part);
  }
  return true;
}

bool readCarrier(Reader& in, int32_t number, const ScenarioFile& out, ScenarioCarrier& carrier) {
  if (!in.block(numbered("ECarrier%d", number), " Could not find carrier block") ||
      !in.signedLong("Carrier", carrier.carrier, " Could not read carrier in carrier block"))
    return false;
  if (!isPart(out, carrier.carrier))
    return in.refuse(static_cast<uint32_t>(carrier.carrier),
                     "Illegal part number for zozazudid carrier");
  for (int32_t e = 0; e < maxCarrierZozazudids; ++e) {
    int32_t part = 0;
    if (in.file.readIdLong(numbered("Zozazudid%d", e).c_str(), part) != 0)
      break;
    if (!isPart(out, part))
      return in.refuseNumber(part, "Illegal part number for zozazudid");
    carrier.zozazudids.push_back(part);
  }
  return true;
}

bool readBus(Reader& in, int32_t number, const ScenarioFile& out, ScenarioBus& bus) {
  if (!in.block(numbered("Bus%d", number), " Could not find bus block") ||
      !in.signedLong("Bus", bus.bus, " Could not read carrier in carrier block"))
    return false;
  if (!isPart(out, bus.bus))
    return in.refuse(static_cast<uint32_t>(bus.bus), "Illegal part number for zozazudid carrier");
  // The start seats no more than the vehicle's capacity; every passenger named is checked.
  for (int32_t p = 0; p < maxBusPassengers; ++p) {
    int32_t warrior = 0;
    if (in.file.readIdLong(numbered("Passenger%d", p).c_str(), warrior) != 0)
      break;
    if (warrior < 1 || static_cast<size_t>(warrior) > out.warriors.size())
      return in.refuse(static_cast<uint32_t>(warrior), "Illegal passenger");
    bus.passengers.push_back(warrior);
  }
  return true;
}

} // namespace

bool readTrains(Reader& in, ScenarioFile& out) {
  if (!in.optionalBlock("Trains"))
    return true;
  out.hasTrains = true;
  int32_t count = 0;
  if (!in.signedLong("NumTrains", count, " Could not find number of trains") ||
      !countFits(in, out, count, " Too Many Trains in Scenario File"))
    return false;
  out.trains.resize(static_cast<size_t>(count));
  for (int32_t t = 0; t < count; ++t)
    if (!readTrain(in, t, out, out.trains[static_cast<size_t>(t)]))
      return false;
  return true;
}

bool readCarriers(Reader& in, ScenarioFile& out) {
  if (!in.optionalBlock("Zozazudid Carriers"))
    return true;
  int32_t count = 0;
  if (!in.signedLong("Carriers", count, " Could not find number of carriers") ||
      !countFits(in, out, count, " Too Many Carriers in Scenario File"))
    return false;
  out.carriers.resize(static_cast<size_t>(count));
  for (int32_t c = 0; c < count; ++c)
    if (!readCarrier(in, c, out, out.carriers[static_cast<size_t>(c)]))
      return false;
  return true;
}

bool readBuses(Reader& in, ScenarioFile& out) {
  if (!in.optionalBlock("BusBlock"))
    return true;
  int32_t count = 0;
  if (!in.signedLong("Buses", count, " Could not find number of buses") ||
      !countFits(in, out, count, " Too Many Buses in Scenario File"))
    return false;
  out.buses.resize(static_cast<size_t>(count));
  for (int32_t b = 0; b < count; ++b)
    if (!readBus(in, b, out, out.buses[static_cast<size_t>(b)]))
      return false;
  return true;
}

} // namespace scenario_file
