// Saving forecast lines (checks, end over the shifts, re-chaining of the
// rail), the order production status and the recomputation of the balances.
#include "DbError.h"
#include "PrevisaoFixture.h"
#include "SaldoPrevisao.h"
#include "SituacaoPedido.h"

namespace pcp::test {
namespace {

// Each test starts from two orders, 10 and 20, each with an item 1 of quantity 100, and from two
// working days, 3 and 4 June 2024, each with a morning shift 07:00-12:00 and an afternoon shift
// 13:00-17:00; a date with no shift entry has no working time.
class Previsao : public PrevisaoFixture {
protected:
    void SetUp() override
    {
        PrevisaoFixture::SetUp();
        pedido(10);
        item(10, 1, 100);
        pedido(20);
        item(20, 1, 100);
        turnos(u"2024-06-03"_s, {u"07:00-12:00"_s, u"13:00-17:00"_s});
        turnos(u"2024-06-04"_s, {u"07:00-12:00"_s, u"13:00-17:00"_s});
    }
    // Reads back the stored lines of one order as text, columns joined by "|" and rows by a space,
    // as the expected strings show; deposit and size are included to check what a save fills in
    // besides the quantities.
    QString linhaGravada(qint64 num)
    {
        return linhas(u"SELECT Seq_Prev, Quantidade, Qtd_Saldo, Cod_Deposi, Tamanho FROM PrevProd "
                      "WHERE Num_PdCp = %1"_s.arg(num));
    }
};

TEST_F(Previsao, LinhaNovaTerminaSobreOsTurnosEEmpurraAsPosteriores)
{
    // two later lines of the rail with a gap between them
    previsao(20, 1, u"2024-06-03 10:00:00"_s, u"2024-06-03 11:00:00"_s, 8, 4);
    previsao(20, 2, u"2024-06-03 15:00:00"_s, u"2024-06-03 16:00:00"_s, 4, 4);
    const GravacaoPrevisao r = grava(nova(10, "2024-06-03 07:00", 10, 4));
    EXPECT_TRUE(r.gravada);
    // Both later lines of the rail count as moved, though each keeps its own duration.
    EXPECT_EQ(r.linhasMovidas, 2);
    EXPECT_EQ(trilho(), u"10/1 03 07:00-03 09:30, 20/1 03 09:30-03 11:30, 20/2 03 11:30-03 13:30"_s);
    // A new line's balance starts equal to its quantity, and the save fills the deposit and size
    // columns.
    EXPECT_EQ(linhaGravada(10), u"1|10|10|3|GL"_s);
}

TEST_F(Previsao, InicioNoFimDeUmaLinhaNaoESobreposicao)
{
    previsao(20, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 10, 4);
    // A start equal to the end of another line is accepted, so a line's end is not part of it; 4
    // at 4 per hour gives one hour.
    EXPECT_TRUE(grava(nova(10, "2024-06-03 09:30", 4, 4)).gravada);
    EXPECT_EQ(trilho(), u"20/1 03 07:00-03 09:30, 10/1 03 09:30-03 10:30"_s);
    // the next line of the item is numbered 2; another rail is not chained
    EXPECT_TRUE(grava(nova(10, "2024-06-03 07:00", 4, 4, 2)).gravada);
    EXPECT_EQ(trilho(2), u"10/2 03 07:00-03 08:00"_s);
}

TEST_F(Previsao, RecusasMostramAMensagemENadaGravam)
{
    previsao(20, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 10, 4);
    struct Caso {
        const char* nome;
        LinhaPrevisao linha;
        QStringList mensagens;
        CampoPrevisao campo;
    };
    // Each refusal names the field to focus. The item balance is 100, so 100.0001 is over it;
    // 0.0004 and 0.00001 both show as 0,000. On 4 June, 20 at 4 per hour from 13:00 needs 5 hours,
    // the afternoon gives 4 and 5 June has no shifts, so one hour is left. 12:30 falls between the
    // shifts.
    const Caso casos[] = {
        {"sem trilho", nova(10, "2024-06-03 13:00", 10, 4, 0), {u"Trilho inválido"_s}, CampoPrevisao::Trilho},
        {"sem início", nova(10, "", 10, 4), {u"Data Início inválida"_s}, CampoPrevisao::DataInicio},
        {"sem quantidade", nova(10, "2024-06-03 13:00", 0, 4), {u"Quantidade inválida"_s}, CampoPrevisao::Quantidade},
        {"quantidade negativa", nova(10, "2024-06-03 13:00", -5, 4), {u"Quantidade deve ser maior que zero"_s},
         CampoPrevisao::Quantidade},
        {"acima do saldo do item", nova(10, "2024-06-03 13:00", 100.0001, 4), {u"Quantidade maior que o saldo!"_s},
         CampoPrevisao::Quantidade},
        {"sem produção por hora", nova(10, "2024-06-03 13:00", 10, 0), {u"Qtd.por Hora inválida"_s},
         CampoPrevisao::QtdHora},
        // judged as the field shows it, three decimals: never a division by zero
        {"produção que a tela mostra 0,000", nova(10, "2024-06-03 13:00", 10, 0.00001), {u"Qtd.por Hora inválida"_s},
         CampoPrevisao::QtdHora},
        {"produção abaixo de meio milésimo", nova(10, "2024-06-03 13:00", 10, 0.0004), {u"Qtd.por Hora inválida"_s},
         CampoPrevisao::QtdHora},
        {"produção por hora negativa", nova(10, "2024-06-03 13:00", 10, -4),
         {u"Produção por hora deve ser maior que zero"_s}, CampoPrevisao::QtdHora},
        {"dentro de uma linha do trilho", nova(10, "2024-06-03 09:29", 10, 4),
         {u"Já existe uma previsão dentro deste período!"_s}, CampoPrevisao::DataInicio},
        {"fora dos turnos", nova(10, "2024-06-03 12:30", 10, 4), {u"A Data Início está fora dos turnos cadastrados!"_s},
         CampoPrevisao::DataInicio},
        {"data sem turno", nova(10, "2024-06-05 08:00", 10, 4),
         {u"Não há turno cadastrado nesta data"_s, u"A Data Início está fora dos turnos cadastrados!"_s},
         CampoPrevisao::DataInicio},
        {"calendário curto", nova(10, "2024-06-04 13:00", 20, 4),
         {u"      1,00 horas não foram programadas por falta de turnos!"_s}, CampoPrevisao::DataInicio},
    };
    // Snapshot of the rail before any refusal; every case must leave it unchanged.
    const QString antes = trilho();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The expected messages are queued before the save so checkScript can tell that each was
        // shown.
        for (const QString& m : c.mensagens)
            script.expect(m);
        const GravacaoPrevisao r = grava(c.linha);
        checkScript();
        EXPECT_FALSE(r.gravada);
        EXPECT_EQ(r.campo, c.campo);
        EXPECT_EQ(trilho(), antes);
    }
}

TEST_F(Previsao, LinhaPosteriorSemTurnosDesfazTudo)
{
    // 6 hours from 11:00 on the last day of the calendar
    previsao(20, 1, u"2024-06-04 13:00:00"_s, u"2024-06-04 17:00:00"_s, 24, 4);
    // The new line, 16 at 4 per hour, fills 07:00-11:00 on 4 June; the pushed line then gets one
    // hour to 12:00 and four in the afternoon, leaving one of its six hours with no shift, so the
    // whole save is undone, the new line included.
    const QString antes = trilho();
    script.expect(u"      1,00 horas não foram programadas por falta de turnos!"_s);
    EXPECT_FALSE(grava(nova(10, "2024-06-04 07:00", 16, 4)).gravada);
    EXPECT_EQ(trilho(), antes);
    // Only the line that was there before remains.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM PrevProd"_s), u"1"_s);
}

TEST_F(Previsao, AlteracaoRecusadaComBaixasEQuorvelaGravaComoVeio)
{
    previsao(10, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 10, 4, 1, 4);
    previsao(10, 2, u"2024-06-03 13:00:00"_s, u"2024-06-03 14:00:00"_s, 4, 4, 1, 0);
    previsao(10, 3, u"2024-06-04 07:00:00"_s, u"2024-06-04 08:00:00"_s, 4, 4);
    LinhaPrevisao l = nova(10, "2024-06-04 07:00", 4, 4);
    // An alteration of a line partly or fully produced is refused, each with its own message.
    for (auto [seq, mensagem] : {std::pair{1, u"Item em produção!"_s}, std::pair{2, u"Item já produzido!"_s}}) {
        l.seqPrev = seq;
        script.expect(mensagem);
        EXPECT_FALSE(grava(l, ModoPrevisao::Alteracao).gravada);
        checkScript();
    }
    // the line's own former place is no overlap, its balance is counted back
    l.seqPrev = 3;
    l.quantidade = 82;
    l.qtdHora = 41;
    // With 82 at 41 per hour the line takes two hours and is re-ended at 09:00 on 4 June; its
    // start 07:00 is where it stood before, which is not taken as an overlap.
    EXPECT_TRUE(grava(l, ModoPrevisao::Alteracao).gravada);
    // The altered line keeps Seq_Prev 3 with balance 82; deposit and size stay empty here, unlike
    // a new line.
    EXPECT_EQ(linhaGravada(10), u"1|10|4|| 2|4|0|| 3|82|82||"_s);
    EXPECT_EQ(trilho(), u"10/1 03 07:00-03 09:30, 10/2 03 13:00-03 14:00, 10/3 04 07:00-04 09:00"_s);

    // a QUORVELA branch stores an alteration as given: no check, no new end
    l.iniPrev = dataHora(QDate(2024, 6, 4), QTime(3, 0));
    l.fimPrev = dataHora(QDate(2024, 6, 4), QTime(4, 0));
    l.qtdSaldo = 82;
    EXPECT_TRUE(grava(l, ModoPrevisao::Alteracao, u"QUORVELA TINTAS"_s).gravada);
    // Index 2 of the ", "-separated listing is the third entry, the altered line.
    EXPECT_EQ(trilho().section(u", "_s, 2), u"10/3 04 03:00-04 04:00"_s);
}

TEST_F(Previsao, OutraEstacaoGravandoNoTrilhoRecusaSemGravar)
{
    // A separate lock set acts as another workstation; while it holds the Trilho key of branch 1,
    // rail 1, a save on that rail is refused.
    const auto outra = store->locks().separate();
    RecordLock trilho1 = outra->tryLock(u"Trilho"_s, {1, 1});
    ASSERT_TRUE(trilho1.held());
    script.expect(u"Outra estação está gravando previsões neste trilho ou item. Tente novamente."_s);
    EXPECT_FALSE(grava(nova(10, "2024-06-03 07:00", 10, 4)).gravada);
    checkScript();
    // Nothing was written, not even partly.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM PrevProd"_s), u"0"_s);
    // another rail is free; once the other workstation is done, rail 1 too
    EXPECT_TRUE(grava(nova(10, "2024-06-03 07:00", 10, 4, 2)).gravada);
    trilho1.release();
    // Once released, order 20 saves on rail 1 at 07:00; order 10's line is on rail 2, so there is
    // no overlap.
    EXPECT_TRUE(grava(nova(20, "2024-06-03 07:00", 10, 4)).gravada);
}

TEST_F(Previsao, ExclusaoDeixaAsBaixasEAsOutrasLinhasDoTrilho)
{
    previsao(10, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 10, 4, 1, 6);
    previsao(10, 2, u"2024-06-03 09:30:00"_s, u"2024-06-03 10:30:00"_s, 4, 4);
    baixa(10, 1, 1, 4);
    // Key fields: branch, system, order, client and item sequence.
    const ChaveItem item{1, u"0"_s, 10, 7, 1};
    excluiPrevisao(*store, item, 1);
    EXPECT_EQ(trilho(), u"10/2 03 09:30-03 10:30"_s) << "nothing moves up";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM BxPrvPrd"_s), u"1"_s);
    EXPECT_EQ(saldoDoItem(db(), item), Decimal4::fromInt(96));

    // gone meanwhile: said, nothing else touched
    try {
        // Deleting the same line again throws instead of doing nothing.
        excluiPrevisao(*store, item, 1);
        ADD_FAILURE() << "a line already gone was deleted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::RecordGone);
        EXPECT_EQ(e.message(), u"Registro excluído por outro usuário"_s);
    }
    // another workstation altering it: refused, the line stays
    const auto outra = store->locks().separate();
    // This lock key puts client 7 before order 10 and adds Seq_Prev 2, unlike ChaveItem.
    RecordLock editando = outra->tryLock(u"PrevProd"_s, {1, u"0"_s, 7, 10, 1, 2});
    ASSERT_TRUE(editando.held());
    try {
        excluiPrevisao(*store, item, 2);
        ADD_FAILURE() << "a line another workstation holds was deleted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::RecordLocked);
    }
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM PrevProd"_s), u"1"_s);
    editando.release();
    // With the lock released the same call succeeds.
    excluiPrevisao(*store, item, 2);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM PrevProd"_s), u"0"_s);
}

TEST_F(Previsao, TurnoDaNoiteNumaLinhaValeDepoisDaMeiaNoite)
{
    // The 22:00-06:00 shift belongs to 5 June but covers the small hours of 6 June.
    turnos(u"2024-06-05"_s, {u"22:00-06:00"_s});
    turnos(u"2024-06-06"_s, {u"07:00-12:00"_s});
    // a start after midnight is inside the night shift of the day before
    ASSERT_TRUE(grava(nova(20, "2024-06-06 04:00", 8, 4)).gravada);
    EXPECT_EQ(trilho(), u"20/1 06 04:00-06 06:00"_s);
    // a line before it pushes it to 03:00, still in the night shift
    ASSERT_TRUE(grava(nova(10, "2024-06-05 23:00", 16, 4)).gravada);
    EXPECT_EQ(trilho(), u"10/1 05 23:00-06 03:00, 20/1 06 03:00-06 05:00"_s);
}

TEST_F(Previsao, LinhaNovaNaoHerdaAsBaixasDeUmaLinhaExcluida)
{
    // line 2 had a posting of 4; deleting it keeps the posting
    previsao(10, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 08:00:00"_s, 4, 4);
    previsao(10, 2, u"2024-06-03 08:00:00"_s, u"2024-06-03 10:30:00"_s, 10, 4, 1, 6);
    baixa(10, 2, 1, 4);
    const ChaveItem item{1, u"0"_s, 10, 7, 1};
    excluiPrevisao(*store, item, 2);
    EXPECT_EQ(proximaSeqPrev(db(), item), 3);
    const GravacaoPrevisao r = grava(nova(10, "2024-06-04 07:00", 8, 4));
    ASSERT_TRUE(r.gravada);
    EXPECT_EQ(r.linha.seqPrev, 3);
    // the recomputation leaves the new line whole: the posting is nobody's
    recalculaSaldoPrevisao(db(), 1, false);
    EXPECT_EQ(linhaGravada(10), u"1|4|4|| 3|8|8|3|GL"_s);
}

// One status case: the items of an order and the status expected after the update.
struct CasoSituacao {
    const char* nome;
    QList<std::array<double, 4>> itens;  // quantity, cancelled, delivered, produced
    const char* esperada;
};

// Open quantity is quantity less cancelled less delivered, summed over items; "3" only when the
// sum is zero: 10 less 12 alone gives -2 and stays "2", but with another item's 10 less 8 the sum
// is 0. 0.3 less 0.1 and 0.2 is exactly zero; 10 less 9.9999 leaves 0.0001 open. A nonzero sum
// with something produced gives "4"; no items counts as "3".
TEST_F(PrevisaoFixture, SituacaoDoPedidoPelosItens)
{
    const CasoSituacao casos[] = {
        {"nada produzido", {{10, 0, 0, 0}, {5, 0, 0, 0}}, "2"},
        {"um entregue, outro meio produzido", {{10, 0, 10, 10}, {10, 0, 0, 5}}, "4"},
        {"entregues ou cancelados", {{10, 0, 10, 10}, {10, 10, 0, 0}}, "3"},
        {"sobra de 4 casas ainda pendente", {{10, 0, 9.9999, 0}}, "2"},
        {"frações que somam exatamente", {{0.3, 0.1, 0.2, 0}}, "3"},
        {"entregue a mais, nada produzido", {{10, 0, 12, 0}}, "2"},
        {"entregue a mais num item compensa outro pendente", {{10, 0, 12, 0}, {10, 0, 8, 8}}, "3"},
        {"entregue a mais, outro pendente", {{10, 0, 12, 3}, {10, 0, 0, 0}}, "4"},
        {"pedido sem itens", {}, "3"},
    };
    qint64 num = 0;
    for (const CasoSituacao& c : casos) {
        ++num;
        pedido(num);
        // The same number under branch 2, whose status 2 must be left alone.
        pedido(num, 7, 2);  // another branch's order of the same number stays as it is
        int n = 0;
        for (const auto& i : c.itens)
            item(num, ++n, i[0], i[1], i[2], i[3]);
        // Branch 1, the order number and client 7.
        atualizaSituacaoPedido(db(), 1, num, 7);
        EXPECT_EQ(linhas(u"SELECT Filial, SITUACAO FROM Pdcps WHERE Num_PdCp = %1 ORDER BY Filial"_s.arg(num)),
                  u"1|%1 2|2"_s.arg(QString::fromLatin1(c.esperada)))
            << c.nome;
    }
    atualizaSituacaoPedido(db(), 1, 999, 7);  // no such order: nothing happens
    // The update created no row: still two orders for each case.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM Pdcps"_s), QString::number(2 * num));
}

TEST_F(PrevisaoFixture, RecalculoDosSaldosEDaSituacao)
{
    pedido(10);
    item(10, 1, 100, 0, 0, 0);
    pedido(20, 7, 1, u"4"_s);
    item(20, 1, 50, 0, 50, 50);
    // Stored balances here are ones the recomputation must replace; the last argument of the
    // fourth line is branch 2.
    previsao(10, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 10, 4, 1, 10);
    previsao(10, 2, u"2024-06-03 13:00:00"_s, u"2024-06-03 14:00:00"_s, 4, 4, 1, 0);
    previsao(10, 3, u"2024-06-04 07:00:00"_s, u"2024-06-04 08:00:00"_s, 0.3, 4, 1, 7);
    previsao(10, 1, u"2024-06-03 07:00:00"_s, u"2024-06-03 09:30:00"_s, 10, 4, 1, 10, 2);
    baixa(10, 1, 1, 3.3);
    baixa(10, 1, 2, 4.1);
    baixa(10, 3, 1, 0.1);
    baixa(10, 3, 2, 0.2);
    baixa(10, 1, 1, 9, 2);  // the other branch's posting does not count here
    // a line whose order kind is blank still finds its postings
    const QVariantMap chaveEmBranco{{u"Filial"_s, 1}, {u"Sistema"_s, QString()}, {u"Cod_CliFor"_s, 7},
                                    {u"Num_PdCp"_s, 30}, {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, 1}};
    QVariantMap l = chaveEmBranco, b = chaveEmBranco;
    l.insert({{u"Quantidade"_s, 8}, {u"Qtd_Saldo"_s, 8}});
    b.insert({{u"Seq_Baixa"_s, 1}, {u"Qtd_Produz"_s, 5}});
    linha(u"PrevProd"_s, l);
    linha(u"BxPrvPrd"_s, b);
    // false leaves the statuses as stored.
    const ResultadoSaldoPrevisao r = recalculaSaldoPrevisao(db(), 1, false);
    EXPECT_EQ(r.linhasAlteradas, 4);
    EXPECT_EQ(linhas(u"SELECT Filial, Num_PdCp, Seq_Prev, Qtd_Saldo FROM PrevProd ORDER BY Filial, Num_PdCp, Seq_Prev"_s),
              u"1|10|1|2.6 1|10|2|4 1|10|3|0 1|30|1|3 2|10|1|10"_s);
    EXPECT_EQ(linhas(u"SELECT SITUACAO FROM Pdcps ORDER BY Num_PdCp"_s), u"2 4"_s);

    // run again: nothing changes; the statuses now follow the items
    const ResultadoSaldoPrevisao s = recalculaSaldoPrevisao(db(), 1, true);
    EXPECT_EQ(s.linhasAlteradas, 0);
    // With true, order 20's single item of 50 wholly delivered gives "3"; order 10 stays "2".
    EXPECT_EQ(s.pedidosAlterados, 1);  // order 20 from "4" to "3"
    EXPECT_EQ(linhas(u"SELECT SITUACAO FROM Pdcps ORDER BY Num_PdCp"_s), u"2 3"_s);
}

}  // namespace
}  // namespace pcp::test
