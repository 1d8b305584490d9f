#pragma once

class TDM;
class TelaEmbalagens;
class TPainelComponentes;

// Binds the search, the forms picker and the table view to the packaging
// panel's buttons and forms editor, once the data module exists.
void ligaPesquisaFormasETabela(TPainelComponentes &painel, TelaEmbalagens &tela, TDM &dm);
