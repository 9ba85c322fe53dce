// The screens "Baixa Quantidades Produzidas" and "Atualiza saldo previsão de
// produção" driven by the scenario runner: the list in its three orders and
// its searches, a posting included, altered, refused, cancelled and deleted,
// and the balance recomputation with the order statuses, also interrupted.
#include "CliforTables.h"
#include "ConstrutorParceiro.h"
#include "ConstrutorPedido.h"
#include "CompanyScreens.h"
#include "ProducaoTables.h"
#include "Linhas.h"
#include "ProcessScreen.h"
#include "ProductionScreens.h"
#include "ResultadoExecucao.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens the production screens on a company with rails, two clients, two orders and their forecast
// lines, and drives them with scenario scripts.
class TelaBaixaProducao : public CompanyScreens {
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
        for (auto [cod, nome] : {std::pair{1, u"MISTURADOR 1"_s}, std::pair{2, u"MOINHO"_s}, std::pair{3, u"ENVASE"_s}})
            exec(u"INSERT INTO Trilho (Filial, Cod_Trilho, Descricao, QtdHora) VALUES (1, ?, ?, 100)"_s, {cod, nome});
        exec(u"INSERT INTO Trilho (Filial, Cod_Trilho, Descricao, QtdHora) VALUES (2, 9, 'OUTRA FILIAL', 100)"_s);
        for (auto [cod, nome] : {std::pair{7, u"ÁGUA LIMPA TINTAS"_s}, std::pair{8, u"CONSTRUTORA BETA"_s}})
            NovoParceiro(cod, nome).grava(*store);
        // order 10 of client 7: item 1 (formula ST 101) of 100 on rail 2, not
        // posted; order 20 of client 8: item 1 (ST 102) of 50 on rail 1, posted 20
        pedido(10, 7, u"2"_s);
        item(10, 7, 1, 100, 0, u"ST 101"_s, u"TINTA LATEX BRANCO"_s);
        // Order 10's line on rail 2: 100, balance 100, 40 per hour, 07:00-09:30 on 4 June.
        linha(10, 7, 1, 2, 100, 100);
        pedido(20, 8, u"4"_s);
        item(20, 8, 1, 50, 20, u"ST 102"_s, u"ESMALTE AZUL"_s);
        // Order 20's line keeps 30 of 50 open, matching the posting of 20 inserted next.
        linha(20, 8, 1, 1, 50, 30);
        exec(u"INSERT INTO BxPrvPrd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, Seq_Baixa, "
             u"Qtd_Produz, Ini_Prod, Fim_Prod, Cod_Trilho) VALUES (1, '0', 8, 20, 1, 1, 1, 20, "
             u"'2024-06-03 07:00:00', '2024-06-03 09:00:00', 1)"_s);
    }

    void pedido(int num, int cliente, const QString& situacao)
    {
        // Emission 1 June 2024; the status is written as given.
        NovoPedido(num, cliente).emissao(QDate(2024, 6, 1)).campo(u"SITUACAO"_s, situacao).grava(*store);
    }
    void item(int num, int cliente, int numItem, double qtd, double produzido, const QString& formula,
              const QString& descricao)
    {
        // Key: branch 1, system "0", order, client and item number; QT_PRODUCAO starts at the
        // produced amount that postings add to or take from.
        gravaItemPedido(*store, {1, u"0"_s, num, cliente, numItem}, 0, qtd,
                        {{u"QT_CANCELA"_s, 0}, {u"QT_ENTREGE"_s, 0}, {u"QT_PRODUCAO"_s, produzido},
                         {u"Formula"_s, formula}, {u"DESCR_PROD"_s, descricao}});
    }
    void linha(int num, int cliente, int seq, int trilho, double qtd, double saldo)
    {
        // Each line is Seq_Prev 1 of its item; the seq argument goes into Sequencia.
        exec(u"INSERT INTO PrevProd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, Cod_Trilho, "
             u"Quantidade, Qtd_Hora, Qtd_Saldo, Ini_Prev, Fim_Prev) VALUES (1, '0', ?, ?, ?, 1, ?, ?, 40, ?, "
             u"'2024-06-04 07:00:00', '2024-06-04 09:30:00')"_s,
             {cliente, num, seq, trilho, qtd, saldo});
    }
};

TEST_F(TelaBaixaProducao, TheListInItsOrdersWithItsSearches)
{
    // Rows start ordered by rail; the formula box follows the selected row, which shows where a
    // search moved it. The name search ignores case and accents. Typing in one search box empties
    // the other two and reorders the list by that box's key, so row 1 changes with it. With "9"
    // typed the selection stays on order 20.
    run(uR"S(
        abre TfoBaixaProducao
        confere-titulo "Baixa Quantidades Produzidas"
        confere-estado tsLista visivel
        confere-estado tsBaixa oculto
        confere-linhas grPrevisoes 2
        # by rail: order 20 (rail 1) before order 10 (rail 2)
        confere-celula grPrevisoes 1 "Trilho" "1"
        confere-celula grPrevisoes 1 "Pedido" "20"
        confere-celula grPrevisoes 1 "Seq." "1"
        confere-celula grPrevisoes 1 "Seq.Prv." "1"
        confere-celula grPrevisoes 1 "Cliente" "CONSTRUTORA BETA"
        confere-celula grPrevisoes 1 "Quantidade" "50,000"
        confere-celula grPrevisoes 1 "Início Previsão" "04/06/2024 07:00"
        confere-celula grPrevisoes 1 "Fim Previsão" "04/06/2024 09:30"
        confere-celula grPrevisoes 1 "Qtd.p/Hora" "40,000"
        confere-celula grPrevisoes 1 "Qtd.Saldo" "30,000"
        confere edFormula "ST 102"
        confere-linhas grBaixas 1
        confere-celula grBaixas 1 "Qtd.Produzida" "20,000"
        confere-estado btAlterar habilitado
        confere-estado btExcluir habilitado
        seleciona grPrevisoes 2
        confere edFormula "ST 101"
        confere-linhas grBaixas 0
        confere-estado btIncluir habilitado
        confere-estado btAlterar desabilitado
        confere-estado btExcluir desabilitado
        # the name ignoring case and accents, in the order of names
        preenche edPesqNome "agua"
        confere-celula grPrevisoes 1 "Cliente" "CONSTRUTORA BETA"
        confere edFormula "ST 101"
        preenche edPesqNome "constr"
        confere edFormula "ST 102"
        # entering another box clears the three and lists in its order
        preenche edPesqPedido "1"
        confere edPesqNome ""
        confere-celula grPrevisoes 1 "Pedido" "10"
        confere edFormula "ST 101"
        preenche edPesqPedido "2"
        confere edFormula "ST 102"
        preenche edPesqPedido "9"
        confere edFormula "ST 102"
        preenche edPesqTrilho "2"
        confere edPesqPedido ""
        confere-celula grPrevisoes 1 "Pedido" "20"
        confere edFormula "ST 101"
        clica Fechar
    )S"_s);
}

// On order 10 the offered quantity is the whole balance 100, leaving 0; typing 30 shows 70. Saving
// lowers the line balance to 70, adds 30 to the item's QT_PRODUCAO, moves the order from "2" to
// "4" and writes the posting's rail, code 3, onto the forecast line too.
TEST_F(TelaBaixaProducao, APostingIncludedAlteredAndDeleted)
{
    // The second posting takes the remaining 70, after which Incluir is refused. Altering it
    // offers at most 70, so 70,5 is refused and 60 frees 10. Deleting the 30 brings the balance to
    // 10 + 30 = 40 and production to 90 - 30 = 60, with the status still "4".
    run(uR"S(
        abre TfoBaixaProducao
        seleciona grPrevisoes 2
        clica Incluir
        confere-estado tsBaixa visivel
        confere-estado tsLista oculto
        confere-estado Ini_Prod focado
        confere Ini_Prod "01/06/2024 00:00"
        confere Qtd_Produz "100,000"
        confere lbSaldo "     0,000"
        confere lbProduto "TINTA LATEX BRANCO"
        confere Ini_Prev "04/06/2024 07:00"
        confere Fim_Prev "04/06/2024 09:30"
        confere Cod_Trilho "MOINHO"
        preenche Ini_Prod "03/06/2024 07:00"
        preenche Fim_Prod "03/06/2024 08:30"
        preenche Qtd_Produz "30"
        tecla Enter
        confere lbSaldo "    70,000"
        confere-estado Cod_Trilho focado
        preenche Cod_Trilho "ENVASE"
        clica Gravar
        confere-estado tsLista visivel
        confere-estado grBaixas focado
        confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 10" "70"
        confere-sql "select QT_PRODUCAO from Pdcpi where Num_Pdcp = 10" "30"
        confere-sql "select SITUACAO from Pdcps where Num_PdCp = 10" "4"
        confere-sql "select Cod_Trilho from PrevProd where Num_PdCp = 10" "3"
        confere-sql "select Fim_Prod from BxPrvPrd where Num_PdCp = 10" "2024-06-03 08:30:00"
        confere-celula grPrevisoes 2 "Qtd.Saldo" "70,000"
        confere-linhas grBaixas 1
        confere-celula grBaixas 1 "Seq.Bx." "1"
        confere-celula grBaixas 1 "Qtd.Produzida" "30,000"

        # a second one takes the rest, then nothing is left
        clica Incluir
        confere Qtd_Produz "70,000"
        clica Gravar
        confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 10" "0"
        confere-sql "select QT_PRODUCAO from Pdcpi where Num_Pdcp = 10" "100"
        confere-linhas grBaixas 2
        confere-celula grBaixas 2 "Seq.Bx." "2"
        confere-estado grBaixas focado
        mensagem "Toda quantidade já está baixada!"
        clica Incluir
        confere-estado tsLista visivel

        # altering the 70: the balance offered is 70; too much is refused
        seleciona grBaixas 2
        clica Alterar
        confere Qtd_Produz "70,000"
        confere lbSaldo "     0,000"
        confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 10" "0"
        preenche Qtd_Produz "70,5"
        mensagem "Qtd.Produzida maior que Saldo!"
        clica Gravar
        confere-estado Qtd_Produz focado
        preenche Qtd_Produz "60"
        clica Gravar
        confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 10" "10"
        confere-sql "select QT_PRODUCAO from Pdcpi where Num_Pdcp = 10" "90"
        confere-celula grBaixas 2 "Qtd.Produzida" "60,000"

        # altering and cancelling leaves the balance as it was
        seleciona grBaixas 2
        clica Alterar
        preenche Qtd_Produz "1"
        clica Cancelar
        confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 10" "10"
        confere-sql "select Qtd_Produz from BxPrvPrd where Num_PdCp = 10 and Seq_Baixa = 2" "60"

        # deleting asks first
        seleciona grBaixas 1
        mensagem "Confirma eliminação deste registro ?" botoes SimNao responde Nao
        clica Excluir
        confere-linhas grBaixas 2
        seleciona grBaixas 1
        mensagem "Confirma eliminação deste registro ?" botoes SimNao responde Sim
        clica Excluir
        confere-linhas grBaixas 1
        confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 10" "40"
        confere-sql "select QT_PRODUCAO from Pdcpi where Num_Pdcp = 10" "60"
        confere-sql "select SITUACAO from Pdcps where Num_PdCp = 10" "4"
    )S"_s);
}

TEST_F(TelaBaixaProducao, EachCheckFocusesItsField)
{
    struct Caso {
        const char* nome;
        QString ini, fim, qtd, mensagem, campo;
    };
    // Each case fills a new posting on order 20, the first row, whose balance is 30, so 30,001 is
    // over it; it gives the message expected and the field that must get focus. Unreadable dates
    // and numbers name the field's label.
    const Caso casos[] = {
        {"sem início", u""_s, u"03/06/2024 08:00"_s, u"10"_s, u"Data Início inválida!"_s, u"Ini_Prod"_s},
        {"sem fim", u"03/06/2024 07:00"_s, u""_s, u"10"_s, u"Data Fim inválida!"_s, u"Fim_Prod"_s},
        {"sem quantidade", u"03/06/2024 07:00"_s, u"03/06/2024 08:00"_s, u""_s, u"Qtd.Produzida inválida!"_s,
         u"Qtd_Produz"_s},
        {"quantidade negativa", u"03/06/2024 07:00"_s, u"03/06/2024 08:00"_s, u"-3"_s,
         u"Qtd.Produzida deve ser maior que zero!"_s, u"Qtd_Produz"_s},
        {"fim antes do início", u"03/06/2024 07:00"_s, u"02/06/2024 08:00"_s, u"10"_s,
         u"Data Início e Fim incompatíveis!"_s, u"Fim_Prod"_s},
        {"acima do saldo", u"03/06/2024 07:00"_s, u"03/06/2024 08:00"_s, u"30,001"_s,
         u"Qtd.Produzida maior que Saldo!"_s, u"Qtd_Produz"_s},
        {"data que não existe", u"31/02/2024 07:00"_s, u"03/06/2024 08:00"_s, u"10"_s,
         u"'31/02/2024 07:00' não é uma data e hora válidas (campo Data Início)"_s, u"Ini_Prod"_s},
        {"número que não é", u"03/06/2024 07:00"_s, u"03/06/2024 08:00"_s, u"1x"_s,
         u"'1x' não é um número válido (campo Qtd.Produzida)"_s, u"Qtd_Produz"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case cancels and checks that the single original posting and the balance of 30 are
        // unchanged, so no case affects the next.
        run(uR"S(
            abre TfoBaixaProducao
            clica Incluir
            preenche Ini_Prod "%1"
            preenche Fim_Prod "%2"
            preenche Qtd_Produz "%3"
            mensagem "%4"
            clica Gravar
            confere-estado %5 focado
            confere-estado tsBaixa visivel
            clica Cancelar
            confere-sql "select count(*) from BxPrvPrd" "1"
            confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 20" "30"
            fecha
        )S"_s.arg(c.ini, c.fim, c.qtd, c.mensagem, c.campo));
    }
}

TEST_F(TelaBaixaProducao, ClosingWhileEditingAsksWhenSomethingChanged)
{
    // Closing right after Incluir, nothing typed, closes without asking; after a change the close
    // asks, "Nao" keeps editing and "Sim" discards the 25.
    run(uR"S(
        abre TfoBaixaProducao
        clica Incluir
        fecha
        confere-sql "select count(*) from BxPrvPrd" "1"
        abre TfoBaixaProducao
        seleciona grBaixas 1
        clica Alterar
        preenche Qtd_Produz "25"
        mensagem "Deseja descartar as alterações?" botoes SimNao responde Nao
        fecha
        confere-estado tsBaixa visivel
        mensagem "Deseja descartar as alterações?" botoes SimNao responde Sim
        fecha
        confere-sql "select Qtd_Produz from BxPrvPrd" "20"
        confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 20" "30"
    )S"_s);
    // After the discarded change the screen is closed.
    EXPECT_FALSE(ui.isOpen(u"TfoBaixaProducao"_s));
}

TEST_F(TelaBaixaProducao, TheBalanceScreenRecomputesAndCloses)
{
    // a stale balance, and an order whose postings were all deleted
    exec(u"UPDATE PrevProd SET Qtd_Saldo = 12 WHERE Num_PdCp = 10"_s);
    exec(u"UPDATE Pdcps SET SITUACAO = '4' WHERE Num_PdCp = 10"_s);
    // Unchecked, only balances are recomputed: 12 back to 100, status "4" kept. Checked, order 10
    // with nothing produced goes to "2" and order 20, partly produced, stays "4".
    run(uR"S(
        abre TfoAtualizaSaldoPrevisoProducao
        confere-titulo "Atualiza saldo previsão de produção"
        confere-estado ckSituacao desmarcado
        clica OK
        confere-sql "select Qtd_Saldo from PrevProd where Num_PdCp = 10" "100"
        confere-sql "select SITUACAO from Pdcps where Num_PdCp = 10" "4"
    )S"_s);
    // A finished run closes the screen.
    EXPECT_FALSE(ui.isOpen(u"TfoAtualizaSaldoPrevisoProducao"_s));
    run(uR"S(
        abre TfoAtualizaSaldoPrevisoProducao
        preenche ckSituacao sim
        clica OK
        confere-sql "select SITUACAO from Pdcps where Num_PdCp = 10" "2"
        confere-sql "select SITUACAO from Pdcps where Num_PdCp = 20" "4"
    )S"_s);
    EXPECT_FALSE(ui.isOpen(u"TfoAtualizaSaldoPrevisoProducao"_s));
}

TEST_F(TelaBaixaProducao, TheBalanceScreenTellsTheMenuWhatItChanged)
{
    exec(u"UPDATE PrevProd SET Qtd_Saldo = 12 WHERE Num_PdCp = 10"_s);
    QString resultado;
    // Captures the text the screen hands to the menu after a run.
    ResultadoExecucaoScope escopo([&](const QString& t) { resultado = t; });
    run(uR"S(
        abre TfoAtualizaSaldoPrevisoProducao
        preenche ckSituacao sim
        clica OK
    )S"_s);
    // Only order 10's balance was wrong.
    EXPECT_EQ(resultado, u"Atualiza saldo previsão de produção: 1 saldo alterado"_s);
}

// "Interromper" between the balances and the statuses: the balances are
// stored, the statuses wait, the screen stays open saying so, and OK again
// leaves what one run leaves.
TEST_F(TelaBaixaProducao, TheBalanceScreenInterruptedIsFinishedByTheNextRun)
{
    // Puts order 10 back into the stale state both runs start from.
    const auto desacerta = [this] {
        exec(u"UPDATE PrevProd SET Qtd_Saldo = 12 WHERE Num_PdCp = 10"_s);
        exec(u"UPDATE Pdcps SET SITUACAO = '4' WHERE Num_PdCp = 10"_s);
    };
    // Stored balances and statuses as one string, to compare a single run with an interrupted one
    // finished by a second run.
    const auto guardado = [this]() -> QString {
        return linhasJuntas(store->db(), u"SELECT Num_PdCp, Qtd_Saldo FROM PrevProd ORDER BY Num_PdCp"_s) + u" / "_s
               + linhasJuntas(store->db(), u"SELECT Num_PdCp, SITUACAO FROM Pdcps ORDER BY Num_PdCp"_s);
    };
    const QString abreMarcado = uR"S(
        abre TfoAtualizaSaldoPrevisoProducao
        preenche ckSituacao sim
    )S"_s;
    desacerta();
    // Reference: one full run from the stale state.
    run(abreMarcado + u"clica OK"_s);
    const QString umaVez = guardado();

    desacerta();
    QString barra;
    ResultadoExecucaoScope menu([&](const QString& t) { barra = t; });
    run(abreMarcado);
    auto* tela = qobject_cast<ProcessScreen*>(ui.screens.find(u"TfoAtualizaSaldoPrevisoProducao"_s));
    ASSERT_TRUE(tela);
    // the bar reaches 1 of 2 after the first step: the user presses "Interromper"
    const QMetaObject::Connection clique =
        QObject::connect(tela->progressBar(), &QProgressBar::valueChanged, [&](int v) {
            if (v == 1 && tela->progressBar()->maximum() == 2)
                QTest::mouseClick(tela->interruptButton(), Qt::LeftButton);
        });
    run(u"clica OK"_s);
    // Disconnected so the next OK runs to the end.
    QObject::disconnect(clique);
    const QString parou = u"Interrompido após 1 de 2 etapas. Execute de novo para concluir."_s;
    EXPECT_EQ(tela->statusLine()->text(), parou);
    EXPECT_EQ(barra, u"Atualiza saldo previsão de produção: "_s + parou);
    EXPECT_TRUE(ui.isOpen(u"TfoAtualizaSaldoPrevisoProducao"_s)) << "an interrupted run keeps the screen";
    // The first step stored the balance; order 10's status still waits at "4".
    EXPECT_EQ(sql(u"SELECT Qtd_Saldo FROM PrevProd WHERE Num_PdCp = 10"_s).toInt(), 100);
    EXPECT_EQ(sql(u"SELECT SITUACAO FROM Pdcps WHERE Num_PdCp = 10"_s).toString(), u"4"_s);

    // A second OK does both steps and leaves the same data as the single run, then closes.
    run(u"clica OK"_s);
    EXPECT_EQ(guardado(), umaVez);
    EXPECT_FALSE(ui.isOpen(u"TfoAtualizaSaldoPrevisoProducao"_s));
}

}  // namespace
}  // namespace pcp::test
