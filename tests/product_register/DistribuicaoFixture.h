#pragma once
// A group of companies, each with its own store (a folder here, or a schema
// of the test server in the server run): the current one holds the product
// that is distributed to the others.
#include "ConstrutorProduto.h"
#include "DistribuicaoProduto.h"
#include "Linhas.h"
#include "ProductTables.h"
#include "ScriptedTest.h"

#include <QDir>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

class DistribuicaoFixture : public ScriptedTest {
protected:
    static constexpr qint64 kCodigo = 731;

    // A company of the group, its folder named after it, listed in order.
    std::shared_ptr<Store> empresa(const QString& nome, int loja)
    {
        const QString pasta = tmp.filePath(nome);
        QDir().mkpath(pasta);
        preparaPastaDeTeste(pasta);
        Catalog c;
        declareProductTables(c);
        auto s = Store::openCompany(pasta, c);
        contexto.empresas.append({loja, pasta, nome});
        if (loja == 0)
            contexto.diretorioCentral = nome;
        return s;
    }
    // A listed company whose folder does not exist.
    void empresaSemPasta(const QString& nome, int loja) { contexto.empresas.append({loja, tmp.filePath(nome), nome}); }

    // A product with its sizes and fiscal-region rates.
    static void produto(Store& s, qint64 codigo, const QString& nome, const QStringList& tamanhos,
                        const QStringList& regioes, int filial = 1)
    {
        NovoProduto produto(codigo, filial);
        produto.nome(nome)
            .unidade(u"GL"_s)
            .campo(u"LISTA1"_s, 12.5)
            .campo(u"DATA_L1"_s, QDate(2026, 3, 2))
            .situacao(u"1"_s)
            .cadastro(QDate(2026, 3, 2));
        double preco = 10;
        for (const QString& t : tamanhos)
            produto.tamanho(t, {{u"LISTA1"_s, preco++}});
        produto.grava(s);
        double aliquota = 7;
        for (const QString& r : regioes)
            insereLinha(s.db(), u"AliqBase"_s, {{u"Filial"_s, filial}, {u"Cod_Reduz"_s, codigo}, {u"REGIAOFISC"_s, r},
                                                {u"ALIQUOTA"_s, aliquota++}, {u"CstICMS"_s, u"00"_s}});
    }

    // Every declared field of the product's rows of one table, row by row.
    static QString linhas(Store& s, const QString& tabela, qint64 codigo = kCodigo, int filial = 1)
    {
        const TableDef& def = s.table(tabela);
        QStringList campos, ordem;
        for (const FieldDef& f : def.fields())
            campos << quoted(f.name);
        for (const QString& k : def.primaryKey())
            ordem << quoted(k);
        return linhasJuntas(s.db(), u"SELECT %1 FROM %2 WHERE Filial = %3 AND Cod_Reduz = %4 ORDER BY %5"_s.arg(
                                        campos.join(u", "_s), quoted(tabela))
                                        .arg(filial)
                                        .arg(codigo)
                                        .arg(ordem.join(u", "_s)));
    }
    static QString tudo(Store& s, qint64 codigo = kCodigo, int filial = 1)
    {
        return linhas(s, u"Estproma"_s, codigo, filial) + u" / "_s + linhas(s, u"Tamanho"_s, codigo, filial)
               + u" / "_s + linhas(s, u"AliqBase"_s, codigo, filial);
    }

    ResultadoDistribuicao distribui(Store& origem, bool alterando, qint64 codigo = kCodigo, int filial = 1)
    {
        return distribuiProduto(origem, contexto, filial, codigo, alterando,
                                [this](const QString& l) { legendas << l; });
    }

    static QString erroGrupo(const QString& sql, const QString& erro)
    {
        return u"Erro ao regravar produto nas demais bases!\r\rSql : "_s + sql + u"\r\rErro : "_s + erro;
    }

    ContextoDistribuicao contexto;
    QStringList legendas;
};

// Keeps every message shown, for the failures whose engine text is not the
// same on both engines.
class GuardaMensagens : public MessageService {
public:
    MsgAnswer show(const Message& m) override
    {
        mostradas << m;
        return MsgAnswer::Ok;
    }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    QList<Message> mostradas;
};

}  // namespace pcp::test
