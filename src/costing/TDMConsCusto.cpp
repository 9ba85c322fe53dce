/*
 * Backs the cost query screen. abre reads the dollar rate and the Pcpcfg factors, opens the cursor
 * and loads the name-ordered product list, the code-ordered formula list and the branch's
 * CustoRolado. leFormula reads one formula's components and values each one twice: from LISTA6 and
 * from the roll-up. Products are edited through the Estproma cursor, and a successful save reloads
 * the lists and the roll-up so that both values reflect the new LISTA6.
 */
#include "TDMConsCusto.h"

#include "FormulaDados.h"
#include "Messages.h"
#include "TableRoutines.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TDMConsCusto::TDMConsCusto(std::shared_ptr<Store> store, int filial)
    : DataModule(store), Estproma(store, u"Estproma"_s), filial_(filial)
{
    declare({&Estproma});
}

bool TDMConsCusto::abre()
{
    Database& db = store().db();
    const std::optional<double> dolar = taxaDolar(db);
    // With no rate nothing is opened, and the screen gets false.
    if (!dolar) {
        mostraMensagem(u"Valor do dolar não cadastrado"_s);
        return false;
    }
    valorDolar_ = *dolar;
    Statement st = db.prepare(u"SELECT Fator1, Fator2, Fator3, Fator4, Fator5 FROM Pcpcfg WHERE Filial = ?"_s);
    st.bindInt(1, filial_);
    // The factors stay zero when the branch has no Pcpcfg row.
    fatores_ = {};
    if (st.next())
        for (int i = 0; i < 5; ++i)
            fatores_[size_t(i)] = st.doubleValue(i);
    st.reset();
    openAll();
    leListas();
    return true;
}

void TDMConsCusto::fecha()
{
    closeAll();
    produtos_.clear();
    indiceProduto_.clear();
    formulas_.clear();
    rolado_ = {};
}

void TDMConsCusto::leListas()
{
    Database& db = store().db();
    produtos_.clear();
    indiceProduto_.clear();
    Statement p = db.prepare(u"SELECT Cod_Reduz, NOME1, Nivel2, LISTA6, CustoIntermediario, Formula"
                             " FROM Estproma WHERE Filial = ? ORDER BY "_s + db.textoDobrado(u"NOME1"_s) +
                             u", Cod_Reduz"_s);
    p.bindInt(1, filial_);
    while (p.next()) {
        // The index map points into produtos_ for code lookups such as nomeDoProduto.
        indiceProduto_.insert(p.intValue(0), int(produtos_.size()));
        produtos_.append({p.intValue(0), p.textValue(1), p.textValue(2), p.doubleValue(3), p.doubleValue(4),
                          p.textValue(5)});
    }
    formulas_.clear();
    Statement f = db.prepare(u"SELECT Formula, Cod_Reduz, Senha FROM Formula WHERE Filial = ? ORDER BY Formula"_s);
    f.bindInt(1, filial_);
    while (f.next())
        formulas_.append({f.textValue(0), f.intValue(1), f.intValue(2) != 0});
    // The roll-up runs its own queries on the same database, so it is rebuilt on every reload.
    rolado_ = CustoRolado::calcula(db, filial_);
}

int TDMConsCusto::indiceProduto(qint64 codReduz) const { return indiceProduto_.value(codReduz, -1); }

QString TDMConsCusto::nomeDoProduto(qint64 codReduz) const
{
    const int i = indiceProduto(codReduz);
    return i < 0 ? QString() : produtos_[i].nome1;
}

int TDMConsCusto::formulaComPrefixo(const QString& texto) const
{
    // A linear scan in list order. An empty text matches the first formula.
    for (int i = 0; i < formulas_.size(); ++i)
        if (formulas_[i].formula.startsWith(texto, Qt::CaseInsensitive))
            return i;
    return -1;
}

int TDMConsCusto::formulaMaisProxima(const QString& texto) const
{
    // This depends on formulas_ being in code order. Example: with A10 and B20, the text "b" gives
    // index 1.
    for (int i = 0; i < formulas_.size(); ++i)
        if (formulas_[i].formula.compare(texto, Qt::CaseInsensitive) >= 0)
            return i;
    return -1;
}

FormulaConsCusto TDMConsCusto::leFormula(const QString& codigo, bool avisaZerados) const
{
    FormulaConsCusto f;
    Database& db = store().db();
    Statement cab = db.prepare(u"SELECT f.Formula, f.Cod_Reduz, f.COR, f.Densidade, p.NOME1 FROM Formula f"
                               " LEFT JOIN Estproma p ON p.Filial = f.Filial AND p.Cod_Reduz = f.Cod_Reduz"
                               " WHERE f.Filial = ? AND f.Formula = ?"_s);
    cab.bindList({filial_, codigo});
    // An unknown code returns an empty FormulaConsCusto, which is how the screen tells that no
    // formula is shown.
    if (!cab.next())
        return f;
    f.formula = cab.textValue(0);
    f.produto = cab.intValue(1);
    f.cor = cab.textValue(2);
    f.densidade = cab.doubleValue(3);
    f.nomeProduto = cab.textValue(4);
    cab.reset();

    Statement itens = db.prepare(
        u"SELECT i.OrdComp, i.Componente, i.Percentual, p.NOME1, p.Nivel2, p.UNID_PAD, p.LISTA6,"
        " p.CustoIntermediario FROM Formulai i"
        " LEFT JOIN Estproma p ON p.Filial = i.Filial AND p.Cod_Reduz = i.Componente"
        " WHERE i.Filial = ? AND i.Formula = ? ORDER BY i.OrdComp"_s);
    // Bound with the code as stored, not as typed.
    itens.bindList({filial_, f.formula});
    while (itens.next()) {
        ComponenteConsCusto c;
        c.ordComp = int(itens.intValue(0));
        c.componente = itens.intValue(1);
        c.percentual = itens.doubleValue(2);
        c.nomeProduto = itens.textValue(3);
        c.nivel2 = itens.textValue(4);
        c.unp = itens.textValue(5);
        c.custoDolar = itens.doubleValue(6);
        c.custoInter = itens.doubleValue(7);
        // valor is valued by LISTA6 and valorRolado by the roll-up, so total and totalRolado can
        // be compared side by side.
        c.valor = valorComponente(c.custoDolar, c.percentual);
        c.custoRolado = rolado_.custoDoComponente(c.componente);
        c.valorRolado = valorComponente(c.custoRolado, c.percentual);
        f.total += c.valor;
        f.totalRolado += c.valorRolado;
        f.componentes.append(c);
    }
    if (avisaZerados)
        for (const ComponenteConsCusto& c : f.componentes)
            if (c.valor.isZero())
                mostraMensagem(u"Custo zerado no componente numero: "_s + QString::number(c.ordComp));
    // A formula missing from the roll-up keeps emCiclo false.
    if (const FormulaRolada* r = rolado_.formula(f.formula))
        f.emCiclo = r->emCiclo;
    return f;
}

bool TDMConsCusto::editaProduto(qint64 codReduz)
{
    if (!Estproma.findKey({filial_, codReduz}))
        return false;
    return EditaRegistro(Estproma);
}

bool TDMConsCusto::gravaProduto()
{
    // Checked before the post, so a refused cost leaves the record in edit.
    if (Estproma.asFloat(u"LISTA6"_s) < 0) {
        mostraErro(u"O custo em dolar não pode ser negativo"_s);
        return false;
    }
    if (!GravaRegistro(Estproma))
        return false;
    // A saved LISTA6 changes the roll-up of every formula that uses the product, so everything is
    // read again.
    leListas();
    return true;
}

void TDMConsCusto::cancelaProduto()
{
    if (editandoProduto())
        Estproma.cancel();
}

bool TDMConsCusto::editandoProduto() const
{
    return Estproma.active() && Estproma.state() != TableCursor::State::Browse;
}

}  // namespace pcp
