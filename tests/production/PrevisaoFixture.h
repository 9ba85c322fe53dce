/*
 * Gives forecast tests a company whose catalog holds only the production tables, plus helpers that
 * store orders, items, shifts, forecast lines and their postings row by row. The stored rows can
 * then be read back as one "order/seq ini-fim" string per rail. nova builds a forecast line in
 * memory and grava saves it through gravaPrevisao, while previsao and baixa insert rows directly.
 * SetUp must run before any helper, since every one of them goes through store.
 */
#pragma once
// A small company for the forecast: orders with items (through the order
// builder), shifts of the branch, forecast lines of a rail and their postings
// as stored (laid out straight, for the forecast's own rules), on either
// engine.
#include "ConstrutorPedido.h"
#include "ImprimeQt.h"
#include "Linhas.h"
#include "PrevisaoProducao.h"
#include "ProducaoTables.h"
#include "ScriptedTest.h"
#include "Store.h"

#include <QVariantMap>
#include <memory>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

class PrevisaoFixture : public ScriptedTest {
protected:
    void SetUp() override
    {
        Catalog c;
        declareProductionTables(c);
        // Each test gets a fresh company in its temporary directory; a subclass needing more
        // tables opens its own store instead, as BaixaProducao does.
        store = Store::openCompany(tmp.path(), c);
    }
    Database& db() { return store->db(); }

    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(db(), tabela, campos); }
    QString linhas(const QString& sql) { return linhasJuntas(db(), sql); }

    void pedido(qint64 num, qint64 cliente = 7, int filial = 1, const QString& situacao = u"2"_s)
    {
        // The issue date is fixed at 2024-06-01, which is where a posting proposed by Incluir
        // starts, at midnight.
        NovoPedido(num, cliente, filial).emissao(QDate(2024, 6, 1)).campo(u"SITUACAO"_s, situacao).grava(*store);
    }
    void item(qint64 num, int numItem, double qtd, double cancela = 0, double entregue = 0, double produzido = 0,
              qint64 cliente = 7, int filial = 1)
    {
        // Every item is stored with warehouse 3 and size GL; cancelled, delivered and produced
        // quantities go in as given and default to zero.
        gravaItemPedido(*store, {filial, u"0"_s, num, cliente, numItem}, 0, qtd,
                        {{u"QT_CANCELA"_s, cancela}, {u"QT_ENTREGE"_s, entregue}, {u"QT_PRODUCAO"_s, produzido},
                         {u"Cod_Deposi"_s, 3}, {u"TAMANHO"_s, u"GL"_s}});
    }
    // Shifts "HH:mm-HH:mm" on a date "yyyy-MM-dd".
    void turnos(const QString& data, const QStringList& faixas, int filial = 1)
    {
        // Each range is cut by position, characters 0-4 as the start and 6-10 as the end, each
        // given seconds: "07:00-11:30" stores 07:00:00 and 11:30:00.
        for (const QString& f : faixas)
            linha(u"CALENDAR"_s, {{u"Filial"_s, filial}, {u"Data"_s, data}, {u"Hora_Ini"_s, QString(f.left(5) + u":00"_s)},
                                  {u"Hora_Fim"_s, QString(f.mid(6, 5) + u":00"_s)}});
    }
    // A stored forecast line of order `num`, item 1, on rail `trilho`.
    void previsao(qint64 num, int seq, const QString& ini, const QString& fim, double qtd, double porHora,
                  qint64 trilho = 1, double saldo = -1, int filial = 1)
    {
        // A negative saldo, the default -1, stands for an unposted line whose balance is its whole
        // quantity: qtd 100 with no saldo stores Qtd_Saldo 100. Client and item are always 7 and
        // 1.
        linha(u"PrevProd"_s, {{u"Filial"_s, filial}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, 7},
                              {u"Num_PdCp"_s, num}, {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, seq},
                              {u"Cod_Trilho"_s, trilho}, {u"Quantidade"_s, qtd}, {u"Qtd_Hora"_s, porHora},
                              {u"Qtd_Saldo"_s, saldo < 0 ? qtd : saldo}, {u"Ini_Prev"_s, ini},
                              {u"Fim_Prev"_s, fim}});
    }
    void baixa(qint64 num, int seq, int seqBaixa, double qtd, int filial = 1)
    {
        // Seq_Baixa numbers the postings of one forecast line, identified like previsao's row by
        // order, Seq_Prev and item 1 of client 7.
        linha(u"BxPrvPrd"_s, {{u"Filial"_s, filial}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, 7},
                              {u"Num_PdCp"_s, num}, {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, seq},
                              {u"Seq_Baixa"_s, seqBaixa}, {u"Qtd_Produz"_s, qtd}});
    }

    // The branch's lines as "order/seq ini-fim", by start.
    QString trilho(qint64 codTrilho = 1)
    {
        QStringList r;
        // Only the rail is bound, so lines of every branch on that rail are listed, by start and
        // then order number.
        Statement st = db().prepare(u"SELECT Num_PdCp, Seq_Prev, Ini_Prev, Fim_Prev FROM PrevProd "
                                    "WHERE Cod_Trilho = ? ORDER BY Ini_Prev, Num_PdCp"_s);
        st.bindInt(1, codTrilho);
        // One DateTime field definition converts both the start and the end columns from their
        // stored form.
        const FieldDef f{u"Ini_Prev"_s, FieldType::DateTime, 0, {}, false};
        while (st.next())
            r << u"%1/%2 %3-%4"_s.arg(st.intValue(0))
                     .arg(st.intValue(1))
                     .arg(fromStorage(f, st.value(2)).toDateTime().toString(u"dd HH:mm"_s),
                          fromStorage(f, st.value(3)).toDateTime().toString(u"dd HH:mm"_s));
        return r.join(u", "_s);
    }

    static LinhaPrevisao nova(qint64 num, const char* inicio, double qtd, double porHora, qint64 trilho = 1)
    {
        LinhaPrevisao l;
        l.item = {1, u"0"_s, num, 7, 1};
        l.codTrilho = trilho;
        l.quantidade = qtd;
        l.qtdHora = porHora;
        const QDateTime v = QDateTime::fromString(QString::fromLatin1(inicio), u"yyyy-MM-dd HH:mm"_s);
        // Nothing is stored here; a start that does not parse as "yyyy-MM-dd HH:mm" leaves iniPrev
        // a null QDateTime instead of failing.
        l.iniPrev = v.isValid() ? dataHora(v.date(), v.time()) : QDateTime();
        return l;
    }

    GravacaoPrevisao grava(const LinhaPrevisao& l, ModoPrevisao modo = ModoPrevisao::Inclusao,
                           const QString& nomeFilial = u"MATRIZ"_s)
    {
        // Always branch 1 under the given name; the mode defaults to an inclusion.
        return gravaPrevisao(*store, {1, nomeFilial, 0}, modo, l);
    }

    std::shared_ptr<Store> store;
};

}  // namespace pcp::test
