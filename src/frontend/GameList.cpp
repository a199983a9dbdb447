/*
 * Keeps a list of network sessions from which the player picks one. A timer event runs refresh,
 * which rebuilds sessionIds from frontEndNet, finds the selected id again and redraws. The draw
 * step looks every id up afresh and notes in lineSessions which entry each printed line shows; a
 * left click reads that map back to turn a line into a session. The parent hears of selection
 * changes through aEventTextFocus events. Ids of sessions seen empty sit in a global array, so
 * every list skips them.
 */
#include "frontend/GameList.h"

#include <algorithm>
#include <cstdio>

#include "frontend/FrontEndNet.h"
#include "gui/aEvent.h"

uint32_t deletedSessions[forgottenSessionCapacity] = {};
int32_t nextDeletedSession = 0;

namespace {

constexpr int32_t selectedColour = 31;
constexpr int32_t otherColour = 12;
constexpr int32_t selectionBand = 20;
constexpr int32_t secondColumn = 115;
// The scroll tab's strip at the right is not part of any line.
constexpr int32_t rightMargin = 13;

void tellParent(aObject* list, int32_t code, int32_t value) {
  if (list->parent() == nullptr)
    return;
  aEvent event;
  event.eventType = aEventTextFocus;
  event.data1 = code;
  event.data2 = value;
  aDeliverEvent(list->parent(), &event);
}

} // namespace

bool sessionForgotten(uint32_t id) {
  return std::find(deletedSessions, deletedSessions + nextDeletedSession, id) !=
         deletedSessions + nextDeletedSession;
}

void forgetSession(uint32_t id) {
  if (sessionForgotten(id))
    return;
  // A full memory drops its oldest session: it may be listed again should it have players.
  if (nextDeletedSession >= forgottenSessionCapacity) {
    // With all 50 places taken, entries 1 to 49 move down to 0 to 48 and the count becomes 49, so
    // the new id lands in place 49.
    std::copy(deletedSessions + 1, deletedSessions + forgottenSessionCapacity, deletedSessions);
    nextDeletedSession = forgottenSessionCapacity - 1;
  }
  deletedSessions[nextDeletedSession++] = id;
}

int32_t GameList::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* text) {
  numSessions = -1;
  selectedIndex = -1;
  selectedId = 0;
  printedLines = 0;
  if (int32_t status = lScrollTextObject::init(x, y, width, height, text); status != 0)
    return status;
  tabStop = secondColumn;
  setHighlight(0, -1, selectionBand);
  return 0;
}

void GameList::draw() {
  lineCount = 0;
  textLength = 0;
  if (textBuffer != nullptr)
    textBuffer[0] = '\0';
  // No line is highlighted until the selected session is printed; if the network no longer finds
  // it, the band stays off.
  highlightLines[0] = -1;
  printedLines = 0;
  if (frontEndNet != nullptr && frontEndNet->gameExists()) {
    for (int32_t i = 0; i < numSessions; ++i) {
      FrontEndNet::SessionSummary session;
      if (!frontEndNet->findSession(sessionIds[i], session))
        continue;
      char line[128];
      if (session.players >= session.maxPlayers)
        std::snprintf(line, sizeof line, "%s\tFULL", session.name.c_str());
      else
        std::snprintf(line, sizeof line, "%s\t%d", session.name.c_str(),
                      session.maxPlayers - session.players);
      const bool selected = i == selectedIndex;
      if (selected)
        setHighlight(0, printedLines, selectionBand);
      lineSessions[printedLines++] = i;
      Print(line, selected ? selectedColour : otherColour);
    }
  }
  lScrollTextObject::draw();
}

void GameList::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  if (event->eventType == aEventLeftDown) {
    const int32_t x = event->x - globalX();
    const int32_t line = (event->y - globalY() + scrollOffset) / lineHeight();
    if (x < 1 || x > width() - rightMargin || event->y < globalY() || line >= printedLines)
      return;
    selectedIndex = lineSessions[line];
    selectedId = sessionIds[selectedIndex];
    draw();
    tellParent(this, listSelectionChanged, selectedIndex);
  } else if (event->eventType == aEventTimer) {
    refresh();
  }
}

void GameList::refresh() {
  numSessions = 0;
  if (frontEndNet != nullptr)
    for (const FrontEndNet::SessionSummary& session : frontEndNet->listSessions()) {
      if (sessionForgotten(session.id))
        continue;
      if (session.players <= 0) {
        forgetSession(session.id);
        continue;
      }
      // Beyond the list's room sessions are not shown.
      if (numSessions < gameListCapacity)
        sessionIds[numSessions++] = session.id;
    }
  // Indexes shift as sessions come and go, so the selection is followed by its id and only the
  // index is updated.
  if (selectedIndex >= 0) {
    const auto found = std::find(sessionIds, sessionIds + numSessions, selectedId);
    if (found != sessionIds + numSessions) {
      selectedIndex = int32_t(found - sessionIds);
    } else {
      clearSelection();
      tellParent(this, listSelectionLost, -1);
    }
  }
  draw();
}

bool GameList::getSelectedGame(uint32_t& id) {
  FrontEndNet::SessionSummary session;
  if (selectedIndex < 0 || selectedIndex >= numSessions || frontEndNet == nullptr ||
      !frontEndNet->findSession(selectedId, session)) {
    // The selection is cleared before refresh, so refresh sends no listSelectionLost; the caller
    // learns of the loss from the false result.
    clearSelection();
    refresh();
    return false;
  }
  id = selectedId;
  return true;
}

void GameList::clearSelection() {
  selectedIndex = -1;
  selectedId = 0;
}
