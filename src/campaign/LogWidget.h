#pragma once
// What the logistics state holds of the screens: each record's blocks and rows (its inventory
// row, repair block, briefing box, purchase row) are widgets of the screens layer above, which
// makes them through logisticsScreenHooks. The state keeps them as this small base and deletes
// them with their record.

class LogWidget {
public:
  virtual ~LogWidget() = default;
  // Takes the widget off its screen and frees what it holds; the record then deletes it.
  virtual void destroy() {}
};
