#pragma once
// The data of the cost query: the branch's products (by name) and formulas
// (by code), its price factors, the dollar value in force on the screen,
// the components of the formula shown with their values, and the rolled-up
// cost of every formula of the branch. The product's dollar cost (LISTA6)
// is changed through the Estproma cursor, under its record lock.
#include "CustoFormula.h"
#include "CustoRolado.h"
#include "DataModule.h"

#include <QDate>

namespace pcp {

struct ProdutoConsCusto {
    qint64 codReduz = 0;
    QString nome1;
    QString nivel2;
    double lista6 = 0;
    double custoIntermediario = 0;
    QString formula;
};

// A formula of the search list.
struct FormulaDaLista {
    QString formula;
    qint64 produto = 0;
    bool senha = false;
};

struct ComponenteConsCusto {
    int ordComp = 0;
    qint64 componente = 0;
    double percentual = 0;
    QString nomeProduto;  // the component's Nome1
    QString nivel2;
    QString unp;          // Unid_Pad
    double custoDolar = 0;  // LISTA6
    double custoInter = 0;  // CustoIntermediario
    Decimal4 valor;
    double custoRolado = 0;  // what the roll-up gives the component
    Decimal4 valorRolado;
};

struct FormulaConsCusto {
    QString formula;  // empty: no formula shown
    qint64 produto = 0;
    QString cor;
    double densidade = 0;
    QString nomeProduto;
    QList<ComponenteConsCusto> componentes;
    Decimal4 total;        // T: the sum of the values
    Decimal4 totalRolado;  // the same with the rolled-up costs
    bool emCiclo = false;  // the formula reaches itself: no rolled-up cost
};

class TDMConsCusto : public DataModule {
public:
    TDMConsCusto(std::shared_ptr<Store> store, int filial);

    // The date of the dollar value the query starts from: a fixed day.
    static QDate dataDolar() { return QDate(2003, 12, 12); }

    // Reads the dollar value of dataDolar(), the factors, the product and
    // formula lists and the roll-up. False, after "Valor do dolar não
    // cadastrado", when that value is missing.
    bool abre();
    void fecha();

    // The dollar value in force on the screen; a typed one is never stored.
    double valorDolar() const { return valorDolar_; }
    void setValorDolar(double valor) { valorDolar_ = valor; }
    const Fatores& fatores() const { return fatores_; }

    const QList<ProdutoConsCusto>& produtos() const { return produtos_; }
    int indiceProduto(qint64 codReduz) const;
    const QList<FormulaDaLista>& formulas() const { return formulas_; }
    // The first formula whose code starts with the text, ignoring case; -1 when none.
    int formulaComPrefixo(const QString& texto) const;
    // The formula of that code, or the next one in key order; -1 past the last.
    int formulaMaisProxima(const QString& texto) const;
    QString nomeDoProduto(qint64 codReduz) const;

    // The formula with its components and their values. With `avisaZerados`
    // each component without cost or share says "Custo zerado no componente
    // numero: " and its OrdComp.
    FormulaConsCusto leFormula(const QString& codigo, bool avisaZerados) const;
    CustoFormulaReais custoDaFormula(Decimal4 total) const { return custoFormula(total, valorDolar_, fatores_); }
    CustoProdutoReais custoDoProduto(const ProdutoConsCusto& p) const
    {
        return custoProduto(p.lista6, valorDolar_, fatores_);
    }
    const CustoRolado& rolado() const { return rolado_; }

    // Locks the product and puts it in edit (the lock dialog while another
    // workstation holds it); false when the user gave up.
    bool editaProduto(qint64 codReduz);
    // Posts the product's new dollar cost and reads the lists and the
    // roll-up again. False (still in edit) after the reason was shown: a
    // negative cost is refused.
    bool gravaProduto();
    void cancelaProduto();
    bool editandoProduto() const;

    TableCursor Estproma;

private:
    void leListas();

    int filial_;
    double valorDolar_ = 0;
    Fatores fatores_{};
    QList<ProdutoConsCusto> produtos_;
    QHash<qint64, int> indiceProduto_;
    QList<FormulaDaLista> formulas_;
    CustoRolado rolado_;
};

}  // namespace pcp
