#pragma once
// The canonical text of a logistics controller's state: one line per record, in list order,
// with no addresses, so two runs on the same data print the same text.

#include <cstdio>

class Logistics;

void dumpLogistics(const Logistics& log, std::FILE* out);
