#pragma once
// A company folder with every table of the program, one branch (code 1,
// installation 0) whose stock is closed up to May 2024, and helpers that
// write one-item documents (through the document builder) and rows.
#include "ConstrutorDocumento.h"
#include "L_Estoque.h"
#include "Linhas.h"
#include "Messages.h"
#include "Store.h"
#include "Tabelas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kHistEntrada = 1, kHistSaida = 51;

// Keeps every message shown, answering each with its first button.
class Mensagens : public MessageService {
public:
    MsgAnswer show(const Message& m) override
    {
        textos << m.text;
        return MsgAnswer::Ok;
    }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    QString juntas() const { return textos.join(u'\n'); }
    QStringList textos;
};

class EmpresaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        declaraTabelas();
        pasta = QDir(raiz.path()).filePath(u"Matriz"_s);
        QDir().mkpath(pasta);
        abre();
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"Matriz"_s}, {u"FATMODNF"_s, 0}});
        linha(u"Estoqcfg"_s, {{u"Filial"_s, 1}, {u"Data"_s, u"2024-06-01"_s}});
        linha(u"HistEst"_s, {{u"Est_Hist"_s, kHistEntrada}, {u"Param_Hist"_s, 1}});
        linha(u"HistEst"_s, {{u"Est_Hist"_s, kHistSaida}, {u"Param_Hist"_s, 51}});
    }
    void TearDown() override { store.reset(); }

    void abre() { store = Store::openCompany(pasta); }
    // Closes the store: no workstation holds it open.
    void fecha() { store.reset(); }
    Database& db() { return store->db(); }
    void linha(const QString& tabela, const QVariantMap& campos) { insereLinha(db(), tabela, campos); }
    void sql(const QString& texto) { db().exec(texto); }
    qint64 conta(const QString& tabela)
    {
        return db().prepare(u"SELECT count(*) FROM "_s + tabela).scalar().toLongLong();
    }

    void documento(int nota, const QString& data, int hist, double qtd, double custo, qint64 produto = 100)
    {
        NovoDocumento d;
        d.chave = {1, nota, 3, 9, data};
        d.cabecalho = {{u"Est_Hist"_s, hist}};
        NovoItem item;
        item.campos = {{u"Cod_Reduz"_s, produto}, {u"Cod_Deposi"_s, 1}, {u"QUANTIDADE"_s, qtd},
                       {u"VLR_CUSTO"_s, custo}};
        d.itens.push_back(item);
        gravaDocumento(db(), d);
    }

    // May 2024 of product 100 with an entry and an exit, its balance valued
    // by the stock engine itself: a month the check finds sound.
    void mesFechado()
    {
        documento(1, u"2024-05-03"_s, kHistEntrada, 10, 500);
        documento(2, u"2024-05-20"_s, kHistSaida, 4, 0);
        linha(u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, u"202405"_s}, {u"Cod_Reduz"_s, 100},
                           {u"Cod_Deposi"_s, 1}, {u"Fisico"_s, 0.0}});
        AtualizaCustoMedio(*store, ContextoEstoque{1, 0}, *Mes::deAnoMes(u"202405"_s), INT_MIN, INT_MAX);
    }

    Mensagens mensagens;
    MessageServiceScope escopo{mensagens};
    QTemporaryDir raiz;
    QString pasta;
    std::shared_ptr<Store> store;
};

}  // namespace pcp::test
