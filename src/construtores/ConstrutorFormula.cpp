/*
 * Builds a formula and its components and writes them in one transaction through grava. The
 * setters chain and only record choices. grava numbers a new code or inserts the given one, writes
 * the header fields, and applies the initial components at the start date. Each adjustment is then
 * applied at a date moved on by its day count, and the formula is saved after each set. Refusals
 * gathered along the way are checked after each step and raised as errors.
 */
#include "ConstrutorFormula.h"

#include "FormulaDados.h"
#include "ProdutoConsultas.h"
#include "Registro.h"
#include "TransacaoSeNecessaria.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

void aplica(Database& db, int filial, const QString& codigo, const MudancaComponente& m, double taxa)
{
    // A change to an existing position with quantity 0 deletes that component. Anything else is
    // written, and ordComp 0 marks a new one.
    if (m.ordComp > 0 && m.quantidade == 0)
        excluiComponente(db, filial, codigo, m.ordComp, taxa);
    else
        gravaComponente(db, filial, codigo, m.ordComp, m.produto, m.quantidade, taxa);
}

QString numeraNova(Store& store, int filial, QDate dia)
{
    const QString nomeFilial =
        store.db().prepare(u"SELECT NOME FROM Filial WHERE Filial = ?"_s).bindList({filial}).scalar().toString();
    const std::optional<QString> codigo = novaFormula(store, filial, nomeFilial, dia);
    // When novaFormula yields no code, the result is empty.
    return codigo.value_or(QString());
}

}  // namespace

NovaFormula::NovaFormula(const QString& codigo, int filial) : codigo_(codigo), filial_(filial) {}

NovaFormula& NovaFormula::observacaoDoProduto()
{
    observacaoDoProduto_ = true;
    return *this;
}

NovaFormula& NovaFormula::campo(const QString& nome, const QVariant& valor)
{
    campos_.insert(nome, valor);
    return *this;
}

NovaFormula& NovaFormula::componente(qint64 produto, double quantidade)
{
    componentes_.push_back({0, produto, quantidade});
    return *this;
}

NovaFormula& NovaFormula::ajuste(const std::vector<MudancaComponente>& mudancas, int dias)
{
    ajustes_.emplace_back(mudancas, dias);
    return *this;
}

NovaFormula& NovaFormula::em(QDate dia)
{
    dia_ = dia;
    return *this;
}

NovaFormula& NovaFormula::taxa(double dolar)
{
    taxa_ = dolar;
    return *this;
}

QString NovaFormula::grava(Store& store) const
{
    Database& db = store.db();
    RecusasComoErro recusas;
    TransacaoSeNecessaria tx(db);
    // A rate given through taxa() wins. Otherwise the stored dollar rate is used, or 0 when there
    // is none.
    const double taxa = taxa_ ? *taxa_ : taxaDolar(db).value_or(0);
    QString codigo = codigo_;
    if (codigo.isEmpty())
        codigo = numeraNova(store, filial_, dia_);
    else
        insereFormula(db, filial_, codigo, dia_);
    recusas.confere(u"Formula "_s + codigo);
    QVariantMap cabecalho = campos_;
    if (observacaoDoProduto_)
        cabecalho.insert(u"Observacao"_s,
                         observacoesProduto(db, filial_, campos_.value(u"Cod_Reduz"_s).toLongLong()).join(u"\n"_s));
    alteraRegistro(store, u"Formula"_s, {filial_, codigo}, cabecalho);
    const auto salva = [&](const std::vector<MudancaComponente>& mudancas, QDate dia) {
        for (const MudancaComponente& m : mudancas) {
            aplica(db, filial_, codigo, m, taxa);
            recusas.confere(u"Formula "_s + codigo);
        }
        gravaFormula(db, filial_, codigo, taxa, dia);
    };
    QDate dia = dia_;
    salva(componentes_, dia);
    // Day counts add up: from 1 March, ajuste(..., 5) then ajuste(..., 3) write on 6 and 9 March.
    for (const auto& [mudancas, dias] : ajustes_) {
        dia = dia.addDays(dias);
        salva(mudancas, dia);
    }
    // This line is reached only when no step has thrown.
    tx.commit();
    return codigo;
}

}  // namespace pcp
