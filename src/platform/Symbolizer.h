#pragma once
// Names the code at an address: its function and its source file and line, from the
// symbol tables and the debug information of the module that holds it. Works for another
// process as well, from a copy of that process's mapping list, so a separate reporter can
// name the frames of a program that crashed. Missing symbols only leave the texts empty.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SymbolInfo {
  std::string symbol;         // "name() +0x1C"; empty when the address has no symbol
  std::string location;       // "file(line)"; empty without line information
  uint64_t functionStart = 0; // entry of the function found, 0 when none
};

class Symbolizer {
public:
  // maps: the address-space list (kernel "maps" format) of the process the addresses come
  // from. sameProcess allows the dynamic loader's tables of this process as a last resort.
  Symbolizer(std::string_view maps, bool sameProcess);
  ~Symbolizer();
  Symbolizer(const Symbolizer&) = delete;
  Symbolizer& operator=(const Symbolizer&) = delete;

  // A symbolizer for this process's own addresses.
  static std::unique_ptr<Symbolizer> forThisProcess();

  // callerFrame: the address is a return address, so the call before it is named.
  SymbolInfo lookup(uint64_t address, bool callerFrame) const;

  // True when at least one module of the mapping list could be opened.
  bool ready() const;

private:
  struct State;
  std::unique_ptr<State> state;
};

// The text of this process's mapping list; empty when it cannot be read.
std::string readOwnMaps();
