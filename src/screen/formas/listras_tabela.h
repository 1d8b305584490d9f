#pragma once

#include "src/data_aware/db_grid.h"

// The table view's rows: even record numbers tinted, odd ones in the grid's
// own colours, whichever row is selected.
void GradeComponentesDrawColumnCell(const TDBGrid &grade, TDBGrid::CellLook &look);
