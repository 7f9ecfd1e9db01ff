#pragma once
// Row tools on a dataset, used by the list forms and the detail grids of the entry forms.

#include <QString>

class TDataset;

// Kinds of DatasetAction.
enum NDatasetAction { daAppend = 0, daInsert = 1, daEdit = 2, daDelete = 3 };

// Posts a row being edited or inserted; then, if the dataset is no longer editing: append,
// insert at the cursor, edit the current row or delete it (edit and delete only when the
// dataset holds a row). Errors of the post propagate (the dataset stays in its edit state).
void DatasetAction(int kind, TDataset *dataset);

// Swaps the idx of the current row with its neighbour in the table (direction 0 up, 1 down)
// in one transaction, refreshes the dataset and moves the cursor with the row. Does nothing
// while editing, with fewer than two rows, or when the row already is first (up) or last
// (down). Errors propagate.
void MoveRow(TDataset *dataset, const QString &tableName, int direction);
