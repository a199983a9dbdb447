#pragma once
// The panes of the purchase and repair screens: the inventory port of each tab (shared by
// both screens' inventory panes), the offer ports of the purchase screen and the Ready Area
// port of the repair screen, and the rows placed over them.

#include <cstdint>

namespace LogInvScreen {
void createVornInvBlock();
void createVhclInvBlock();
void createPilotInvBlock();
void createCompInvBlock();
void setUpVornInv(int32_t resetScroll, int32_t drawTab);
void setUpPilotInv(int32_t resetScroll, int32_t drawTab);
void setUpCompInv(int32_t resetScroll, int32_t drawTab);
void setUpVhclInv(int32_t resetScroll, int32_t drawTab);
// The tab's picture under the inventory pane (the current tab when negative).
void drawBlankInvInfoBlock(int32_t tab);

// Offer pane (nothing unless the purchase screen is current).
void setUpVornPurchase();
void setUpVehiclePurchase();
void setUpPilotPurchase();
void setUpCompPurchase();
void createPurVehiclePane(int32_t rebuildOnlyPilots);
void reIndexComponents();
// A hired pilot's row leaves the pilot offer port; the rows below close up.
void removePilot(int32_t row);

// The Ready Area port of the repair screen, built from scratch.
void createVehiclePane();
} // namespace LogInvScreen
