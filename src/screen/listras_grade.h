#pragma once

#include "src/data_aware/db_grid.h"

// The rows of the table view and of the associated items: even record numbers
// tinted, odd ones in the grid's own colours, whichever row is selected.
void pintaLinhasPares(const TDBGrid &grade, TDBGrid::CellLook &look);
