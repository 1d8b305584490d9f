#pragma once

class QWidget;

class TDM;

// Computes the sale price of every packaging item again and stores each one
// with the rules of every stored item, from the first to the last, showing
// how far it got over `janela`. The user may stop it between two items;
// an item whose price is too large to store keeps its price, and one the
// database refuses ends it there, open for correction.
// Each item is stored at once, so that an interruption keeps what was
// computed; the list is re-read once at the end, the cursor back on the item
// where the loop stopped.
void RecalculaTodosOsPrecos(TDM &dm, QWidget *janela);
