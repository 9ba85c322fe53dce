// Production postings: the proposal of "Incluir", the checks of "Gravar",
// the writes kept together, alterations and their cancellation, deletions,
// and what another workstation or a crash can and cannot do to them.
#include "BaixaProducao.h"
#include "CliforTables.h"
#include "ConstrutorParceiro.h"
#include "PrevisaoFixture.h"
#include "RecusaNoBanco.h"

namespace pcp::test {
namespace {

// Incluir proposes an end at this moment cut to the minute, 16:45, dropping the 30 seconds.
const QDateTime kAgora = dataHora(QDate(2024, 6, 5), QTime(16, 45, 30));

class BaixaProducao : public PrevisaoFixture {
protected:
    void SetUp() override
    {
        // Adds the client table to the production tables, which the list's name order needs.
        Catalog c;
        declareProductionTables(c);
        c.add(cliforTable());
        store = Store::openCompany(tmp.path(), c);
        preparaLinhaDeCem();
    }

    // Order 10 (issued 01/06/2024, status "2") of client 7: item 1 of 100
    // units, one forecast line of 100 on rail 1; item 2 of 50, a line of 50 on
    // rail 2. Nothing posted.
    void preparaLinhaDeCem()
    {
        // Cleared first so the cases of one test can call this again and start from the same
        // order.
        for (const char* t : {"Pdcps", "Pdcpi", "PrevProd", "BxPrvPrd"})
            db().exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        pedido(10);
        item(10, 1, 100);
        item(10, 2, 50);
        previsao(10, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 100, 40);
        // Item 2's line is written by hand to give it size GL, warehouse 3 and lot 44, which its
        // posting is checked to carry.
        linha(u"PrevProd"_s, {{u"Filial"_s, 1}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, 7}, {u"Num_PdCp"_s, 10},
                              {u"Sequencia"_s, 2}, {u"Seq_Prev"_s, 1}, {u"Cod_Trilho"_s, 2}, {u"Quantidade"_s, 50},
                              {u"Qtd_Hora"_s, 25}, {u"Qtd_Saldo"_s, 50}, {u"Tamanho"_s, u"GL"_s},
                              {u"Cod_Deposi"_s, 3}, {u"Num_Lote"_s, 44}});
    }

    // Forecast line Seq_Prev 1 of the item of order 10, client 7, branch 1; baixaDaLinha adds the
    // posting's Seq_Baixa.
    static ChaveLinhaPrevisao linhaDoItem(int item = 1) { return {{1, u"0"_s, 10, 7, item}, 1}; }
    static ChaveBaixa baixaDaLinha(int seq, int item = 1) { return {linhaDoItem(item), seq}; }
    ContextoBaixaProducao contexto() const { return {1, 0}; }

    // "Incluir" on the line, the quantity typed, "Gravar".
    GravacaoBaixa inclui(double qtd, int item = 1)
    {
        std::optional<EdicaoBaixa> e = iniciaInclusao(*store, contexto(), linhaDoItem(item), kAgora);
        // A refused Incluir has already said why, so the helper only records the failure and
        // returns a default result.
        if (!e) {
            ADD_FAILURE() << "Incluir recusado";
            return {};
        }
        // Everything Incluir proposed is kept except the quantity, so dates and rail stay as
        // offered.
        Baixa v = e->baixa;
        v.qtdProduz = Decimal4::fromDouble(qtd);
        return gravaBaixa(*store, contexto(), *e, v);
    }
    // The line's balance, the item's produced quantity, the order's status and the postings.
    QString estado(int item = 1)
    {
        // Postings come as Seq_Baixa:Qtd_Produz separated by commas, so 30 and 70 on a line of 100
        // read "0 / 100 / 4 / 1:30,2:70".
        return linhas(u"SELECT Qtd_Saldo FROM PrevProd WHERE Sequencia = %1"_s.arg(item)) + u" / "_s
               + linhas(u"SELECT QT_PRODUCAO FROM Pdcpi WHERE Num_Item = %1"_s.arg(item)) + u" / "_s
               + linhas(u"SELECT SITUACAO FROM Pdcps"_s) + u" / "_s
               + linhasJuntas(db(), u"SELECT Seq_Baixa, Qtd_Produz FROM BxPrvPrd WHERE Sequencia = %1 "
                                    "ORDER BY Seq_Baixa"_s.arg(item), u":"_s, u","_s);
    }
    void postaTrintaESetenta()
    {
        ASSERT_TRUE(inclui(30).gravada);
        ASSERT_TRUE(inclui(70).gravada);
        ASSERT_EQ(estado(), u"0 / 100 / 4 / 1:30,2:70"_s);
    }
};

TEST_F(BaixaProducao, IncluirProposesTheWholeBalanceFromTheIssueDateToNow)
{
    const std::optional<EdicaoBaixa> e = iniciaInclusao(*store, contexto(), linhaDoItem(), kAgora);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->modo, ModoBaixa::Inclusao);
    EXPECT_EQ(e->baixa.chave.seqBaixa, 1);
    EXPECT_EQ(e->baixa.iniProd, dataHora(QDate(2024, 6, 1), QTime(0, 0)));
    EXPECT_EQ(e->baixa.fimProd, dataHora(QDate(2024, 6, 5), QTime(16, 45)));  // to the minute
    EXPECT_EQ(e->baixa.qtdProduz, Decimal4::fromInt(100));
    EXPECT_EQ(e->baixa.codTrilho, 1);  // the line's rail
    EXPECT_EQ(e->saldoOferecido, Decimal4::fromInt(100));
    // iniPrev and fimPrev are the stored line's own times, offered beside the proposal.
    EXPECT_EQ(e->iniPrev, dataHora(QDate(2024, 6, 3), QTime(7, 0)));
    EXPECT_EQ(e->fimPrev, dataHora(QDate(2024, 6, 3), QTime(9, 30)));
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM BxPrvPrd"_s), u"0"_s);  // nothing written
}

// A line of 100 posted 30, then 70: balance 0, QT_PRODUCAO 100, and no
// further posting; the first posting moved the order from "2" to "4".
TEST_F(BaixaProducao, ALineOfAHundredPostedThirtyAndSeventy)
{
    EXPECT_EQ(estado(), u"100 / 0 / 2 / "_s);
    const GravacaoBaixa p = inclui(30);
    ASSERT_TRUE(p.gravada);
    EXPECT_EQ(p.baixa.chave.seqBaixa, 1);
    EXPECT_EQ(estado(), u"70 / 30 / 4 / 1:30"_s);
    EXPECT_EQ(linhas(u"SELECT DataFimProd FROM Pdcpi WHERE Num_Item = 1"_s), u"2024-06-05"_s);
    // the posting carries the line's fields and its rail; Data_Prod is its end's date
    EXPECT_EQ(linhas(u"SELECT Ini_Prod, Fim_Prod, Data_Prod, Cod_Trilho FROM BxPrvPrd"_s),
              u"2024-06-01 00:00:00|2024-06-05 16:45:00|2024-06-05|1"_s);

    const std::optional<EdicaoBaixa> segunda = iniciaInclusao(*store, contexto(), linhaDoItem(), kAgora);
    ASSERT_TRUE(segunda);
    // The second proposal numbers the next posting 2 and offers only the 70 left.
    EXPECT_EQ(segunda->baixa.chave.seqBaixa, 2);
    EXPECT_EQ(segunda->baixa.qtdProduz, Decimal4::fromInt(70));
    EXPECT_TRUE(inclui(70).gravada);
    EXPECT_EQ(estado(), u"0 / 100 / 4 / 1:30,2:70"_s);

    // A line with balance 0 refuses Incluir with this message and returns no edit.
    script.expect(u"Toda quantidade já está baixada!"_s);
    EXPECT_FALSE(iniciaInclusao(*store, contexto(), linhaDoItem(), kAgora));
    checkScript();
}

// What each action leaves, from a line of 100 posted 30 and 70.
TEST_F(BaixaProducao, AlteringCancellingAndDeletingFromThirtyAndSeventy)
{
    struct Caso {
        const char* nome;
        std::function<void()> acao;
        QString esperado;  // balance / QT_PRODUCAO / status / postings
    };
    const Caso casos[] = {
        {"alterar o 70 para 60",
         [this] {
             // Altering posting 2 offers 70, the stored balance 0 plus the posting being changed,
             // and counts the other posting's 30 as produced without it.
             EdicaoBaixa e = iniciaAlteracao(*store, contexto(), baixaDaLinha(2));
             EXPECT_EQ(e.saldoOferecido, Decimal4::fromInt(70));  // the balance offered
             EXPECT_EQ(e.produzidoSemBaixa, Decimal4::fromInt(30));
             EXPECT_EQ(e.baixa.qtdProduz, Decimal4::fromInt(70));
             // nothing is stored while editing: the stored balance is the true one
             EXPECT_EQ(linhas(u"SELECT Qtd_Saldo FROM PrevProd WHERE Sequencia = 1"_s), u"0"_s);
             Baixa v = e.baixa;
             v.qtdProduz = Decimal4::fromInt(60);
             // Saving 60 leaves 100 - 30 - 60 = 10 and QT_PRODUCAO 90.
             EXPECT_TRUE(gravaBaixa(*store, contexto(), e, v).gravada);
         },
         u"10 / 90 / 4 / 1:30,2:60"_s},
        {"alterar e cancelar",
         [this] {
             EdicaoBaixa e = iniciaAlteracao(*store, contexto(), baixaDaLinha(2));
             cancelaBaixa(*store, contexto(), e);
             // Cancelar releases the edit's lock and leaves the stored rows as they were.
             EXPECT_FALSE(e.trava.held());
         },
         u"0 / 100 / 4 / 1:30,2:70"_s},
        {"alterar acima do saldo oferecido",
         [this] {
             EdicaoBaixa e = iniciaAlteracao(*store, contexto(), baixaDaLinha(1));
             EXPECT_EQ(e.saldoOferecido, Decimal4::fromInt(30));
             Baixa v = e.baixa;
             // Posting 1 offers 30, the balance 0 plus its own 30; a ten-thousandth more is
             // refused, as Decimal4 keeps four decimals.
             v.qtdProduz = Decimal4::fromDouble(30.0001);
             script.expect(u"Qtd.Produzida maior que Saldo!"_s);
             const GravacaoBaixa r = gravaBaixa(*store, contexto(), e, v);
             EXPECT_FALSE(r.gravada);
             EXPECT_EQ(r.campo, CampoBaixa::QtdProduzida);
             // Cancelled after the refusal so its lock does not outlast the case.
             cancelaBaixa(*store, contexto(), e);
         },
         u"0 / 100 / 4 / 1:30,2:70"_s},
        {"excluir o de 70",
         [this] { EXPECT_TRUE(excluiBaixa(*store, contexto(), baixaDaLinha(2))); },
         u"70 / 30 / 4 / 1:30"_s},
        {"excluir os dois: a situação fica",
         [this] {
             // With both postings gone the balance and QT_PRODUCAO are back to 100 and 0, yet the
             // order keeps status 4.
             EXPECT_TRUE(excluiBaixa(*store, contexto(), baixaDaLinha(1)));
             EXPECT_TRUE(excluiBaixa(*store, contexto(), baixaDaLinha(2)));
         },
         u"100 / 0 / 4 / "_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a fresh order posted 30 and then 70.
        preparaLinhaDeCem();
        postaTrintaESetenta();
        c.acao();
        checkScript();
        EXPECT_EQ(estado(), c.esperado);
    }
}

TEST_F(BaixaProducao, EachCheckOfGravarInItsOrder)
{
    // After 30 the balance is 70, so the last case is one ten-thousandth above it.
    ASSERT_TRUE(inclui(30).gravada);
    const QString antes = estado();
    const QDateTime ini = dataHora(QDate(2024, 6, 3), QTime(7, 0));
    const QDateTime fim = dataHora(QDate(2024, 6, 3), QTime(9, 0));
    struct Caso {
        const char* nome;
        QDateTime ini, fim;
        double qtd;
        QString mensagem;
        CampoBaixa campo;
    };
    // The checks go start, end, zero quantity, negative quantity, start against end, then balance;
    // with both dates missing only the start is reported.
    const Caso casos[] = {
        {"sem início", {}, fim, 10, u"Data Início inválida!"_s, CampoBaixa::DataInicio},
        {"sem início nem fim: o início primeiro", {}, {}, 0, u"Data Início inválida!"_s, CampoBaixa::DataInicio},
        {"sem fim", ini, {}, 10, u"Data Fim inválida!"_s, CampoBaixa::DataFim},
        {"sem quantidade", ini, fim, 0, u"Qtd.Produzida inválida!"_s, CampoBaixa::QtdProduzida},
        {"quantidade negativa", ini, fim, -5, u"Qtd.Produzida deve ser maior que zero!"_s, CampoBaixa::QtdProduzida},
        {"fim igual ao início", ini, ini, 10, u"Data Início e Fim incompatíveis!"_s, CampoBaixa::DataFim},
        {"fim antes do início", fim, ini, 10, u"Data Início e Fim incompatíveis!"_s, CampoBaixa::DataFim},
        {"acima do saldo", ini, fim, 70.0001, u"Qtd.Produzida maior que Saldo!"_s, CampoBaixa::QtdProduzida},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh proposal for each case; every refused save must leave the state equal to antes.
        std::optional<EdicaoBaixa> e = iniciaInclusao(*store, contexto(), linhaDoItem(), kAgora);
        ASSERT_TRUE(e);
        Baixa v = e->baixa;
        v.iniProd = c.ini;
        v.fimProd = c.fim;
        v.qtdProduz = Decimal4::fromDouble(c.qtd);
        script.expect(c.mensagem);
        const GravacaoBaixa r = gravaBaixa(*store, contexto(), *e, v);
        checkScript();
        EXPECT_FALSE(r.gravada);
        EXPECT_EQ(r.campo, c.campo);
        EXPECT_EQ(estado(), antes);
    }
    // the balance itself, to four decimals, is accepted
    EXPECT_TRUE(inclui(70).gravada);
    EXPECT_EQ(estado(), u"0 / 100 / 4 / 1:30,2:70"_s);
}

TEST_F(BaixaProducao, TheRailChosenMovesTheLineAndNoneKeepsIt)
{
    std::optional<EdicaoBaixa> e = iniciaInclusao(*store, contexto(), linhaDoItem(), kAgora);
    ASSERT_TRUE(e);
    Baixa v = e->baixa;
    v.qtdProduz = Decimal4::fromInt(10);
    // Rail 0 is none chosen: line and posting keep the line's rail 1. Choosing 3 moves the line to
    // 3 while the first posting stays on 1.
    v.codTrilho = 0;  // none chosen
    ASSERT_TRUE(gravaBaixa(*store, contexto(), *e, v).gravada);
    EXPECT_EQ(linhas(u"SELECT Cod_Trilho FROM PrevProd WHERE Sequencia = 1"_s), u"1"_s);
    EXPECT_EQ(linhas(u"SELECT Cod_Trilho FROM BxPrvPrd"_s), u"1"_s);
    e = iniciaInclusao(*store, contexto(), linhaDoItem(), kAgora);
    v = e->baixa;
    v.qtdProduz = Decimal4::fromInt(10);
    v.codTrilho = 3;
    ASSERT_TRUE(gravaBaixa(*store, contexto(), *e, v).gravada);
    EXPECT_EQ(linhas(u"SELECT Cod_Trilho FROM PrevProd WHERE Sequencia = 1"_s), u"3"_s);
    EXPECT_EQ(linhas(u"SELECT Seq_Baixa, Cod_Trilho FROM BxPrvPrd ORDER BY Seq_Baixa"_s), u"1|1 2|3"_s);
    // the other line's posting carries its size, warehouse and lot
    ASSERT_TRUE(inclui(5, 2).gravada);
    // Size, warehouse and lot come from item 2's line, not from the edit.
    EXPECT_EQ(linhas(u"SELECT Tamanho, Cod_Deposi, Num_Lote FROM BxPrvPrd WHERE Sequencia = 2"_s), u"GL|3|44"_s);
    // a later end moves the item's DataFimProd on, an earlier one leaves it
    EXPECT_EQ(linhas(u"SELECT DataFimProd FROM Pdcpi WHERE Num_Item = 1"_s), u"2024-06-05"_s);
    e = iniciaInclusao(*store, contexto(), linhaDoItem(), kAgora);
    v = e->baixa;
    v.qtdProduz = Decimal4::fromInt(1);
    // An end on 2 June, before the 5 June already stored, leaves DataFimProd alone.
    v.fimProd = dataHora(QDate(2024, 6, 2), QTime(8, 0));
    ASSERT_TRUE(gravaBaixa(*store, contexto(), *e, v).gravada);
    EXPECT_EQ(linhas(u"SELECT DataFimProd FROM Pdcpi WHERE Num_Item = 1"_s), u"2024-06-05"_s);
}

// A store that refuses a write halfway through a save leaves nothing of it:
// the item, the order, the line and the posting are as before.
TEST_F(BaixaProducao, AFailureInTheMiddleOfTheWritesLeavesNothing)
{
    // One posting of 30 first, so each refusal is checked against a line that has a posting and a
    // balance.
    ASSERT_TRUE(inclui(30).gravada);
    const QString antes = estado();
    const QString linhaAntes = linhas(u"SELECT Cod_Trilho, Qtd_Saldo FROM PrevProd WHERE Sequencia = 1"_s);
    // Keeps every message instead of showing it, answering Ok, so the test can check that exactly
    // one error came.
    struct Captura : MessageService {
        MsgAnswer show(const Message& m) override
        {
            mensagens << m;
            return MsgAnswer::Ok;
        }
        std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
        QList<Message> mensagens;
    };
    struct Caso {
        const char* nome;
        const char* quando;
        const char* tabela;
        std::function<bool()> acao;
    };
    // Asks for rail 3, so a rolled-back save must also give the line back its rail, checked
    // through linhaAntes.
    const auto incluiComTrilho = [this] {
        std::optional<EdicaoBaixa> e = iniciaInclusao(*store, contexto(), linhaDoItem(), kAgora);
        Baixa v = e->baixa;
        v.qtdProduz = Decimal4::fromInt(20);
        v.codTrilho = 3;
        return gravaBaixa(*store, contexto(), *e, v).gravada;
    };
    const Caso casos[] = {
        // after the item, the order and the line's rail were written
        {"a baixa recusada", "BEFORE INSERT ON BxPrvPrd", "BxPrvPrd", incluiComTrilho},
        // the last write: the line's balance
        {"o saldo recusado", "BEFORE UPDATE OF Qtd_Saldo ON PrevProd", "PrevProd", incluiComTrilho},
        {"a alteração recusada", "BEFORE UPDATE OF Qtd_Produz ON BxPrvPrd", "BxPrvPrd",
         [this] {
             EdicaoBaixa e = iniciaAlteracao(*store, contexto(), baixaDaLinha(1));
             Baixa v = e.baixa;
             v.qtdProduz = Decimal4::fromInt(50);
             const bool r = gravaBaixa(*store, contexto(), e, v).gravada;
             cancelaBaixa(*store, contexto(), e);
             return r;
         }},
        {"a exclusão recusada", "BEFORE DELETE ON BxPrvPrd", "BxPrvPrd",
         [this] { return excluiBaixa(*store, contexto(), baixaDaLinha(1)); }},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a trigger of its own, removed after the case, so only one refusal is
        // active at a time.
        const QString gatilho = u"falha%1"_s.arg(++n);
        // The store refuses the chosen write with the text "disco cheio".
        recusaNoBanco(db(), gatilho, QString::fromLatin1(c.quando), {}, u"disco cheio"_s);
        Captura captura;
        {
            MessageServiceScope escopo(captura);
            // The failure must come back as false, not as an exception.
            EXPECT_FALSE(c.acao());
        }
        tiraRecusa(db(), gatilho, QString::fromLatin1(c.tabela));
        ASSERT_EQ(captura.mensagens.size(), 1);
        EXPECT_TRUE(captura.mensagens[0].text.startsWith(u"disco cheio"_s)) << captura.mensagens[0].text.toStdString();
        EXPECT_EQ(captura.mensagens[0].icon, MsgIcon::Error);
        // State, rail, DataFimProd and no open transaction together show that the writes before
        // the refusal were undone.
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(linhas(u"SELECT Cod_Trilho, Qtd_Saldo FROM PrevProd WHERE Sequencia = 1"_s), linhaAntes);
        EXPECT_EQ(linhas(u"SELECT DataFimProd FROM Pdcpi WHERE Num_Item = 1"_s), u"2024-06-05"_s);
        EXPECT_FALSE(db().inTransaction());
    }
}

// Another workstation's posting saved while this one alters keeps its
// quantity in QT_PRODUCAO: the save reads the item again under its lock.
TEST_F(BaixaProducao, AnotherWorkstationsPostingIsNotLost)
{
    postaTrintaESetenta();
    // Opened before the other saves, so the item it read is stale by the time it saves.
    EdicaoBaixa e = iniciaAlteracao(*store, contexto(), baixaDaLinha(2));
    // meanwhile another item of the order is posted, and a second line of
    // item 1 itself
    ASSERT_TRUE(inclui(20, 2).gravada);
    // A second line of item 1, Seq_Prev 2 of 10, whose proposal takes all 10.
    previsao(10, 2, u"2024-06-04 07:00:00"_s, u"2024-06-04 08:00:00"_s, 10, 10);
    std::optional<EdicaoBaixa> outra = iniciaInclusao(*store, contexto(), {linhaDoItem().item, 2}, kAgora);
    ASSERT_TRUE(outra);
    ASSERT_TRUE(gravaBaixa(*store, contexto(), *outra, outra->baixa).gravada);
    // 30 + 70 + 10 before the alteration saves.
    EXPECT_EQ(linhas(u"SELECT QT_PRODUCAO FROM Pdcpi WHERE Num_Item = 1"_s), u"110"_s);

    Baixa v = e.baixa;
    v.qtdProduz = Decimal4::fromInt(60);
    ASSERT_TRUE(gravaBaixa(*store, contexto(), e, v).gravada);
    EXPECT_EQ(linhas(u"SELECT QT_PRODUCAO FROM Pdcpi WHERE Num_Item = 1"_s), u"100"_s);  // 30 + 60 + 10
    EXPECT_EQ(linhas(u"SELECT Seq_Prev, Qtd_Saldo FROM PrevProd WHERE Sequencia = 1 ORDER BY Seq_Prev"_s),
              u"1|10 2|0"_s);
}

TEST_F(BaixaProducao, ThePostingBeingAlteredIsLockedForOtherWorkstations)
{
    postaTrintaESetenta();
    // A separate lock session on the same company, standing for another workstation.
    const auto outra = store->locks().separate();
    {
        EdicaoBaixa e = iniciaAlteracao(*store, contexto(), baixaDaLinha(2));
        EXPECT_TRUE(e.trava.held());
        // The posting's lock key; while the edit holds it, the other session cannot take it.
        EXPECT_FALSE(outra->tryLock(u"BxPrvPrd"_s, {1, u"0"_s, 7, 10, 1, 1, 2}).held());
        // the edit ends without Gravar or Cancelar (the program died): the
        // lock goes with it and the stored balance is the true one
    }
    // The edit was destroyed without Gravar or Cancelar, and the lock is free again.
    EXPECT_TRUE(outra->tryLock(u"BxPrvPrd"_s, {1, u"0"_s, 7, 10, 1, 1, 2}).held());
    EXPECT_EQ(estado(), u"0 / 100 / 4 / 1:30,2:70"_s);

    // another workstation altering the posting: Alterar and Excluir are refused
    RecordLock daOutra = outra->tryLock(u"BxPrvPrd"_s, {1, u"0"_s, 7, 10, 1, 1, 2});
    ASSERT_TRUE(daOutra.held());
    // A posting locked elsewhere makes Alterar and Excluir throw a RecordLocked DbError instead of
    // returning.
    try {
        iniciaAlteracao(*store, contexto(), baixaDaLinha(2));
        ADD_FAILURE() << "Alterar não recusado";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::RecordLocked);
    }
    try {
        excluiBaixa(*store, contexto(), baixaDaLinha(2));
        ADD_FAILURE() << "Excluir não recusado";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::RecordLocked);
    }
    daOutra.release();

    // another workstation saving on the item (a posting or a forecast line)
    RecordLock item = outra->tryLock(u"PrevProd"_s, {1, u"0"_s, 7, 10, 1});
    ASSERT_TRUE(item.held());
    script.expect(u"Outra estação está gravando baixas ou previsões deste item. Tente novamente."_s);
    // With the item's forecast key locked elsewhere, Excluir shows the message, returns false and
    // changes nothing.
    EXPECT_FALSE(excluiBaixa(*store, contexto(), baixaDaLinha(1)));
    EXPECT_EQ(estado(), u"0 / 100 / 4 / 1:30,2:70"_s);
    checkScript();
}

TEST_F(BaixaProducao, AGoneLineOrPostingIsSaid)
{
    postaTrintaESetenta();
    EdicaoBaixa e = iniciaAlteracao(*store, contexto(), baixaDaLinha(2));
    // The posting is deleted behind the open edit.
    db().exec(u"DELETE FROM BxPrvPrd WHERE Seq_Baixa = 2"_s);
    script.expect(u"Registro excluído por outro usuário"_s);
    EXPECT_FALSE(gravaBaixa(*store, contexto(), e, e.baixa).gravada);
    checkScript();
    cancelaBaixa(*store, contexto(), e);
    // 70 is 100 less the remaining posting of 30, while QT_PRODUCAO stays at 100.
    EXPECT_EQ(estado(), u"70 / 100 / 4 / 1:30"_s);  // the balance recomputed on Cancelar
    try {
        // Altering the deleted posting throws a RecordGone DbError.
        iniciaAlteracao(*store, contexto(), baixaDaLinha(2));
        ADD_FAILURE() << "Alterar não recusado";
    } catch (const DbError& err) {
        EXPECT_EQ(err.kind(), DbErrorKind::RecordGone);
    }
    db().exec(u"DELETE FROM PrevProd WHERE Sequencia = 1"_s);
    script.expect(u"Esta previsão não existe mais; foi excluída por outra estação."_s);
    // With the line itself gone, Incluir shows the message and returns no edit.
    EXPECT_FALSE(iniciaInclusao(*store, contexto(), linhaDoItem(), kAgora));
    checkScript();
}

TEST_F(BaixaProducao, AGiveUpOfTheServerIsWrittenAgain)
{
    if (!db().onServer())
        GTEST_SKIP() << "só o servidor desiste de uma transação por impasse";
    // A conflict is arranged on the insert into BxPrvPrd; the save must still end written once,
    // leaving the state of a single posting of 30.
    conflitoNoBanco(db(), u"cruza"_s, u"BEFORE INSERT ON BxPrvPrd"_s, 2);
    EXPECT_TRUE(inclui(30).gravada);
    EXPECT_EQ(estado(), u"70 / 30 / 4 / 1:30"_s);
}

// ---- the list --------------------------------------------------------------------------

TEST_F(BaixaProducao, TheListInItsThreeOrdersAndItsSearches)
{
    // Only the hand-made lines below are listed.
    db().exec(u"DELETE FROM PrevProd"_s);
    const auto cliente = [&](qint64 cod, const QString& nome) {
        NovoParceiro(cod, nome).grava(*store);
    };
    cliente(7, u"ÁGUA LIMPA TINTAS"_s);
    cliente(8, u"Construtora Beta"_s);
    cliente(9, u"ARAUJO E FILHOS"_s);
    // Every line is item 1 with quantity 10 and balance 0.
    const auto prev = [&](qint64 cli, qint64 num, int seq, qint64 trilho) {
        linha(u"PrevProd"_s, {{u"Filial"_s, 1}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, cli}, {u"Num_PdCp"_s, num},
                              {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, seq}, {u"Cod_Trilho"_s, trilho},
                              {u"Quantidade"_s, 10}, {u"Qtd_Saldo"_s, 0}});
    };
    prev(8, 501, 1, 2);
    prev(7, 620, 1, 12);
    prev(9, 503, 2, 1);
    prev(9, 503, 1, 1);
    prev(7, 1, 1, 3);  // fully posted lines are listed too (balance 0)
    // A line of branch 2, for client 7, which branch 1's lists must leave out.
    linha(u"PrevProd"_s, {{u"Filial"_s, 2}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, 7}, {u"Num_PdCp"_s, 700},
                          {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, 1}});  // another branch's
    // Bound to branch 1; the string shows column 3 as the order and column 5 as Seq_Prev.
    const auto lista = [&](OrdemBaixas o) {
        Statement st = db().prepare(consultaLinhasBaixa(o));
        st.bindInt(1, 1);
        QStringList r;
        while (st.next())
            r << u"%1/%2"_s.arg(st.value(3).toString(), st.value(5).toString());
        return r.join(u" "_s);
    };
    // Rails sort as numbers: 3 comes before 12, and within rail 1 order 503 goes by Seq_Prev.
    EXPECT_EQ(lista(OrdemBaixas::Trilho), u"503/1 503/2 501/1 1/1 620/1"_s);
    EXPECT_EQ(lista(OrdemBaixas::Pedido), u"1/1 501/1 503/1 503/2 620/1"_s);
    EXPECT_EQ(lista(OrdemBaixas::Nome), u"503/1 503/2 501/1 1/1 620/1"_s);  // ARAUJO, Construtora, ÁGUA

    struct Caso {
        OrdemBaixas ordem;
        const char* texto;
        int linha;
    };
    // Each search gives the 0-based row of the first match, or -1: by order, "50" finds 501 at row
    // 1 as a prefix, and "%" matches nothing. By name, "agua" and "Á" find ÁGUA and ARAUJO
    // regardless of case and accent, "_" matches nothing, and empty text gives -1.
    const Caso casos[] = {
        {OrdemBaixas::Trilho, "1", 0},   {OrdemBaixas::Trilho, "12", 4}, {OrdemBaixas::Trilho, "3", 3},
        {OrdemBaixas::Trilho, "4", -1},  {OrdemBaixas::Pedido, "50", 1}, {OrdemBaixas::Pedido, "503", 2},
        {OrdemBaixas::Pedido, "6", 4},   {OrdemBaixas::Pedido, "%", -1}, {OrdemBaixas::Nome, "agua", 3},
        {OrdemBaixas::Nome, "Á", 0},     {OrdemBaixas::Nome, "construtora b", 2},
        {OrdemBaixas::Nome, "ar", 0},    {OrdemBaixas::Nome, "_", -1},   {OrdemBaixas::Nome, "", -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhaDaPesquisa(db(), 1, c.ordem, QString::fromUtf8(c.texto)), c.linha)
            << int(c.ordem) << " " << c.texto;

    // a line's row in each order, to keep it current when the list is read again
    const ChaveLinhaPrevisao l{{1, u"0"_s, 503, 9, 1}, 2};
    // Seq_Prev 2 of order 503 is row 1 by rail and by name and row 3 by order; branch 2's list
    // lacks it, so -1.
    EXPECT_EQ(linhaDaChave(db(), 1, OrdemBaixas::Trilho, l), 1);
    EXPECT_EQ(linhaDaChave(db(), 1, OrdemBaixas::Pedido, l), 3);
    EXPECT_EQ(linhaDaChave(db(), 1, OrdemBaixas::Nome, l), 1);
    EXPECT_EQ(linhaDaChave(db(), 2, OrdemBaixas::Nome, l), -1);
}

TEST(DataHoraDigitada, TheMaskOfDayAndMinute)
{
    // dd/MM/yyyy with HH:mm; a one-digit hour is read, and a missing or blank time gives midnight.
    EXPECT_EQ(leDataHoraDigitada(u"03/06/2024 07:30"_s), dataHora(QDate(2024, 6, 3), QTime(7, 30)));
    EXPECT_EQ(leDataHoraDigitada(u"03/06/2024 7:30"_s), dataHora(QDate(2024, 6, 3), QTime(7, 30)));
    EXPECT_EQ(leDataHoraDigitada(u"03/06/2024 :"_s), dataHora(QDate(2024, 6, 3), QTime(0, 0)));
    EXPECT_EQ(leDataHoraDigitada(u"03/06/2024"_s), dataHora(QDate(2024, 6, 3), QTime(0, 0)));
    // Blank text gives no value, while text that fails gives an invalid one, so empty and wrong
    // input can be told apart.
    EXPECT_FALSE(leDataHoraDigitada(u""_s));
    EXPECT_FALSE(leDataHoraDigitada(u"  "_s));
    for (const QString& ruim : {u"31/02/2024 07:00"_s, u"03/06/2024 25:00"_s, u"03/06/2024 07:61"_s, u"//  :"_s,
                                u"ontem"_s})
        EXPECT_FALSE(leDataHoraDigitada(ruim)->isValid()) << ruim.toStdString();
}

}  // namespace
}  // namespace pcp::test
