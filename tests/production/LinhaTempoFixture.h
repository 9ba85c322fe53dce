/*
 * Builds a production company for timeline tests: the production tables plus the client table, the
 * production screens over them, and helpers that write rails, clients, order items, forecast lines
 * and shifts straight into their tables. Unless told otherwise, the helpers use branch 1 and
 * client 7, so rows written without those arguments meet in the same branch and order. Forecast
 * lines name their order and rail only by code. dia and momento build the dates and times the
 * tests compare against.
 */
#pragma once
// A small branch for the rails' timeline: rails, clients, order items,
// forecast lines and shifts written straight into the tables, with the
// screens of production over them.
#include "CliforTables.h"
#include "CompanyScreens.h"
#include "ConstrutorParceiro.h"
#include "ImprimeQt.h"
#include "LinhaTempo.h"
#include "Linhas.h"
#include "ProducaoTables.h"
#include "ProductionScreens.h"

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

class LinhaTempoFixture : public CompanyScreens {
protected:
    // Adds the client table next to the production tables so that cliente can store partners.
    void declareTables(Catalog& c) override
    {
        declareProductionTables(c);
        c.add(cliforTable());
    }
    void registerScreens(ScreenRegistry& r) override { registerProductionScreens(r); }

    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(store->db(), tabela, campos); }

    // Every rail gets a fixed QtdHora of 100.
    void trilho(qint64 codigo, const QString& descricao, int filial = 1)
    {
        linha(u"Trilho"_s, {{u"Filial"_s, filial}, {u"Cod_Trilho"_s, codigo}, {u"Descricao"_s, descricao},
                            {u"QtdHora"_s, 100}});
    }
    void cliente(qint64 codigo, const QString& nome)
    {
        NovoParceiro(codigo, nome).grava(*store);
    }
    // Every order item gets SISTEMA "0" and a quantity of 1000.
    void item(qint64 pedido, int numItem, const QString& produto, qint64 cliente = 7)
    {
        linha(u"Pdcpi"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, u"0"_s}, {u"Num_Pdcp"_s, pedido},
                           {u"Cod_Clifor"_s, cliente}, {u"Num_Item"_s, numItem}, {u"DESCR_PROD"_s, produto},
                           {u"QUANTIDADE"_s, 1000}});
    }
    struct Previsao {
        qint64 pedido;
        qint64 trilho;
        QString inicio;  // "yyyy-MM-dd HH:mm:ss"
        QString fim;     // "" for a line whose end was never computed
        double quantidade = 100;
        double saldo = 100;
        int filial = 1;
        int seqPrev = 1;
        qint64 cliente = 7;
    };
    // Fim_Prev is left out when `fim` is empty, so the row has no end; Qtd_Hora is always 50.
    void previsao(const Previsao& p)
    {
        QVariantMap campos{{u"Filial"_s, p.filial},        {u"Sistema"_s, u"0"_s},
                           {u"Cod_CliFor"_s, p.cliente},   {u"Num_PdCp"_s, p.pedido},
                           {u"Sequencia"_s, 1},            {u"Seq_Prev"_s, p.seqPrev},
                           {u"Cod_Trilho"_s, p.trilho},    {u"Quantidade"_s, p.quantidade},
                           {u"Qtd_Hora"_s, 50},            {u"Qtd_Saldo"_s, p.saldo},
                           {u"Ini_Prev"_s, p.inicio}};
        if (!p.fim.isEmpty())
            campos.insert(u"Fim_Prev"_s, p.fim);
        linha(u"PrevProd"_s, campos);
    }
    // A shift "HH:mm-HH:mm" on a date "yyyy-MM-dd".
    void turno(const QString& data, const QString& faixa, int filial = 1)
    {
        // "06:00-14:00" gives Hora_Ini "06:00:00" and Hora_Fim "14:00:00"; left(5) and mid(6, 5)
        // need exactly that layout.
        linha(u"CALENDAR"_s, {{u"Filial"_s, filial}, {u"Data"_s, data},
                              {u"Hora_Ini"_s, QString(faixa.left(5) + u":00"_s)},
                              {u"Hora_Fim"_s, QString(faixa.mid(6, 5) + u":00"_s)}});
    }

    // The week the tests look at: Monday 3 to Sunday 9 June 2024.
    static QDate dia(int d, int mes = 6) { return QDate(2024, mes, d); }
    // Parses "yyyy-MM-dd HH:mm" and passes the date and time through dataHora instead of returning
    // the parsed value; text that does not parse gives an invalid date and time.
    static QDateTime momento(const QString& texto)
    {
        const QDateTime t = QDateTime::fromString(texto, u"yyyy-MM-dd HH:mm"_s);
        return dataHora(t.date(), t.time());
    }
};

}  // namespace pcp::test
