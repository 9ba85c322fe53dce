// The register's pages "Entradas" (the product's receipts since a date) and
// "Pesquisa" (variant 95: the products of every branch by code, name 1 and
// name 3), from the list they read to what the user sees and where a double
// click takes the register's list.
#include "CadastroFixture.h"
#include "ConstrutorParceiro.h"
#include "EntradasProduto.h"
#include "uCadProduto.h"

#include <QTableView>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

class EntradasPesquisa : public CadastroFixture {
protected:
    TFoCadProduto* tela() { return qobject_cast<TFoCadProduto*>(screens().find(u"TFoCadProduto"_s)); }
    ScreenRegistry& screens() { return ui.screens; }

    // The defaults describe a purchase, with history 1, of 4 units of product 10 from supplier 7
    // in branch 1, costing 10 with a value of 12. A different history, such as 51, keeps the item
    // off the list.
    struct Item {
        int nota;
        QDate data;
        int hist = 1;
        qint64 produto = 10;
        double qtd = 4;
        double custo = 10;   // VLR_CUSTO of the item
        double valor = 12;   // BT_ICMS; BI_ICMS and BO_ICMS add 0
        int clifor = 7;
        int filial = 1;
        bool cabecalho = true;
        int item = 1;
    };
    // The Notas header is written only for item 1 when cabecalho holds, so a second item of the
    // same note shares it. Both rows carry the same branch, note, type 1, supplier and entry date.
    void item(const Item& i)
    {
        const QVariantMap chave{{u"Filial"_s, i.filial}, {u"Num_Nota"_s, i.nota}, {u"Tipo_Nota"_s, 1},
                                {u"Cod_Clifor"_s, i.clifor}, {u"DT_ENTRADA"_s, i.data}};
        if (i.cabecalho && i.item == 1) {
            QVariantMap notas = chave;
            notas.insert(u"Est_Hist"_s, i.hist);
            linha(u"Notas"_s, notas);
        }
        QVariantMap notai = chave;
        notai.insert(u"Num_Item"_s, i.item);
        notai.insert(u"Cod_Reduz"_s, i.produto);
        notai.insert(u"QUANTIDADE"_s, i.qtd);
        notai.insert(u"VLR_CUSTO"_s, i.custo);
        notai.insert(u"BT_ICMS"_s, i.valor);
        notai.insert(u"BI_ICMS"_s, 0.0);
        notai.insert(u"BO_ICMS"_s, 0.0);
        linha(u"Notai"_s, notai);
    }
    // Registers the partner whose name fills the Nome column; an unregistered code lists with an
    // empty name.
    void fornecedor(int codigo, const QString& nome, int filial = 1)
    {
        NovoParceiro(codigo, nome, filial).grava(*store);
    }
    // The listed lines as "supplier|name|note|date|quantity|cost|price", one per line.
    QString lista(QDate desde, QDate hoje, qint64 produto = 10)
    {
        QStringList out;
        // The branch is fixed at 1, so items of branches 0 and 2 never appear.
        for (const EntradaProduto& e : entradasDoProduto({db(), 1, produto, desde, hoje}))
            out << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(e.codClifor)
                       .arg(e.nome)
                       .arg(e.numNota)
                       .arg(e.entrada.toString(u"dd/MM"_s))
                       .arg(e.quantidade)
                       .arg(e.custo.toDouble())
                       .arg(e.preco.toDouble());
        return out.join(u'\n');
    }
};

const QDate k01Mar{2026, 3, 1};
const QDate k10Abr{2026, 4, 10};

// ---- the list ------------------------------------------------------------------------------------

TEST_F(EntradasPesquisa, ReceiptsAreThePurchasesOfTheProductFromTheDateUpToTodayNewestFirst)
{
    fornecedor(7, u"RESINAS SUL"_s);
    item({.nota = 1, .data = {2026, 3, 31}});
    item({.nota = 2, .data = {2026, 2, 28}});                      // before the date
    item({.nota = 3, .data = {2026, 3, 20}, .hist = 51});          // a return: another history
    item({.nota = 4, .data = {2026, 3, 15}, .produto = 11});       // another product
    item({.nota = 5, .data = {2026, 3, 16}, .filial = 2});         // another branch
    item({.nota = 6, .data = {2026, 3, 17}, .cabecalho = false});  // an item without its document
    item({.nota = 7, .data = {2026, 4, 11}});                      // after today
    item({.nota = 8, .data = k10Abr, .clifor = 9});                // today, a supplier not registered
    item({.nota = 9, .data = k10Abr});
    item({.nota = 9, .data = k10Abr, .qtd = 2, .item = 2});
    item({.nota = 10, .data = k01Mar, .qtd = 5});                  // on the date itself
    item({.nota = 11, .data = {2026, 3, 10}, .produto = 9});       // the products around it
    item({.nota = 12, .data = {2026, 3, 10}, .produto = 11, .filial = 0});

    struct Caso {
        QDate desde, hoje;
        QString esperado;
    };
    // Cost and price are per unit. In note 9, item 2 gives 10/2 = 5 and 12/2 = 6; note 10, with 5
    // units, gives 10/5 = 2 and 12/5 = 2.4. On 10/04, note 9 lists before note 8, and within note
    // 9 item 2 lists before item 1.
    const Caso casos[] = {
        {k01Mar, k10Abr,
         u"7|RESINAS SUL|9|10/04|2|5|6\n"
         "7|RESINAS SUL|9|10/04|4|2.5|3\n"
         "9||8|10/04|4|2.5|3\n"
         "7|RESINAS SUL|1|31/03|4|2.5|3\n"
         "7|RESINAS SUL|10|01/03|5|2|2.4"_s},
        {{2026, 3, 2}, {2026, 3, 31}, u"7|RESINAS SUL|1|31/03|4|2.5|3"_s},
        {{2026, 2, 1}, {2026, 2, 28}, u"7|RESINAS SUL|2|28/02|4|2.5|3"_s},
        {k10Abr, {2026, 3, 1}, u""_s},  // the date after today
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desde.toString(u"dd/MM"_s).toStdString() + " a " + c.hoje.toString(u"dd/MM"_s).toStdString());
        EXPECT_EQ(lista(c.desde, c.hoje), c.esperado);
    }
}

TEST_F(EntradasPesquisa, UnitCostAndPriceAreZeroWithoutValueOrQuantity)
{
    struct Caso {
        double qtd, custo, valor;
        QString esperado;  // quantity|cost|price
    };
    const Caso casos[] = {
        {4, 10, 12, u"4|2.5|3"_s},
        {4, 0, 12, u"4|0|3"_s},
        {4, -8, 12, u"4|0|3"_s},  // a negative cost counts as none
        {4, 10, 0, u"4|2.5|0"_s},
        {3, 10, 10, u"3|3.3333|3.3333"_s},
        {0, 10, 12, u"0|0|0"_s},  // no quantity: nothing to divide
    };
    // Each case uses its own note and product, 100 plus its number, so the lists never mix.
    int nota = 0;
    for (const Caso& c : casos) {
        ++nota;
        item({.nota = nota, .data = k10Abr, .produto = 100 + nota, .qtd = c.qtd, .custo = c.custo, .valor = c.valor});
        const QStringList campos = lista(k01Mar, k10Abr, 100 + nota).split(u'|');
        ASSERT_EQ(campos.size(), 7) << nota;
        // mid(4) keeps the quantity, cost and price fields.
        EXPECT_EQ(campos.mid(4).join(u'|'), c.esperado) << "quantity " << c.qtd << ", cost " << c.custo;
    }
}

TEST_F(EntradasPesquisa, TheDateTheRegisterStartsFromIs30DaysBackOr180InVariant160)
{
    // Counting back from 10 April 2026, 30 days gives 11 March and 180 days gives 12 October 2025.
    // Variant 95 uses the 30-day rule.
    for (auto [variante, esperado] : {std::pair{0, QDate(2026, 3, 11)}, {95, QDate(2026, 3, 11)},
                                      {160, QDate(2025, 10, 12)}})
        EXPECT_EQ(desdePadraoEntradas(variante, k10Abr), esperado) << variante;
}

// ---- the page "Entradas" -------------------------------------------------------------------------

TEST_F(EntradasPesquisa, ThePageListsOnShowAndOnSearchEmptiesWhenLeftAndRefusesABadDate)
{
    const QDate hoje = QDate::currentDate();
    produtoCompleto(10, u"VERNIZ"_s);
    fornecedor(7, u"RESINAS SUL"_s);
    // With 8 units, 100/8 = 12.50 and 1234.5/8 = 154.3125, which the grid shows with a comma and
    // two places as 154,31. Note 502 is 40 days old, so the default 30-day search leaves it out.
    item({.nota = 501, .data = hoje.addDays(-2), .qtd = 8, .custo = 100, .valor = 1234.5});
    item({.nota = 502, .data = hoje.addDays(-40)});
    const QString desde = hoje.addDays(-30).toString(u"dd/MM/yyyy"_s);
    // Leaving the page empties the grid and coming back lists again with the date kept. An
    // impossible date shows an error and empties the grid, and so do an empty date and Cancel. The
    // Entrada cell shows a two-digit year.
    run(uR"S(
        abre TFoCadProduto
        clica Consultar
        clica Entradas
        confere edDesde "%1"
        confere-linhas grEntradas 1
        confere-celula grEntradas 1 Codigo "7"
        confere-celula grEntradas 1 Nome "RESINAS SUL"
        confere-celula grEntradas 1 Nota "501"
        confere-celula grEntradas 1 Entrada "%2"
        confere-celula grEntradas 1 Quantidade "8,00"
        confere-celula grEntradas 1 Custo "12,50"
        confere-celula grEntradas 1 "Preço" "154,31"
        preenche edDesde "%3"
        clica Pesquisar
        confere-linhas grEntradas 2
        confere-celula grEntradas 2 Nota "502"
        clica Principal
        confere-linhas grEntradas 0
        clica Entradas
        confere-linhas grEntradas 2
        preenche edDesde "31/02/2026"
        mensagem "Data inválida em \"Desde\": 31/02/2026. Informe a data como dd/mm/aaaa." icone erro
        clica Pesquisar
        confere-linhas grEntradas 0
        preenche edDesde ""
        clica Pesquisar
        confere-linhas grEntradas 0
        preenche edDesde "%3"
        clica Pesquisar
        confere-linhas grEntradas 2
        clica BotaoCancelar
        confere-linhas grEntradas 0
    )S"_s.arg(desde, hoje.addDays(-2).toString(u"dd/MM/yy"_s), hoje.addDays(-45).toString(u"dd/MM/yyyy"_s)));
}

TEST_F(EntradasPesquisa, Variant160StartsTheSearch180DaysBack)
{
    sessao().FatModNf = 160;
    produtoCompleto(10, u"VERNIZ"_s);
    run(u"abre TFoCadProduto\nconfere edDesde \"%1\"\n"_s.arg(
        QDate::currentDate().addDays(-180).toString(u"dd/MM/yyyy"_s)));
}

// ---- the page "Pesquisa" -------------------------------------------------------------------------

class PaginaPesquisaTela : public EntradasPesquisa {
protected:
    void SetUp() override
    {
        EntradasPesquisa::SetUp();
        sessao().FatModNf = 95;
        // branch, code, name 1, name 3
        produtoCompleto(10, u"VERNIZ MARITIMO"_s, {{u"NOME3"_s, u"CAIXA 18L"_s}});
        produtoCompleto(20, u"ÁGUA RAZ"_s, {{u"NOME3"_s, u"LATA 5L"_s}});
        produtoCompleto(30, u"tinta acrilica"_s, {{u"NOME3"_s, u"BALDE 3,6L"_s}});
        // Branch 2 has its own product 20, so code 20 appears twice across branches.
        produto(20, {{u"NOME1"_s, u"AGUARRAS"_s}, {u"NOME3"_s, u"ÂNCORA"_s}, {u"SITUACAO"_s, u"1"_s}}, 2);
        produto(5, {{u"NOME1"_s, u"BASE"_s}, {u"SITUACAO"_s, u"1"_s}}, 2);  // no name 3
    }
    QTableView* grade() { return tela()->findChild<QTableView*>(u"grPesquisa"_s); }
    // The codes of the grid, top to bottom, with the current row in brackets.
    QString codigos()
    {
        QStringList out;
        auto* m = grade()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString c = m->index(r, 0).data().toString();
            // The current row is marked in brackets so that each check shows both the order and
            // the position.
            out << (grade()->currentIndex().row() == r ? u"["_s + c + u"]"_s : c);
        }
        return out.join(u' ');
    }
};

TEST_F(PaginaPesquisaTela, EachBoxOrdersEveryBranchAndPositionsOnWhatIsTyped)
{
    run(u"abre TFoCadProduto\nclica Pesquisa\n"_s);
    // On entering, the grid is ordered by name 3: product 5, with no name 3, comes first, then
    // ÂNCORA, BALDE, CAIXA and LATA.
    EXPECT_EQ(codigos(), u"[5] 20 30 10 20"_s) << "by name 3 on entering the page, blanks first, accents set aside";

    // Entering another box empties the three and starts from the first row of
    // its order; typing again in the same box searches from where it is.
    struct Caso {
        QString caixa, texto, esperado;
    };
    const Caso casos[] = {
        {u"edPesqCodigo"_s, u"20"_s, u"5 10 [20] 20 30"_s},  // the first branch that has it
        {u"edPesqCodigo"_s, u"25"_s, u"5 10 [20] 20 30"_s},  // no such code: the grid stays
        {u"edPesqCodigo"_s, u"x"_s, u"5 10 [20] 20 30"_s},
        {u"edPesqNome1"_s, u"agua"_s, u"[20] 20 5 30 10"_s},  // "ÁGUA RAZ" before "AGUARRAS", accents set aside
        {u"edPesqNome1"_s, u"água r"_s, u"[20] 20 5 30 10"_s},
        {u"edPesqNome1"_s, u"TINTA"_s, u"20 20 5 [30] 10"_s},  // stored in small letters
        {u"edPesqNome1"_s, u"zz"_s, u"20 20 5 [30] 10"_s},
        {u"edPesqNome3"_s, u"lat"_s, u"5 20 30 10 [20]"_s},
        {u"edPesqNome3"_s, u"anc"_s, u"5 [20] 30 10 20"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString(c.caixa + u" \""_s + c.texto + u'"').toStdString());
        run(u"preenche %1 \"%2\"\n"_s.arg(c.caixa, c.texto));
        EXPECT_EQ(codigos(), c.esperado);
    }
    // Typing in name 1 clears the other two boxes.
    run(u"preenche edPesqNome1 \"tinta\"\nconfere edPesqCodigo \"\"\nconfere edPesqNome3 \"\"\n"_s);
}

TEST_F(PaginaPesquisaTela, ADoubleClickShowsTheProductInTheListByCodeOnlyWhileBrowsing)
{
    run(u"abre TFoCadProduto\nclica Pesquisa\npreenche edPesqNome1 \"tinta\"\n"_s);
    // The current row is product 30, reached by typing "tinta". Double-clicking it moves the
    // register's list to that product and switches the order to Codigo.
    emit grade()->doubleClicked(grade()->currentIndex());
    EXPECT_EQ(tela()->table()->asInteger(u"Cod_Reduz"_s), 30);
    run(u"confere cbOrdem \"Codigo\"\n"
        "preenche edPesqCodigo \"10\"\n"
        "clica Consultar\n"
        "confere NOME1 \"tinta acrilica\"\n"
        "clica Pesquisa\n"
        "preenche edPesqCodigo \"10\"\n"_s);
    // After Consultar, the register is no longer browsing, so this double click on code 10 leaves
    // product 30 in place.
    emit grade()->doubleClicked(grade()->currentIndex());
    EXPECT_EQ(tela()->table()->asInteger(u"Cod_Reduz"_s), 30) << "the product consulted stays";
}

}  // namespace
