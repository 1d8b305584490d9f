#pragma once

class QWidget;

namespace ds {
class ClientDataSet;
}

// Computes the sale price of every packaging item again and stores each one
// with the rules of every stored item, from the first to the last, showing
// how far it got over `janela`. The user may stop it between two items;
// an item whose price is too large to store keeps its price.
void RecalculaTodosOsPrecos(ds::ClientDataSet &componentes, QWidget *janela);
