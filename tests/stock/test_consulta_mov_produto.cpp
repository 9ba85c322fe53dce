// The product movement query: the statement the filters build (bound values,
// refusals that run nothing) and the screen driven through the runner.
#include "AjudaOnline.h"
#include "CliforTables.h"
#include "ConstrutorDocumento.h"
#include "ConstrutorParceiro.h"
#include "ConstrutorProduto.h"
#include "CompanyScreens.h"
#include "ConsultaMovProduto.h"
#include "CursorTableModel.h"
#include "Linhas.h"
#include "ProductTables.h"
#include "StockScreens.h"
#include "StockTables.h"
#include "TableRoutines.h"
#include "TfoConsultaMovProduto.h"

#include <QColor>
#include <QDir>
#include <QSettings>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace pcp::test {
namespace {

// One movement document of branch 1 with a single item. The total sits in BT_ICMS, the figure the
// totals query sums to give the second number after the bar.
struct Item {
    int nota;
    QString data;
    int hist;
    int cliente;
    int produto;
    double qtd;
    double total;  // BT_ICMS
};

// Branch 1: products 1, 2, 3; histories 51 and 52; two clients. Within
// January and February, products 1 and 2 with history 51 move 5, 3 and 1.
const Item kItens[] = {
    {1, u"2025-01-10"_s, 51, 10, 1, 5, 100},  {2, u"2025-01-20"_s, 51, 20, 2, 3, 30},
    {3, u"2025-01-15"_s, 52, 10, 1, 7, 70},   {4, u"2025-02-10"_s, 51, 10, 3, 2, 20},
    {5, u"2025-03-01"_s, 51, 10, 1, 4, 40},   {6, u"2025-02-05"_s, 51, 10, 2, 1, 12.5},
};

// Builds a company database with the stock, product and client tables and registers the stock
// screens. It then fills histories, products, clients and the documents of kItens, so every test
// starts from the same six movements.
class ConsultaMovProdutoTest : public CompanyScreens {
protected:
    void declareTables(Catalog& c) override
    {
        declareStockTables(c);
        declareProductTables(c);
        declareClientTables(c);  // the client search shows the client's address columns
    }
    void registerScreens(ScreenRegistry& r) override { registerStockScreens(r); }
    void SetUp() override
    {
        CompanyScreens::SetUp();
        // The program folder is the temporary directory, so the ajuda.ini written in
        // MenuDaGradeEAjuda is the one enderecoAjuda reads.
        setProgramFolder(tmp.path());
        Database& db = store->db();
        // These descriptions are what the grid shows under "Desc. Historico": Venda for 51 and
        // Devolucao for 52.
        for (auto [h, d] : {std::pair{51, u"Venda"_s}, {52, u"Devolucao"_s}})
            insereLinha(db, u"HistEst"_s, {{u"Est_Hist"_s, h}, {u"DESCR_HIST"_s, d}});
        // Each product gets brand M plus its code, the value the marca filter compares against;
        // the quoted brand in the filter test matches none of them.
        for (int p : {1, 2, 3})
            NovoProduto(p).nome(u"Produto %1"_s.arg(p)).campo(u"MARCA"_s, u"M%1"_s.arg(p)).grava(*store);
        for (auto [c, n] : {std::pair{10, u"Cliente A"_s}, {20, u"Cliente B"_s}})
            NovoParceiro(c, n).grava(*store);
        // One document per kItens entry, each with a single item. The header carries the history
        // and issue date that the filters test, and the item carries the product, quantity and
        // total.
        for (const Item& i : kItens) {
            NovoDocumento nota;
            nota.chave = {1, i.nota, 1, i.cliente, i.data};
            nota.cabecalho = {{u"Est_Hist"_s, i.hist}, {u"Dt_Emissao"_s, i.data}};
            nota.itens.push_back({{{u"Cod_Reduz"_s, i.produto},
                                   {u"QUANTIDADE"_s, i.qtd},
                                   {u"BT_ICMS"_s, i.total},
                                   {u"DESCR_PROD"_s, u"Produto %1"_s.arg(i.produto)}},
                                  {}});
            gravaDocumento(db, nota);
        }
    }
    void TearDown() override
    {
        // MenuDaGradeEAjuda installs a navigator that lives on its own stack. Resetting it here,
        // before the base tear-down, keeps the screens from calling it after that test has
        // returned.
        setNavegadorAjuda(nullptr);
        CompanyScreens::TearDown();
    }
    // The base filter keeps notes 1, 2 and 6: quantities 5 + 3 + 1 = 9 and totals 100 + 30 + 12.5
    // = 142.5. Note 3 falls to the history, note 4 to the product and note 5 (March) to the dates.
    FiltroMovProduto janeiroFevereiro() const
    {
        FiltroMovProduto f;
        f.filial = 1;
        f.dataInicial = u"01/01/2025"_s;
        f.dataFinal = u"28/02/2025"_s;
        f.historicos = u"51"_s;
        f.produtos = u"1,2"_s;
        return f;
    }
    // The notes of the rows, in order, and the totals.
    QString notas(const ConsultaMovProduto& c)
    {
        QStringList r;
        Statement st = store->db().prepare(c.sql);
        st.bindList(c.params);
        while (st.next())
            r << st.value(1).toString();  // Num_Nota
        Statement t = store->db().prepare(c.sqlTotais);
        t.bindList(c.params);
        EXPECT_TRUE(t.next());
        return r.join(u" "_s) + u" | "_s + t.value(0).toString() + u" "_s + t.value(1).toString();
    }
    // Null when the screen is not open, so callers assert on it before use.
    TfoConsultaMovProduto* tela() { return qobject_cast<TfoConsultaMovProduto*>(screens.find(u"TfoConsultaMovProduto"_s)); }
};

// Each case changes one field of the base filter, builds the query and runs it. The SQL text must
// contain neither the history code 51 nor the ordering text, so both reach the database only as
// bound values or as a choice among known columns.
TEST_F(ConsultaMovProdutoTest, FiltrosChegamComoValoresLigados)
{
    struct Caso {
        const char* nome;
        std::function<void(FiltroMovProduto&)> muda;
        QString esperado;
    };
    // Ordering by QUANTIDADE or by Calc_TOTALITEM gives 6 2 1 in both cases, since quantities 1,
    // 3, 5 and totals 12.5, 30, 100 rise together. Clearing both dates adds note 5 (4 units, 40),
    // giving 13 and 182.5. The client list is trimmed and leaves only note 2.
    const Caso casos[] = {
        {"produtos 1,2, historico 51, periodo", [](FiltroMovProduto&) {}, u"1 2 6 | 9 142.5"_s},
        {"ordenado por Qtd", [](FiltroMovProduto& f) { f.ordem = u"QUANTIDADE"_s; }, u"6 2 1 | 9 142.5"_s},
        {"ordenado pelo total", [](FiltroMovProduto& f) { f.ordem = u"Calc_TOTALITEM"_s; }, u"6 2 1 | 9 142.5"_s},
        {"ordem desconhecida fica na data", [](FiltroMovProduto& f) { f.ordem = u"1; DROP TABLE Notai"_s; },
         u"1 2 6 | 9 142.5"_s},
        {"sem datas: sem filtro de data", [](FiltroMovProduto& f) { f.dataInicial.clear(); f.dataFinal.clear(); },
         u"1 2 6 5 | 13 182.5"_s},
        {"cliente 20", [](FiltroMovProduto& f) { f.clientes = u" 20 "_s; }, u"2 | 3 30"_s},
        {"marca com aspas acha nada", [](FiltroMovProduto& f) { f.marca = u"M1' OR '1'='1"_s; }, u" |  "_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroMovProduto f = janeiroFevereiro();
        c.muda(f);
        const MontagemMovProduto m = montaConsultaMovProduto(f);
        ASSERT_TRUE(m.consulta) << m.erro.toStdString();
        EXPECT_FALSE(m.consulta->sql.contains(u"51"_s));
        EXPECT_FALSE(m.consulta->sql.contains(u"DROP"_s));
        EXPECT_EQ(notas(*m.consulta), c.esperado);
    }
}

// A malformed code list or a date that does not exist builds no query, only the message in erro. A
// lone date is refused as well, while leaving both dates blank means no date filter.
TEST_F(ConsultaMovProdutoTest, ListaOuDataInvalidaNaoMontaNada)
{
    struct Caso {
        const char* nome;
        std::function<void(FiltroMovProduto&)> muda;
        QString erro;
    };
    const Caso casos[] = {
        {"letras nos produtos", [](FiltroMovProduto& f) { f.produtos = u"1,a"_s; },
         u"Lista de códigos inválida: 1,a"_s},
        {"SQL nos historicos", [](FiltroMovProduto& f) { f.historicos = u"51) OR (1=1"_s; },
         u"Lista de códigos inválida: 51) OR (1=1"_s},
        {"virgula sobrando nos clientes", [](FiltroMovProduto& f) { f.clientes = u"10,"_s; },
         u"Lista de códigos inválida: 10,"_s},
        {"data que nao existe", [](FiltroMovProduto& f) { f.dataFinal = u"31/02/2025"_s; }, u"Data inválida"_s},
        {"data sozinha que nao existe", [](FiltroMovProduto& f) { f.dataInicial = u"30/02/2025"_s; f.dataFinal.clear(); },
         u"Data inválida"_s},
        // one date alone would list every date without a word
        {"so a data inicial", [](FiltroMovProduto& f) { f.dataFinal.clear(); },
         u"Informe também a Dt Emissão Final, ou deixe as duas datas em branco."_s},
        {"so a data final", [](FiltroMovProduto& f) { f.dataInicial = u"  "_s; },
         u"Informe também a Dt Emissão Inicial, ou deixe as duas datas em branco."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroMovProduto f = janeiroFevereiro();
        c.muda(f);
        const MontagemMovProduto m = montaConsultaMovProduto(f);
        EXPECT_FALSE(m.consulta);
        EXPECT_EQ(m.erro, c.erro);
    }
}

// Drives the screen through the runner. btListar stays disabled until a query has run. The labels
// total the same 9 units and 142.50 as the statement test, written with comma decimals.
TEST_F(ConsultaMovProdutoTest, TelaConsultaOrdenaPeloTituloETotaliza)
{
    ASSERT_TRUE(run(uR"(
abre TfoConsultaMovProduto
confere-estado btListar desabilitado
preenche edDtEmissaoIni "01/01/2025"
preenche edDtEmissaoFim "28/02/2025"
preenche edHistoricos "51"
preenche edProdutos "1,2"
clica btConsultar
confere-linhas DbgMovimento 3
confere-celula DbgMovimento 1 "Nota" "1"
confere-celula DbgMovimento 1 "Nome" "Cliente A"
confere-celula DbgMovimento 1 "Desc. Historico" "Venda"
confere lbQuantidade "Quantidade : 9,00"
confere lbValor "Valor : R$ 142,50"
confere-estado btListar habilitado
)"_s));
    TfoConsultaMovProduto* t = tela();
    ASSERT_TRUE(t);
    // Clicking this header sorts by quantity ascending, so note 6 (1 unit) moves to row 1 and note
    // 1 (5 units) to row 3. Only that header is painted yellow; the others have no background.
    const int qtd = 10;  // "Qtd"
    emit t->DbgMovimento->horizontalHeader()->sectionClicked(qtd);
    auto* modelo = t->DbgMovimento->model();
    EXPECT_EQ(modelo->headerData(qtd, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(modelo->headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
    ASSERT_TRUE(run(uR"(
confere-celula DbgMovimento 1 "Nota" "6"
confere-celula DbgMovimento 3 "Nota" "1"
)"_s));
    // Clicking another header moves the sort away, so the quantity header loses its colour.
    emit t->DbgMovimento->horizontalHeader()->sectionClicked(1);
    EXPECT_FALSE(modelo->headerData(qtd, Qt::Horizontal, Qt::BackgroundRole).isValid());
}

// Each bad entry shows its message when Consultar is clicked. The grid stays empty, btListar stays
// disabled and the quantity label reads zero.
TEST_F(ConsultaMovProdutoTest, ListaComLetrasEDataImpossivelNaoConsultam)
{
    ASSERT_TRUE(run(uR"(
abre TfoConsultaMovProduto
preenche edProdutos "1,a"
mensagem "Lista de códigos inválida: 1,a" icone erro
clica btConsultar
confere-linhas DbgMovimento 0
confere-estado btListar desabilitado
preenche edProdutos "1"
preenche edDtEmissaoIni "31/02/2025"
preenche edDtEmissaoFim "28/02/2025"
mensagem "Data inválida" icone erro
clica btConsultar
confere-linhas DbgMovimento 0
confere lbQuantidade "Quantidade : 0"
preenche edDtEmissaoIni "01/01/2025"
preenche edDtEmissaoFim ""
mensagem "Informe também a Dt Emissão Final, ou deixe as duas datas em branco." icone erro
clica btConsultar
confere-linhas DbgMovimento 0
)"_s));
}

// Records each help address instead of opening it and reports success, so the test can check which
// screen asked for help.
class NavegadorAnotado : public NavegadorAjuda {
public:
    bool abre(const QUrl& e) override
    {
        abertos << e.toString();
        return true;
    }
    QStringList abertos;
};

// The grid's context menu holds exactly one action, which asks for the screen to be closed. The
// help button opens a single address that names the screen.
TEST_F(ConsultaMovProdutoTest, MenuDaGradeEAjuda)
{
    NavegadorAnotado navegador;
    setNavegadorAjuda(&navegador);
    ASSERT_TRUE(run(uR"(
abre TfoConsultaMovProduto
mensagem "Para concluir esta alteração, a tela deverá ser fechada!!!"
menu-contexto DbgMovimento ">> Colunas do Grid - Restaurar Padrão"
clica btAjuda
)"_s));
    TfoConsultaMovProduto* t = tela();
    ASSERT_TRUE(t);
    QStringList itens;
    for (QAction* a : t->DbgMovimento->actions())
        itens << a->text();
    EXPECT_EQ(itens, QStringList{u">> Colunas do Grid - Restaurar Padrão"_s});
    ASSERT_EQ(navegador.abertos.size(), 1);
    EXPECT_TRUE(navegador.abertos[0].contains(u"TfoConsultaMovProduto"_s));

    // the help address is a setting of the program folder
    QSettings ini(QDir(tmp.path()).filePath(u"ajuda.ini"_s), QSettings::IniFormat);
    // Once ajuda.ini exists in the program folder, its Ajuda/Endereco entry becomes the template,
    // with %1 replaced by the screen name.
    ini.setValue(u"Ajuda/Endereco"_s, u"http://intranet/ajuda?tela=%1"_s);
    ini.sync();
    EXPECT_EQ(enderecoAjuda(u"TfoConsultaMovProduto"_s).toString(), u"http://intranet/ajuda?tela=TfoConsultaMovProduto"_s);
}

// All other fields stay blank. Picking row 2 of the history list and confirming with F3 fills in
// 52, which only note 3 carries.
TEST_F(ConsultaMovProdutoTest, HistoricosEscolhidosNaSelecaoMultipla)
{
    ASSERT_TRUE(run(uR"(
abre TfoConsultaMovProduto
clica btHistoricos
seleciona DbgLista 2 1
tecla F3
confere edHistoricos "52"
clica btConsultar
confere-linhas DbgMovimento 1
confere-celula DbgMovimento 1 "Desc. Historico" "Devolucao"
)"_s));
}

// One client at a time: a second pick is refused.
TEST_F(ConsultaMovProdutoTest, UmClienteSoNaSelecao)
{
    // After one client is added, a second add shows the limit message and is not taken, so only
    // client 10 reaches the field.
    ASSERT_TRUE(run(uR"(
abre TfoConsultaMovProduto
clica btClientes
seleciona DbgLista 1 1
clica SpbAdiciona
seleciona DbgLista 2 1
mensagem "O numero máximo de registros possiveis de selecionar já foi ultrapassado!" icone informacao
clica SpbAdiciona
clica SpbConfirma
confere edClientes "10"
)"_s));
}

// setProduto clears the client typed before it. With no other filter, product 2 lists its notes 2
// and 6.
TEST_F(ConsultaMovProdutoTest, RegistroDeProdutoAbreComOProduto)
{
    ASSERT_TRUE(run(u"abre TfoConsultaMovProduto\npreenche edClientes \"10\"\n"_s));
    tela()->setProduto(u"2"_s);
    ASSERT_TRUE(run(uR"(
confere edClientes ""
clica btConsultar
confere-linhas DbgMovimento 2
)"_s));
}

}  // namespace
}  // namespace pcp::test
