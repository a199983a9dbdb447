#pragma once
// The base of every widget a logistics record owns (inventory rows, purchase rows, repair
// blocks, briefing boxes): an lObject on the logistics heap that the record holds as its
// LogWidget and deletes with itself.

#include "campaign/LogWidget.h"
#include "frontend/lObject.h"

class LogRow : public lObject, public LogWidget {
public:
  void destroy() override { lObject::destroy(); }
};
