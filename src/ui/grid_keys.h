#pragma once

class QKeyEvent;

namespace ui {

class DataGrid;

// Enter in a grid edited in place moves on to the next cell (the next row's
// first cell after the last one), posting the cell being edited on the way.
// True when the key was used; windows call it from previewKey().
bool enterMovesToNextCell(DataGrid* grid, QKeyEvent* event);

}  // namespace ui
