// The multiple-selection dialog over a small product table: searches that
// ignore case and accents and never take typed text as SQL, the picking
// rules, the preselection from the target and the confirmation.
#include "CompanyScreens.h"
#include "SelecaoMultipla.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// Estproma is keyed by branch and code, so the same code can exist in two branches; the dialog
// lists it by Cod_Reduz and Nome1.
TableDef estproma()
{
    TableDef t(u"Estproma"_s);
    t.field(u"Filial"_s, FieldType::Integer)
        .field(u"Cod_Reduz"_s, FieldType::Integer)
        .string(u"Nome1"_s, 40)
        .string(u"Unid_Pad"_s, 3)
        .string(u"Marca"_s, 20)
        .string(u"Referencia"_s, 20)
        .string(u"Situacao"_s, 1)
        .string(u"RefFornec"_s, 16)
        .string(u"NOME2"_s, 35)
        .string(u"LOCALIZA"_s, 20)
        .key({u"Filial"_s, u"Cod_Reduz"_s});
    return t;
}

// The names test accent and case folding (AÇÃO, ação, CAO), the LIKE wildcards % and _ taken as
// plain text, and a single quote.
const QList<std::pair<int, QString>> kProdutos = {
    {1, u"TINTA AÇÃO"_s}, {2, u"Verniz ação"_s}, {3, u"CAO"_s},     {4, u"50% OFF"_s},
    {5, u"O'BRIEN"_s},    {6, u"BASE_X"_s},      {7, u"BASEYX"_s},
};

// A window with a filter box and a button that opens the dialog on it, as a
// screen does.
class TelaFiltro : public QWidget {
public:
    TelaFiltro(std::shared_ptr<Store> store, int maximo) : store_(std::move(store)), maximo_(maximo)
    {
        setObjectName(u"TelaFiltro"_s);
        edProdutos = new QLineEdit(this);
        edProdutos->setObjectName(u"edProdutos"_s);
        auto* abre = new QPushButton(u"Produtos"_s, this);
        abre->setObjectName(u"btProdutos"_s);
        auto* l = new QVBoxLayout(this);
        l->addWidget(edProdutos);
        l->addWidget(abre);
        connect(abre, &QPushButton::clicked, this, [this] {
            // The Where clause's ? is bound from the last argument {1}, so only branch 1 rows
            // reach the list, and the picked codes are written into edProdutos.
            AbreSelecaoMultipla(store_, u"Select * from ESTPROMA"_s, u"Where Filial = ?"_s, maximo_, edProdutos, {},
                                u"Codigo"_s, u"Nome1"_s, u"Cod_Reduz"_s, {}, {1});
        });
    }
    QLineEdit* edProdutos;

private:
    std::shared_ptr<Store> store_;
    int maximo_;
};

class SelecaoMultipla : public test::CompanyScreens {
protected:
    void declareTables(Catalog& c) override { c.add(estproma()); }
    void registerScreens(ScreenRegistry& r) override
    {
        // The two screens differ only in their maximum: 999999 is never reached by seven rows,
        // while 1 makes the dialog end at the first pick.
        r.add(u"TelaFiltro"_s, [this] { return new TelaFiltro(store, 999999); });
        r.add(u"TelaFiltroUm"_s, [this] { return new TelaFiltro(store, 1); });
    }
    void SetUp() override
    {
        CompanyScreens::SetUp();
        // Odd codes get the brand Solar and even ones Lua, so searching the brand for "lua" finds
        // 2, 4 and 6.
        for (const auto& [codigo, nome] : kProdutos)
            exec(u"INSERT INTO Estproma (Filial, Cod_Reduz, Nome1, Marca) VALUES (1, ?, ?, ?)"_s,
                 {codigo, nome, codigo % 2 ? u"Solar"_s : u"Lua"_s});
        // another branch's product never shows
        exec(u"INSERT INTO Estproma (Filial, Cod_Reduz, Nome1) VALUES (2, 99, 'TINTA AÇÃO')"_s);
    }

    // The target's text is set first because preseleciona reads the codes from it, and Localizar
    // must fill the list before preseleciona looks codes up in it.
    std::unique_ptr<TFoSelecaoMultipla> dialogo(int maximo, const QString& alvo = {})
    {
        edAlvo.setText(alvo);
        auto d = std::make_unique<TFoSelecaoMultipla>(
            store,
            montaConsultaSelecao(u"Select * from ESTPROMA"_s, u"Where Filial = ?"_s, {}, u"Cod_Reduz"_s, u"Nome1"_s, {1}),
            maximo, &edAlvo, QString());
        test::ModelTesters::watchAll(d.get());
        EXPECT_TRUE(d->Localizar());
        d->preseleciona();
        return d;
    }
    static QStringList codigos(TFoSelecaoMultipla& d)
    {
        QStringList out;
        // Column 0 of the list grid holds the code, read in the grid's row order.
        auto* m = d.DbgLista->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    static void pesquisa(TFoSelecaoMultipla& d, const QString& em, const QString& valor, int logico = 1)
    {
        d.CbxCampoPesquisa->setCurrentText(em);
        d.EditLocaliza->setText(valor);
        // Index 0 searches for values starting with the text and index 1 for values containing it.
        d.CbxFtLogico->setCurrentIndex(logico);
        d.Localizar();
    }
    static QStringList picked(const TFoSelecaoMultipla& d)
    {
        QStringList out;
        for (const auto& i : d.selecionados().itens())
            out << i.codigo;
        return out;
    }

    QLineEdit edAlvo;
};

TEST_F(SelecaoMultipla, SearchIgnoresCaseAndAccentsAndTakesTypedTextLiterally)
{
    auto d = dialogo(999999);
    // Before any search, the list holds all seven branch 1 products in code order, and never the
    // branch 2 row.
    EXPECT_EQ(codigos(*d), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    struct Caso {
        QString em, valor;
        int logico;  // 0 Iniciando, 1 Contendo
        QStringList esperado;
    };
    // "ção" matches CAO because accents are folded, but "acao" does not, since "cao" holds no
    // "acao"; "%" and "BASE_" match literally, so BASEYX stays out; the injection texts find
    // nothing; " 7 " is trimmed for the numeric column.
    const QList<Caso> casos = {
        {u"Descricao"_s, u"ção"_s, 1, {u"1"_s, u"2"_s, u"3"_s}},
        {u"Descricao"_s, u"acao"_s, 1, {u"1"_s, u"2"_s}},
        {u"Descricao"_s, u"AÇÃO"_s, 1, {u"1"_s, u"2"_s}},
        {u"Descricao"_s, u"verniz"_s, 0, {u"2"_s}},
        {u"Descricao"_s, u"acao"_s, 0, {}},
        {u"Descricao"_s, u"50%"_s, 1, {u"4"_s}},
        {u"Descricao"_s, u"%"_s, 1, {u"4"_s}},
        {u"Descricao"_s, u"BASE_"_s, 0, {u"6"_s}},
        {u"Descricao"_s, u"O'BRIEN"_s, 1, {u"5"_s}},
        {u"Descricao"_s, u"' OR '1'='1"_s, 1, {}},
        {u"Descricao"_s, u"x'); DELETE FROM Estproma; --"_s, 1, {}},
        {u"Codigo"_s, u"3"_s, 1, {u"3"_s}},
        {u"Codigo"_s, u" 7 "_s, 1, {u"7"_s}},
        {u"Marca"_s, u"lua"_s, 1, {u"2"_s, u"4"_s, u"6"_s}},
        {u"Descricao"_s, u""_s, 1, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}},
    };
    for (const Caso& c : casos) {
        pesquisa(*d, c.em, c.valor, c.logico);
        EXPECT_EQ(codigos(*d), c.esperado) << c.em.toStdString() << " " << c.valor.toStdString();
        // The insert-all button is hidden exactly when the search text is empty and no rows are
        // marked.
        EXPECT_EQ(d->SpbInserirTodos->isHidden(), c.valor.isEmpty());
    }
    // Eight rows means seven from branch 1 and one from branch 2, so none of the typed texts ran
    // as SQL.
    EXPECT_EQ(sql(u"SELECT count(*) FROM Estproma"_s).toInt(), 8);
}

TEST_F(SelecaoMultipla, AWordTypedForANumericColumnIsRefusedAndTheListStays)
{
    auto d = dialogo(999999);
    pesquisa(*d, u"Descricao"_s, u"ação"_s);
    // For a numeric column, a value that is not a plain number is refused before any query, so the
    // list from the search for "ação", codes 1 and 2, stays.
    for (const QString& valor : {u"abc"_s, u"1 OR 1=1"_s, u"3; DELETE FROM Estproma"_s}) {
        script.expect(u"Informe um número para pesquisar em Codigo: \"%1\" não é um número."_s.arg(valor));
        pesquisa(*d, u"Codigo"_s, valor);
        checkScript();
        EXPECT_EQ(codigos(*d), (QStringList{u"1"_s, u"2"_s}));
    }
}

TEST_F(SelecaoMultipla, PreselectionTakesTheCodesOfTheTargetThatExist)
{
    struct Caso {
        QString alvo;
        int maximo;
        QStringList esperado;
    };
    // Codes absent from the list, such as x and branch 2's 99, are dropped, duplicates and empty
    // entries are ignored, the target's order is kept, and a maximum of 1 keeps only the first
    // code found.
    const QList<Caso> casos = {
        {u"3,7,x"_s, 999999, {u"3"_s, u"7"_s}},
        {u"7, 3,,99,3"_s, 999999, {u"7"_s, u"3"_s}},  // 99 is another branch's
        {u"3,7"_s, 1, {u"3"_s}},
        {u""_s, 10, {}},
    };
    for (const Caso& c : casos) {
        auto d = dialogo(c.maximo, c.alvo);
        EXPECT_EQ(picked(*d), c.esperado) << c.alvo.toStdString();
    }
}

TEST_F(SelecaoMultipla, ConfirmingWritesThePickedCodesAndAClickedRowWhenNothingWasPicked)
{
    struct Caso {
        const char* nome;
        bool clica, limpa;
        QString esperado;
    };
    const QList<Caso> casos = {
        {"clicked, nothing picked", true, false, u"3"_s},
        {"clicked, then cleared", true, true, u""_s},
        {"not clicked", false, false, u""_s},
    };
    for (const Caso& c : casos) {
        auto d = dialogo(999999, u"7"_s);
        // Once row 0 of the picked grid is current, the second remove takes away the preselected
        // 7, leaving nothing picked.
        d->SpbRemoveClick();  // nothing current in the picked grid: stays
        d->DbgSelecionados->setCurrentIndex(d->DbgSelecionados->model()->index(0, 0));
        d->SpbRemoveClick();
        ASSERT_TRUE(picked(*d).isEmpty());
        // Row 2 of the list is code 3; in the case without a click, making it current writes
        // nothing on confirm.
        d->DbgLista->setCurrentIndex(d->DbgLista->model()->index(2, 0));
        if (c.clica)
            emit d->DbgLista->clicked(d->DbgLista->currentIndex());
        if (c.limpa)
            d->SpbLimpaClick();
        d->SpbConfirmaClick();
        EXPECT_EQ(d->result(), QDialog::Accepted) << c.nome;
        EXPECT_EQ(edAlvo.text(), c.esperado) << c.nome;
    }
}

TEST_F(SelecaoMultipla, MaximumOfOneReturnsAtOnceOnDoubleClick)
{
    auto d = dialogo(1);
    // Row 4 is code 5; with a maximum of 1, a double click picks it and accepts the dialog at
    // once.
    d->DbgLista->setCurrentIndex(d->DbgLista->model()->index(4, 0));
    d->DbgListaDblClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(edAlvo.text(), u"5"_s);
}

TEST_F(SelecaoMultipla, PickingBeyondTheMaximumIsRefusedAndThePickedRowsStay)
{
    const QString maximo = u"O numero máximo de registros possiveis de selecionar já foi ultrapassado!"_s;
    // The maximum is 3, and code 2 from the target starts picked.
    auto d = dialogo(3, u"2"_s);
    // "Adiciona" skips a row already picked and moves on
    d->DbgLista->setCurrentIndex(d->DbgLista->model()->index(1, 0));
    d->SpbAdicionaClick();
    EXPECT_EQ(d->DbgLista->currentIndex().row(), 2);
    d->SpbAdicionaClick();
    EXPECT_EQ(picked(*d), (QStringList{u"2"_s, u"3"_s}));
    script.expect(maximo);
    // With 2 and 3 picked, inserting all goes through the rows from the top, adds 1 and, reaching
    // the maximum, shows the message once.
    d->SpbInserirTodosClick();  // adds 1 and stops at the maximum
    checkScript();
    EXPECT_EQ(picked(*d), (QStringList{u"2"_s, u"3"_s, u"1"_s}));
    script.expect(maximo);
    // A double click and Adiciona each show the message again and add nothing.
    d->DbgListaDblClick();
    script.expect(maximo);
    d->SpbAdicionaClick();
    checkScript();
    EXPECT_EQ(picked(*d), (QStringList{u"2"_s, u"3"_s, u"1"_s}));
    d->SpbConfirmaClick();
    // The picked codes are written comma-separated in the order they were picked.
    EXPECT_EQ(edAlvo.text(), u"2,3,1"_s);
}

TEST_F(SelecaoMultipla, InsertAllTakesEveryRowOfTheSearchOrTheMarkedRows)
{
    auto d = dialogo(999999, u"2"_s);
    // The search lists codes 1 and 2; insert all adds 1 next to the preselected 2 without adding 2
    // twice.
    pesquisa(*d, u"Descricao"_s, u"ação"_s);
    d->SpbInserirTodosClick();
    EXPECT_EQ(picked(*d), (QStringList{u"2"_s, u"1"_s}));

    d->SpbLimpaClick();
    pesquisa(*d, u"Descricao"_s, u""_s);
    EXPECT_TRUE(d->SpbInserirTodos->isHidden());
    auto* sel = d->DbgLista->selectionModel();
    sel->clearSelection();
    // Marking rows 4 and 6, codes 5 and 7, brings back the button hidden by the empty search, and
    // insert all then takes only the marked rows.
    for (int r : {4, 6})
        sel->select(d->DbgLista->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_FALSE(d->SpbInserirTodos->isHidden());
    d->SpbInserirTodosClick();
    EXPECT_EQ(picked(*d), (QStringList{u"5"_s, u"7"_s}));
}

TEST_F(SelecaoMultipla, ATitleClickOrdersByItsColumnAndPaintsItYellow)
{
    auto d = dialogo(999999);
    // Ordering by the description puts "50% OFF" first and "Verniz ação" last, and paints that
    // column's header yellow.
    d->ordenaPorTitulo(1);
    EXPECT_EQ(codigos(*d).first(), u"4"_s);  // "50% OFF"
    EXPECT_EQ(codigos(*d).last(), u"2"_s);   // "Verniz ação"
    EXPECT_EQ(d->colunaOrdenada(), 1);
    EXPECT_EQ(d->DbgLista->model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::yellow));
    d->ordenaPorTitulo(2);  // an extra column does not order
    EXPECT_EQ(d->colunaOrdenada(), 1);
    // Ordering by the code takes the yellow from the description header, so its background role is
    // empty again.
    d->ordenaPorTitulo(0);
    EXPECT_EQ(codigos(*d).first(), u"1"_s);
    EXPECT_FALSE(d->DbgLista->model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());

    EXPECT_TRUE(d->GbSelecao->isVisibleTo(d.get()));
    // A double click on the button panel hides the selection group box.
    d->PnlBotoesDblClick();
    EXPECT_FALSE(d->GbSelecao->isVisibleTo(d.get()));
}

TEST_F(SelecaoMultipla, KeysConfirmAndCancelTheModalDialog)
{
    // Esc cancels, so the row added in the first opening is lost and edProdutos keeps "3,7,x"; in
    // the second opening, F3 confirms the preselected 3 and 7 plus the added row, and x is
    // dropped.
    run(uR"(
abre TelaFiltro
preenche edProdutos "3,7,x"
clica btProdutos
confere-titulo "Filtro de Seleção Multipla :"
confere CbxCampoPesquisa "Descricao"
confere CbxFtLogico "Contendo"
confere-linhas DbgSelecionados 2
preenche EditLocaliza "verniz"
tecla Enter
confere-linhas DbgLista 1
confere-celula DbgLista 1 "Descricao" "Verniz ação"
seleciona DbgLista 1 1
clica SpbAdiciona
tecla Esc
confere edProdutos "3,7,x"
clica btProdutos
seleciona DbgLista 2 1
clica SpbAdiciona
tecla F3
confere edProdutos "3,7,2"
)"_s);
}

TEST_F(SelecaoMultipla, WithMaximumOneTheDialogEndsAtTheFirstPick)
{
    // The lowercase search with a quote still finds O'BRIEN; with a maximum of 1, F3 writes its
    // code, 5.
    run(uR"(
abre TelaFiltroUm
clica btProdutos
preenche EditLocaliza "o'brien"
clica BtLocalizar
seleciona DbgLista 1 1
tecla F3
confere edProdutos "5"
)"_s);
}

TEST(MontaConsultaSelecao, TheTablesNamedBringTheirColumns)
{
    struct Caso {
        QString base;
        QString inicioBase;  // how the query starts
        QStringList titulos;
        int larguraCodigo, larguraDescricao;
        QString pesquisa;
    };
    const QList<Caso> casos = {
        {u"select Cod_Reduz as Codigo, Nome1 as Descricao from Estproma"_s, u"Select Cod_Reduz as Codigo"_s,
         {u"Codigo"_s, u"Descricao"_s, u"Unid_Pad"_s, u"Marca"_s, u"Referencia"_s, u"RefFornec"_s, u"NOME2"_s,
          u"LOCALIZA"_s},
         80, 300, u"Descricao"_s},
        {u"select Codigo, Descricao from EstProMaNcm"_s, u"select Codigo"_s, {u"Codigo"_s, u"Descricao"_s}, 100, 390,
         u"Codigo"_s},
        {u"select Codigo, Descricao, CAR_DESC1 from Carimbo"_s, u"select Codigo"_s,
         {u"Codigo"_s, u"Descricao"_s, u"Linha 1"_s, u"Linha 2"_s, u"Linha 3"_s, u"Linha 4"_s, u"Linha 5"_s,
          u"Linha 6"_s},
         80, 100, u"Codigo"_s},
        {u"select * from ContasReferencial"_s, u"select *"_s,
         {u"Codigo"_s, u"Descricao"_s, u"Inicio Validade"_s, u"Fim Validade"_s, u"Tipo"_s}, 80, 300, u"Codigo"_s},
        {u"select Cod_Clifor as Codigo, Nome as Descricao from clifor"_s, u"Select Cod_Clifor as Codigo"_s,
         {u"Codigo"_s, u"Descricao"_s, u"FANTASIA"_s, u"CIDADE"_s, u"BAIRRO"_s, u"ENDERECO"_s, u"COMPLEMENTO"_s,
          u"CGC"_s, u"TELEFONE1"_s, u"E_Mail"_s, u"Observacao"_s, u"Observa2"_s},
         80, 300, u"Descricao"_s},
    };
    for (const Caso& c : casos) {
        // Only the base query and the two column names are given, so the columns come from the
        // table named in the query.
        const ConsultaSelecao q = montaConsultaSelecao(c.base, {}, {}, u"Codigo"_s, u"Descricao"_s);
        QStringList titulos;
        for (const ColunaSelecao& col : q.colunas)
            titulos << col.titulo;
        // Only the start is compared, since the built query can differ from the given text; for
        // aliased columns it starts with a capital "Select".
        EXPECT_TRUE(q.base.startsWith(c.inicioBase)) << q.base.toStdString();
        EXPECT_EQ(titulos, c.titulos) << c.base.toStdString();
        EXPECT_EQ(q.colunas[0].largura, c.larguraCodigo) << c.base.toStdString();
        EXPECT_EQ(q.colunas[1].largura, c.larguraDescricao) << c.base.toStdString();
        EXPECT_EQ(q.pesquisaPadrao, c.pesquisa) << c.base.toStdString();
    }
    // a caption searches the column behind it, not a column named like the caption
    const ConsultaSelecao carimbo =
        montaConsultaSelecao(u"select * from CARIMBO"_s, {}, {}, u"Codigo"_s, u"Descricao"_s);
    // The caption "Linha 2" maps back to the CAR_DESC2 column that carries it.
    EXPECT_EQ(colunaDoTitulo(carimbo, u"Linha 2"_s), u"CAR_DESC2"_s);
}

}  // namespace
