#pragma once
// The screens' side of multiplayer logistics: chat lines into the logistics chat window (with
// the briefing screen's unread signal) and the sounds logistics asks for.

void installMultiplayerLogisticsHooks();
