// The forecast screen (TfoCadPrevProducao) driven through the scenario
// runner: a line included on a rail with shifts (its end, the later line
// re-chained), an item fully planned, an alteration refused for postings, a
// deletion, saves refused with nothing written and the entry kept, bad input,
// and the search boxes positioning the orders in each list order.
#include "CliforTables.h"
#include "ConstrutorParceiro.h"
#include "ConstrutorPedido.h"
#include "CompanyScreens.h"
#include "ProducaoTables.h"
#include "LinhaTempoTrilhos.h"
#include "ProductionScreens.h"
#include "uCadPrevProducao.h"

#include <QTableView>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Tests the production-forecast screen by running scenario scripts against a company database
// seeded in SetUp. The seed has five orders with items, one of them for an unregistered client,
// plus two rails and two days of morning and afternoon shifts for branch 1. Helpers write clients,
// orders, items, rails and stored forecast lines straight to the store or by SQL. grade and
// linhaAtual read the screen's table views to check which order row a search box made current. The
// cases cover inclusion with rail re-chaining, the rail timeline, fully planned items, alteration,
// deletion, refused saves and the search boxes.
class TelaPrevisao : public CompanyScreens {
protected:
    void declareTables(Catalog& c) override
    {
        declareProductionTables(c);
        c.add(cliforTable());
    }
    void registerScreens(ScreenRegistry& r) override { registerProductionScreens(r); }

    void SetUp() override
    {
        CompanyScreens::SetUp();
        // Every test starts with this branch name; the Quorvela test replaces it, and TearDown
        // clears it.
        sessao().NomeFilial = u"MATRIZ"_s;
        cliente(7, u"AURORA TINTAS"_s);
        cliente(8, u"BORRACHARIA ZÉ"_s);
        cliente(12, u"CASA DAS CORES"_s);
        pedido(10, 7);
        item(10, 7, 1, 100, u"ESMALTE AZUL"_s);
        item(10, 7, 2, 50, u"FUNDO CINZA"_s);
        pedido(20, 8);
        item(20, 8, 1, 40, u"VERNIZ MARITIMO"_s);
        pedido(105, 12);
        item(105, 12, 1, 30, u"TINTA PISO"_s);
        pedido(1000, 7);
        item(1000, 7, 1, 10, u"SELADOR"_s);
        pedido(11, 30);  // its client is not registered: not listed
        trilho(1, u"MISTURADOR 1"_s);
        trilho(2, u"MOINHO"_s);
        // Days 3 and 4 of June 2024 each get shifts 07:00–12:00 and 13:00–17:00, nine hours a day.
        // Expected ends are counted over these: 10 units at 4 per hour take 2,5 h, so a start at
        // 07:00 ends at 09:30.
        for (const char* dia : {"2024-06-03", "2024-06-04"})
            for (auto [ini, fim] : {std::pair{"07:00:00", "12:00:00"}, std::pair{"13:00:00", "17:00:00"}})
                exec(u"INSERT INTO CALENDAR (Filial, Data, Hora_Ini, Hora_Fim) VALUES (1, ?, ?, ?)"_s,
                     {QString::fromLatin1(dia), QString::fromLatin1(ini), QString::fromLatin1(fim)});
    }
    void TearDown() override
    {
        // Cleared so the name set by this fixture or by a test does not stay in the session for
        // the next one.
        sessao().NomeFilial.clear();
        CompanyScreens::TearDown();
    }

    void cliente(int codigo, const QString& nome)
    {
        NovoParceiro(codigo, nome).grava(*store);
    }
    void pedido(int num, int cliente)
    {
        // Every order gets the same issue date, which grPedidos shows as 01/06/2024.
        NovoPedido(num, cliente).emissao(QDate(2024, 6, 1)).campo(u"SITUACAO"_s, u"2"_s).grava(*store);
    }
    // Cod_Reduz is 2000 plus the order number, so both items of order 10 share code 2010. Nothing
    // is cancelled, delivered or in production, and the first inclusion for item 1 of order 10
    // shows its full 100 as the balance.
    void item(int num, int cliente, int numItem, double qtd, const QString& descricao)
    {
        // the product is named by the item alone: it has no row of its own here
        gravaItemPedido(*store, {1, u"0"_s, num, cliente, numItem}, 0, qtd,
                        {{u"Cod_Reduz"_s, 2000 + num}, {u"DESCR_PROD"_s, descricao}, {u"QT_CANCELA"_s, 0},
                         {u"QT_ENTREGE"_s, 0}, {u"QT_PRODUCAO"_s, 0}, {u"Cod_Deposi"_s, 3}, {u"TAMANHO"_s, u"GL"_s}});
    }
    void trilho(int codigo, const QString& descricao)
    {
        // Every rail is stored with QtdHora 4.
        exec(u"INSERT INTO Trilho (Filial, Cod_Trilho, Descricao, QtdHora) VALUES (1, ?, ?, 4)"_s,
             {codigo, descricao});
    }
    // A stored line of item `numItem` of order `num` (client from the order).
    void previsao(int num, int numItem, int seq, int trilho, const QString& ini, const QString& fim, double qtd,
                  double saldo)
    {
        // The client code is copied from the order's row in Pdcps, so nothing is inserted for an
        // order number that is not there. numItem goes to Sequencia and seq to Seq_Prev; Qtd_Hora
        // is always 4.
        exec(u"INSERT INTO PrevProd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, Cod_Trilho, "
             u"Quantidade, Qtd_Hora, Qtd_Saldo, Ini_Prev, Fim_Prev) SELECT 1, '0', Cod_Clifor, Num_PdCp, ?, ?, ?, "
             u"?, 4, ?, ?, ? FROM Pdcps WHERE Num_PdCp = ?"_s,
             {numItem, seq, trilho, qtd, saldo, ini, fim, num});
    }
    QString texto(const QString& query) { return sql(query).toString(); }
    QTableView* grade(const QString& nome)
    {
        // Null when the screen is closed, so linhaAtual then returns -1.
        QWidget* tela = screens.find(u"TfoCadPrevProducao"_s);
        return tela ? tela->findChild<QTableView*>(nome) : nullptr;
    }
    int linhaAtual(const QString& nome)
    {
        QTableView* g = grade(nome);
        // 1-based to match the script's row numbers; 0 when the grid has no current row, -1 when
        // there is no grid.
        return g ? g->currentIndex().row() + 1 : -1;
    }
};

// The new line for order 10 starts at 07:00 and takes 10 / 4 = 2,5 h, shown as 2,30 (hours and
// minutes) and ending at 09:30. Order 20's line at 10:00 begins after the new start, so it is
// moved to start at the new end, 09:30, keeping its hour (ends 10:30). The new line takes depot 3
// from the item. The second Incluir shows 100 − 10 = 90 as the balance, and Cancelar leaves two
// rows.
TEST_F(TelaPrevisao, IncluirPlacesTheLineOverTheShiftsAndPushesTheRailsLaterLine)
{
    // a line of another order on rail 1 at 10:00, after the new one's start
    previsao(20, 1, 1, 1, u"2024-06-03 10:00:00"_s, u"2024-06-03 11:00:00"_s, 4, 4);
    run(uR"S(
        abre TfoCadPrevProducao
        confere-titulo "Cadastro de Previsões de Produção"
        confere-linhas grPedidos 4
        confere-celula grPedidos 1 "Pedido" "10"
        confere-celula grPedidos 1 "Cód.Cliente" "7"
        confere-celula grPedidos 1 "Nome Cliente" "AURORA TINTAS"
        confere-celula grPedidos 1 "Emissão" "01/06/2024"
        confere-celula grPedidos 4 "Pedido" "1000"
        confere-linhas grItens 2
        confere-celula grItens 1 "Descrição" "ESMALTE AZUL"
        confere-celula grItens 1 "Quantidade" "100,0000"
        confere-celula grItens 1 "Depós." "3"
        confere-celula grItens 1 "Tamanho" "GL"
        confere-linhas grPrevisoes 0
        confere-estado btIncluir habilitado
        confere-estado btAlterar desabilitado
        confere-estado btExcluir desabilitado
        clica Incluir
        confere pages "Lançamentos"
        confere-estado listPage oculto
        confere-estado Cod_Trilho focado
        confere edProduto "ESMALTE AZUL"
        confere edSaldo "100,000"
        confere edQtdeHoras ""
        confere-estado grTrilho oculto
        preenche Cod_Trilho "MISTURADOR 1"
        clica btOK
        confere-estado grTrilho visivel
        confere-linhas grTrilho 1
        confere-celula grTrilho 1 "Pedido" "20"
        confere-celula grTrilho 1 "Início Previsão" "03/06/2024 10:00"
        confere-estado Ini_Prev focado
        preenche Ini_Prev "03/06/2024 07:00"
        tecla Enter
        confere-estado Qtd_Hora focado
        preenche Qtd_Hora "4"
        tecla Enter
        preenche Quantidade "10"
        tecla Enter
        confere edQtdeHoras "2,30"
        confere-estado Data_Fim focado
        clica Gravar
        confere pages "Lista"
        confere-linhas grPrevisoes 1
        confere-celula grPrevisoes 1 "Seq" "1"
        confere-celula grPrevisoes 1 "Trilho" "1"
        confere-celula grPrevisoes 1 "Quantidade" "10,000"
        confere-celula grPrevisoes 1 "Início Previsão" "03/06/2024 07:00"
        confere-celula grPrevisoes 1 "Fim Previsão" "03/06/2024 09:30"
        confere-celula grPrevisoes 1 "Qtd.p/Hora" "4,000"
        confere-celula grPrevisoes 1 "Qtd.Saldo" "10,000"
        confere-estado btAlterar habilitado
        confere-sql "select Fim_Prev from PrevProd where Num_PdCp = 10" "2024-06-03 09:30:00"
        confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 10" "10"
        confere-sql "select Cod_Deposi from PrevProd where Num_PdCp = 10" "3"
        confere-sql "select Ini_Prev from PrevProd where Num_PdCp = 20" "2024-06-03 09:30:00"
        confere-sql "select Fim_Prev from PrevProd where Num_PdCp = 20" "2024-06-03 10:30:00"
        clica Incluir
        confere edSaldo "90,000"
        clica Cancelar
        confere-sql "select count(*) from PrevProd" "2"
    )S"_s);
}

// The timeline shows only the chosen rail, and only that rail's lines in the week of the start. On
// 04/06/2024 rail 1 shows order 20's line of 03/06.
TEST_F(TelaPrevisao, TheChosenRailsTimelineFollowsTheRailAndTheWeekOfTheStart)
{
    previsao(20, 1, 1, 1, u"2024-06-03 10:00:00"_s, u"2024-06-03 11:00:00"_s, 4, 4);
    previsao(105, 1, 1, 2, u"2024-06-03 07:00:00"_s, u"2024-06-03 08:00:00"_s, 4, 4);
    run(uR"S(
        abre TfoCadPrevProducao
        clica Incluir
        confere-estado LinhaTempoTrilhos oculto
        preenche Cod_Trilho "MISTURADOR 1"
        confere-estado LinhaTempoTrilhos visivel
        preenche Ini_Prev "04/06/2024 07:00"
        tecla Enter
    )S"_s);
    auto* tela = qobject_cast<TfoCadPrevProducao*>(screens.find(u"TfoCadPrevProducao"_s));
    ASSERT_TRUE(tela);
    const LinhaTempoTrilhos* quadro = tela->linhaTempoTrilho();
    EXPECT_EQ(quadro->quantidadeTrilhos(), 1);
    EXPECT_EQ(quadro->quantidadeBarras(), 1);  // rail 1's line of that week; rail 2's is not on it
    run(uR"S(
        preenche Cod_Trilho "MOINHO"
    )S"_s);
    // MOINHO holds order 105's line of 03/06 in the same week, so there is still one bar, now rail
    // 2's.
    EXPECT_EQ(quadro->quantidadeBarras(), 1);
    run(uR"S(
        preenche Ini_Prev "04/06/2025 07:00"
        tecla Enter
    )S"_s);
    EXPECT_EQ(quadro->quantidadeBarras(), 0);  // a week a year later holds none
}

// Item 2 of order 10 has 50 and a stored line of 50, so Incluir shows the message and stays on the
// list. Item 1, with nothing planned, still opens the entry page.
TEST_F(TelaPrevisao, AnItemFullyPlannedTakesNoFurtherLine)
{
    previsao(10, 2, 1, 2, u"2024-06-03 07:00:00"_s, u"2024-06-04 07:30:00"_s, 50, 50);
    run(uR"S(
        abre TfoCadPrevProducao
        seleciona grItens 2
        confere-linhas grPrevisoes 1
        mensagem "Toda quantidade já está programada!"
        clica Incluir
        confere pages "Lista"
        confere-estado BotaoGravar desabilitado
        seleciona grItens 1
        clica Incluir
        confere pages "Lançamentos"
        clica Cancelar
    )S"_s);
}

TEST_F(TelaPrevisao, AlterarRefusesLinesWithPostingsAndReplacesAFreeOne)
{
    previsao(10, 1, 1, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 10, 4);  // in production
    previsao(10, 1, 2, 1, u"2024-06-03 13:00:00"_s, u"2024-06-03 14:00:00"_s, 4, 0);   // produced
    previsao(10, 1, 3, 1, u"2024-06-04 07:00:00"_s, u"2024-06-04 08:00:00"_s, 4, 4);   // not started
    previsao(20, 1, 1, 1, u"2024-06-04 08:00:00"_s, u"2024-06-04 09:00:00"_s, 4, 4);   // the next on the rail
    run(uR"S(
        abre TfoCadPrevProducao
        confere-linhas grPrevisoes 3
        seleciona grPrevisoes 1
        mensagem "Item em produção!"
        clica Alterar
        confere pages "Lista"
        seleciona grPrevisoes 2
        mensagem "Item já produzido!"
        clica Alterar
        confere pages "Lista"
        seleciona grPrevisoes 3
        clica Alterar
        confere pages "Lançamentos"
        confere Cod_Trilho "MISTURADOR 1"
        confere Ini_Prev "04/06/2024 07:00"
        confere Fim_Prev "04/06/2024 08:00"
        confere edSaldo "86,000"
        confere edQtdeHoras "1,00"
        confere-estado Quantidade habilitado
        confere-estado grTrilho visivel
        confere-linhas grTrilho 3
        confere-celula grTrilho 3 "Pedido" "20"
        confere-estado Ini_Prev focado
        preenche Quantidade "8"
        tecla Enter
        confere edQtdeHoras "2,00"
        clica Gravar
        confere pages "Lista"
        confere-sql "select Quantidade from PrevProd where Num_PdCp = 10 and Seq_Prev = 3" "8"
        confere-sql "select Fim_Prev from PrevProd where Num_PdCp = 10 and Seq_Prev = 3" "2024-06-04 09:00:00"
        confere-sql "select Ini_Prev from PrevProd where Num_PdCp = 20" "2024-06-04 09:00:00"
        confere-sql "select Fim_Prev from PrevProd where Num_PdCp = 20" "2024-06-04 10:00:00"
        confere-celula grPrevisoes 3 "Fim Previsão" "04/06/2024 09:00"
    )S"_s);
}

// For a branch named QUORVELA TINTAS the quantity field is open on Incluir but locked on Alterar.
// The new start is stored as typed with the end left at 08:00, although 05:00 lies before the
// 07:00 shift.
TEST_F(TelaPrevisao, QuorvelaKeepsTheQuantityOfAnAlteredLineAndStoresItAsGiven)
{
    sessao().NomeFilial = u"QUORVELA TINTAS"_s;
    previsao(10, 1, 1, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 08:00:00"_s, 4, 4);
    run(uR"S(
        abre TfoCadPrevProducao
        clica Incluir
        confere-estado Quantidade habilitado
        clica Cancelar
        clica Alterar
        confere-estado Quantidade desabilitado
        preenche Ini_Prev "03/06/2024 05:00"
        clica Gravar
        confere pages "Lista"
        confere-sql "select Ini_Prev from PrevProd where Num_PdCp = 10" "2024-06-03 05:00:00"
        confere-sql "select Fim_Prev from PrevProd where Num_PdCp = 10" "2024-06-03 08:00:00"
    )S"_s);
}

TEST_F(TelaPrevisao, ExcluirAsksAndLeavesThePostings)
{
    previsao(10, 1, 1, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 10, 6);
    previsao(10, 1, 2, 1, u"2024-06-03 13:00:00"_s, u"2024-06-03 14:00:00"_s, 4, 4);
    exec(u"INSERT INTO BxPrvPrd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, Seq_Baixa, "
         u"Qtd_Produz) VALUES (1, '0', 7, 10, 1, 1, 1, 4)"_s);
    run(uR"S(
        abre TfoCadPrevProducao
        seleciona grPrevisoes 1
        mensagem "Confirma eliminação deste registro ?" botoes SimNao responde Nao
        clica Excluir
        confere-sql "select count(*) from PrevProd" "2"
        seleciona grPrevisoes 1
        mensagem "Confirma eliminação deste registro ?" botoes SimNao responde Sim
        clica Excluir
        confere-linhas grPrevisoes 1
        confere-celula grPrevisoes 1 "Seq" "2"
        confere-sql "select count(*) from PrevProd where Seq_Prev = 1" "0"
        confere-sql "select count(*) from BxPrvPrd" "1"
        confere-sql "select Ini_Prev from PrevProd where Seq_Prev = 2" "2024-06-03 13:00:00"
        clica Incluir
        confere edSaldo "96,000"
        clica Cancelar
        seleciona grPrevisoes 1
        mensagem "Confirma eliminação deste registro ?" botoes SimNao responde Sim
        clica Excluir
        confere-linhas grPrevisoes 0
        confere-estado btAlterar desabilitado
        confere-estado btExcluir desabilitado
    )S"_s);
}

// Each case opens an inclusion for item 1 of order 10 while order 20's line holds 07:00–09:30 on
// rail 1. A refused save must show the message, stay on Lançamentos with the named field focused
// and Gravar enabled, and leave PrevProd with its one row.
TEST_F(TelaPrevisao, ARefusedSaveWritesNothingAndKeepsTheEntry)
{
    previsao(20, 1, 1, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 10, 10);
    struct Caso {
        const char* nome;
        QString trilho, inicio, porHora, quantidade;
        QString mensagem;
        QString icone;
        QString focado;
    };
    // A start of 08:00 falls inside order 20's 07:00–09:30 line, and 12:30 falls in the lunch gap.
    // 100,5 exceeds the item's 100. For "03/06" the message quotes the field's masked text. On
    // MOINHO, 20 at 4/h needs 5 h, but 04/06 has only 4 h from 13:00 to 17:00 and no later day, so
    // 1,00 h is left over.
    const Caso casos[] = {
        {"sem trilho", u""_s, u"03/06/2024 13:00"_s, u"4"_s, u"10"_s, u"Trilho inválido"_s, {}, u"Cod_Trilho"_s},
        {"sem início", u"MISTURADOR 1"_s, u""_s, u"4"_s, u"10"_s, u"Data Início inválida"_s, {}, u"Ini_Prev"_s},
        {"data impossível", u"MISTURADOR 1"_s, u"31/02/2024 13:00"_s, u"4"_s, u"10"_s,
         u"'31/02/2024 13:00' não é uma data e hora válidas (campo Data Início)"_s, u"erro"_s, u"Ini_Prev"_s},
        {"hora impossível", u"MISTURADOR 1"_s, u"03/06/2024 25:00"_s, u"4"_s, u"10"_s,
         u"'03/06/2024 25:00' não é uma data e hora válidas (campo Data Início)"_s, u"erro"_s, u"Ini_Prev"_s},
        {"data incompleta", u"MISTURADOR 1"_s, u"03/06"_s, u"4"_s, u"10"_s,
         u"'03/06/ :' não é uma data e hora válidas (campo Data Início)"_s, u"erro"_s, u"Ini_Prev"_s},
        {"letras na quantidade", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"4"_s, u"12a"_s,
         u"'12a' não é um número válido (campo Quantidade)"_s, u"erro"_s, u"Quantidade"_s},
        {"letras na produção", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"x"_s, u"10"_s,
         u"'x' não é um número válido (campo Qtd.por Hora)"_s, u"erro"_s, u"Qtd_Hora"_s},
        {"sem quantidade", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"4"_s, u""_s, u"Quantidade inválida"_s, {},
         u"Quantidade"_s},
        {"quantidade zero", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"4"_s, u"0"_s, u"Quantidade inválida"_s, {},
         u"Quantidade"_s},
        {"quantidade negativa", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"4"_s, u"-5"_s,
         u"Quantidade deve ser maior que zero"_s, {}, u"Quantidade"_s},
        {"acima do saldo", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"4"_s, u"100,5"_s,
         u"Quantidade maior que o saldo!"_s, {}, u"Quantidade"_s},
        {"produção zero", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"0"_s, u"10"_s, u"Qtd.por Hora inválida"_s, {},
         u"Qtd_Hora"_s},
        // what the field shows as 0,000 is no production, whatever was typed
        {"produção que a tela mostra zero", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"0,00001"_s, u"10"_s,
         u"Qtd.por Hora inválida"_s, {}, u"Qtd_Hora"_s},
        {"quantidade de 17 dígitos", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"4"_s, u"12345678901234567"_s,
         u"'12345678901234567' não é um número dentro do limite de 15 dígitos antes da vírgula (campo "
         u"Quantidade)"_s, u"erro"_s, u"Quantidade"_s},
        {"produção negativa", u"MISTURADOR 1"_s, u"03/06/2024 13:00"_s, u"-4"_s, u"10"_s,
         u"Produção por hora deve ser maior que zero"_s, {}, u"Qtd_Hora"_s},
        {"dentro de outra linha", u"MISTURADOR 1"_s, u"03/06/2024 08:00"_s, u"4"_s, u"10"_s,
         u"Já existe uma previsão dentro deste período!"_s, {}, u"Ini_Prev"_s},
        {"fora dos turnos", u"MISTURADOR 1"_s, u"03/06/2024 12:30"_s, u"4"_s, u"10"_s,
         u"A Data Início está fora dos turnos cadastrados!"_s, {}, u"Ini_Prev"_s},
        {"calendário curto", u"MOINHO"_s, u"04/06/2024 13:00"_s, u"4"_s, u"20"_s,
         u"      1,00 horas não foram programadas por falta de turnos!"_s, {}, u"Ini_Prev"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rail is filled only when the case names one; the icon suffix is added only for cases
        // that expect an error icon.
        const QString escolheTrilho = c.trilho.isEmpty() ? QString() : u"preenche Cod_Trilho \"%1\""_s.arg(c.trilho);
        const QString icone = c.icone.isEmpty() ? QString() : u" icone "_s + c.icone;
        // After each refusal the same entry, corrected, saves 10 at 4/h from 13:00, ending at
        // 15:30, with Data_Fim stored as typed in the first script.
        run(uR"S(
            abre TfoCadPrevProducao
            clica Incluir
            %1
            preenche Ini_Prev "%2"
            preenche Qtd_Hora "%3"
            preenche Quantidade "%4"
            preenche Data_Fim "10/06/2024"
            mensagem "%5"%6
            clica Gravar
            confere pages "Lançamentos"
            confere-estado %7 focado
            confere-estado BotaoGravar habilitado
            confere-sql "select count(*) from PrevProd" "1"
            confere-sql "select Ini_Prev from PrevProd" "2024-06-03 07:00:00"
        )S"_s.arg(escolheTrilho, c.inicio, c.porHora, c.quantidade, c.mensagem, icone, c.focado));
        // the entry is kept: corrected, it saves
        run(uR"S(
            preenche Cod_Trilho "MISTURADOR 1"
            preenche Ini_Prev "03/06/2024 13:00"
            preenche Qtd_Hora "4"
            preenche Quantidade "10"
            clica Gravar
            confere pages "Lista"
            confere-sql "select count(*) from PrevProd" "2"
            confere-sql "select Fim_Prev from PrevProd where Num_PdCp = 10" "2024-06-03 15:30:00"
            confere-sql "select Data_Fim from PrevProd where Num_PdCp = 10" "2024-06-10"
            fecha
        )S"_s);
        // Removes the saved line so the next case again sees only order 20's line and the full
        // balance. After the loop, 14 at 4/h from 09:30 takes 2,5 h until noon and 1 h from 13:00,
        // ending at 14:00.
        exec(u"DELETE FROM PrevProd WHERE Num_PdCp = 10"_s);
    }
    // a start exactly at the end of a line is no overlap; the shift holding
    // the start is walked from there
    run(uR"S(
        abre TfoCadPrevProducao
        clica Incluir
        preenche Cod_Trilho "MISTURADOR 1"
        preenche Ini_Prev "03/06/2024 09:30"
        preenche Qtd_Hora "4"
        preenche Quantidade "14"
        clica Gravar
        confere-sql "select Fim_Prev from PrevProd where Num_PdCp = 10" "2024-06-03 14:00:00"
    )S"_s);
}

// The list starts ordered by number: 10, 20, 105, 1000, with order 11 left out. "105" makes row 3
// current, "100" reaches 1000 at row 4 as the first number beginning with it, and "1057" matches
// nothing, so the row does not change.
TEST_F(TelaPrevisao, SearchBoxesPositionTheOrdersInEachOrder)
{
    run(uR"S(
        abre TfoCadPrevProducao
        preenche edPesqPedido "105"
        confere-celula grItens 1 "Descrição" "TINTA PISO"
    )S"_s);
    EXPECT_EQ(linhaAtual(u"grPedidos"_s), 3);
    run(uR"S(
        preenche edPesqPedido "100"
        confere-celula grItens 1 "Descrição" "SELADOR"
    )S"_s);
    EXPECT_EQ(linhaAtual(u"grPedidos"_s), 4);
    run(uR"S(
        preenche edPesqPedido "1057"
        confere-celula grItens 1 "Descrição" "TINTA PISO"
    )S"_s);
    EXPECT_EQ(linhaAtual(u"grPedidos"_s), 3) << "no order begins with 1057: the list stays on 105";

    // entering the client box clears the others and lists by client code
    run(uR"S(
        preenche edPesqCliente "8"
        confere edPesqPedido ""
        confere-celula grPedidos 1 "Cód.Cliente" "7"
        confere-celula grPedidos 2 "Pedido" "1000"
        confere-celula grPedidos 3 "Cód.Cliente" "8"
        confere-celula grItens 1 "Descrição" "VERNIZ MARITIMO"
    )S"_s);
    // Listed by client code 7, 7, 8, 12: orders 10 and 1000 come first, and order 20, client 8, is
    // row 3.
    EXPECT_EQ(linhaAtual(u"grPedidos"_s), 3);
    run(uR"S(
        preenche edPesqCliente "1"
        confere-celula grItens 1 "Descrição" "TINTA PISO"
    )S"_s);
    // "1" reaches client 12, the first code beginning with 1, at row 4.
    EXPECT_EQ(linhaAtual(u"grPedidos"_s), 4);

    // by name, ignoring case and accents
    run(uR"S(
        preenche edPesqNome "borracharia ze"
        confere edPesqCliente ""
        confere-celula grPedidos 1 "Nome Cliente" "AURORA TINTAS"
        confere-celula grPedidos 3 "Nome Cliente" "BORRACHARIA ZÉ"
        confere-celula grItens 1 "Descrição" "VERNIZ MARITIMO"
    )S"_s);
    // Listed by name: AURORA (twice), BORRACHARIA, CASA; the lowercase, unaccented text still
    // finds BORRACHARIA ZÉ at row 3.
    EXPECT_EQ(linhaAtual(u"grPedidos"_s), 3);
    run(uR"S(
        preenche edPesqNome "cása"
        confere-celula grItens 1 "Descrição" "TINTA PISO"
    )S"_s);
    // "cása" matches CASA DAS CORES at row 4 although its accent is not in the name.
    EXPECT_EQ(linhaAtual(u"grPedidos"_s), 4);
    run(uR"S(
        preenche edPesqNome "AUR"
        confere-celula grItens 1 "Descrição" "ESMALTE AZUL"
    )S"_s);
    EXPECT_EQ(linhaAtual(u"grPedidos"_s), 1);

    // back to the number: the list is by number again
    run(uR"S(
        preenche edPesqPedido "2"
        confere edPesqNome ""
        confere-celula grPedidos 2 "Pedido" "20"
        confere-celula grItens 1 "Descrição" "VERNIZ MARITIMO"
    )S"_s);
    // With the list back in number order, "2" reaches order 20 at row 2.
    EXPECT_EQ(linhaAtual(u"grPedidos"_s), 2);
}

}  // namespace
}  // namespace pcp::test
