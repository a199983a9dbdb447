/*
 * Fixes the part of a campaign file's component list that does not depend on what is in stock.
 * CampaignWriter::components() walks the table from the top, so a row's position becomes its block
 * number. It then asks isCampaignComponent() which stocked entries already have a block there and
 * writes the remaining ones behind the table.
 */
#pragma once
// The 38 components every campaign file lists in its "Components" blocks, in the order of
// the blocks (block indexes 0 to 37), with the line that names each one in the file.

#include <cstdint>

struct CampaignComponent {
  uint8_t masterId;
  const char* comment;
};

// Must equal the number of rows: with fewer rows, the array would end in zero-filled entries with
// masterId 0 and a null comment, and the writer would make blocks of them.
inline constexpr int32_t campaignComponentCount = 38;

inline constexpr CampaignComponent campaignComponents[campaignComponentCount] = {
    {144, "// medium pulse laser (Qy)"},
    {153, "// medium pulse laser (Kesh)"},
    {123, "// short-range missile 2 (Qy)"},
    {133, "// short-range missile 2 (Kesh)"},
    {143, "// medium laser (Qy)"},
    {125, "// guided short-range missile 2 (Qy)"},
    {135, "// guided short-range missile 2 (Kesh)"},
    {147, "// flamer (Qy)"},
    {155, "// flamer (Kesh)"},
    {102, "// heavy autocannon (Qy)"},
    {112, "// heavy rapid autocannon (Kesh)"},
    {142, "// large pulse laser (Qy)"},
    {152, "// medium extended-range laser (Kesh)"},
    {151, "// large pulse laser (Kesh)"},
    {140, "// large laser (Qy)"},
    {101, "// medium autocannon (Qy)"},
    {111, "// medium rapid autocannon (Kesh)"},
    {145, "// particle beam cannon (Qy)"},
    {120, "// long-range missile 5 (Qy)"},
    {130, "// long-range missile 5 (Kesh)"},
    {100, "// light autocannon (Qy)"},
    {103, "// light rapid autocannon (Qy)"},
    {110, "// light rapid autocannon (Kesh)"},
    {141, "// large extended-range laser (Qy)"},
    {150, "// large extended-range laser (Kesh)"},
    {146, "// extended-range particle beam cannon (Qy)"},
    {104, "// rail rifle (Qy)"},
    {113, "// rail rifle (Kesh)"},
    {154, "// extended-range particle beam cannon (Kesh)"},
    {13, "// basic sensor (Qy)"},
    {16, "// basic sensor (Kesh)"},
    {14, "// intermediate sensor (Qy)"},
    {15, "// advanced sensor (Qy)"},
    {17, "// advanced sensor (Kesh)"},
    {37, "// active probe (Qy)"},
    {38, "// electronic countermeasures (Qy)"},
    {42, "// electronic countermeasures suite (Kesh)"},
    {43, "// active probe (Kesh)"},
};

// Looks only at the table, not at stock: 144 is true even with none in store, 0 is false.
inline bool isCampaignComponent(uint8_t masterId) {
  for (const CampaignComponent& c : campaignComponents)
    if (c.masterId == masterId)
      return true;
  return false;
}
