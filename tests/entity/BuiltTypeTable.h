#pragma once
// The real entity type table, built once for the whole test program with a
// loader that hands out a distinct handle for every file name, so tests can
// tell which picture a record holds without any game data.
#include "entity/EntityTypeTable.h"

#include <string>

// Builds the table on first use.
void useBuiltTypeTable();
// The handle the test loader gave this path, 0 when it was never asked for.
ImageHandle testImageHandle(const std::string& path);
