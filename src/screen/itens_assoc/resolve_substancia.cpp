/*
 * Resolves a typed associated item against the component register on the caller's query. The typed
 * text is put in the normal description form and cut to 40 characters. That name is looked up as a
 * synonym, whose code leads to a component description; without a synonym the name itself is used.
 * The resulting description is then sought across the whole register, and the query is left
 * closed.
 */
#include "src/screen/itens_assoc/resolve_substancia.h"

#include "src/data/descricao.h"
#include "src/data/texto_sql.h"
#include "src/dataset/query.h"
#include "src/platform/message_box.h"

namespace {

// Cuts applied: 40 characters for the item name and for a synonym's code, 50 for a description
// read from the register.
constexpr int kLimiteNome = 40;
constexpr int kLimiteCodigoSinonimo = 40;
constexpr int kLimiteDescricao = 50;

// An answer without rows reads every field as empty, which must not pass for an empty value found.
bool achou(const ds::Query &consulta, QStringView campo, const QString &valor) {
  return !consulta.atEnd() && consulta.fieldByName(campo).asString() == valor;
}

// A synonym leads to the description of the component it names.
QString descricaoDoSinonimo(ds::Query &consulta, const QString &nome, const QString &digitada) {
  consulta.setSql(QStringLiteral("Select Apelido, Codigo from SINONIMO where Apelido = ") + literalSql(nome));
  consulta.open();
  // Without a matching synonym, the normalised name is the description to look up.
  if (!achou(consulta, u"Apelido", nome)) return nome;

  const QString codigo = consulta.fieldByName(u"Codigo").asString().left(kLimiteCodigoSinonimo);
  consulta.setSql(QStringLiteral("Select Codigo, Componente from Componen where Codigo = ") + literalSql(codigo));
  consulta.open();
  if (achou(consulta, u"Codigo", codigo)) return consulta.fieldByName(u"Componente").asString().left(kLimiteDescricao);
  // When the register has no component with the synonym's code, the user is told. The code itself
  // is returned, so the next lookup searches for it as a description.
  showMessage(QStringLiteral("Erro nos dados. Não encontrei o Código ") + codigo +
              QStringLiteral(" de SINONIMOS (apelido: ") + FormataDescricao(digitada) +
              QStringLiteral(") no Cadastro de DM.Componentes."));
  return codigo;
}

}  // namespace

QString nomeDoItem(const QString &digitada) { return FormataDescricao(digitada).left(kLimiteNome); }

SubstanciaResolvida resolveSubstancia(ds::Query &SQLQuery1, const QString &digitada) {
  SubstanciaResolvida resolvida;
  resolvida.descricao = descricaoDoSinonimo(SQLQuery1, nomeDoItem(digitada), digitada);
  SQLQuery1.close();
  // The whole register, not only packaging items.
  SQLQuery1.setSql(QStringLiteral("Select Codigo, Componente, Unid from Componen where Componente = ") +
                   literalSql(resolvida.descricao));
  SQLQuery1.open();
  resolvida.encontrada = achou(SQLQuery1, u"Componente", resolvida.descricao);
  if (resolvida.encontrada) {
    resolvida.codigo = SQLQuery1.fieldByName(u"Codigo").asString();
    resolvida.unidade = SQLQuery1.fieldByName(u"Unid").asString();
  }
  SQLQuery1.close();
  return resolvida;
}
