#pragma once
// The sample unit types' damage-diagram numbers (their "IconNumber"): the unit bar's icons
// are "mi%02i" (walking machines) and "vi%i" (other units), the data view's "vornrep%02i"
// (walking machines) and "vr%i" (ground vehicles; number 0 uses "vr129").

#include <cstdint>

enum class DiagramKind { walker, vehicle, infantry };

struct SampleDiagram {
  int32_t typeId;
  int32_t number;
  DiagramKind kind;
};

inline constexpr SampleDiagram sampleDiagrams[] = {
    {100, 1, DiagramKind::walker},    {101, 2, DiagramKind::walker},
    {110, 10, DiagramKind::vehicle},  {111, 11, DiagramKind::vehicle},
    {112, 12, DiagramKind::vehicle},  {113, 13, DiagramKind::vehicle},
    {114, 0, DiagramKind::vehicle},   {115, 15, DiagramKind::vehicle},
    {120, 20, DiagramKind::infantry},
};

// -1 for a type without a diagram.
inline int32_t sampleIconNumber(int32_t typeId) {
  for (const SampleDiagram& diagram : sampleDiagrams)
    if (diagram.typeId == typeId)
      return diagram.number;
  return -1;
}
