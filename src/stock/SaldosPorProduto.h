#pragma once
// The closing balances of one product in one month laid out as a grid of
// warehouse (shown as a colour) x size, with the quantity out on approval of
// each size, for this store and, on request, every other store of the
// installation.
#include "Database.h"
#include "RegrasInstalacao.h"
#include "TableDef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace pcp {

class TableCursor;

inline constexpr int kColunasTamanho = 10;

struct LinhaSaldoProduto {
    int deposito = 0;
    QString cor;  // "Descricao (code)", empty when the code is not in Cores
    int loja = 0;
    QString nomeLoja;
    std::array<double, kColunasTamanho> tamanho{};
    std::array<double, kColunasTamanho> condicional{};
};

// One store to read: its number, its name and its company folder.
struct LojaInstalacao {
    int loja = 0;
    QString nome;
    QString pasta;
};

class SaldosPorProduto {
public:
    // Reads the product's sizes (the first ten, in the order the query
    // returns them, title the size columns; a product without sizes gets
    // "Qtd") and the warehouse texts of this company's Cores.
    SaldosPorProduto(Database& db, int filial, qint64 produto, const QString& anoMes);

    const QStringList& titulos() const { return titulos_; }
    const QList<LinhaSaldoProduto>& linhas() const { return linhas_; }

    // The balances and quantities on approval of this store.
    void leEstaLoja(int loja, const QString& nomeLoja = {});
    // The same of another store, attached read-only. A store that cannot be
    // read throws DbError whose text names the store.
    void leOutraLoja(const LojaInstalacao& loja);

private:
    void le(Database& db, const QString& sldpr, const QString& notai, const QString& notas, int loja,
            const QString& nome);
    LinhaSaldoProduto& linha(int deposito, int loja, const QString& nome);
    int coluna(const QString& tamanho) const;

    Database& db_;
    int filial_;
    qint64 produto_;
    QString anoMes_;
    QStringList titulos_;
    bool semTamanhos_ = false;
    QHash<int, QString> cores_;
    QList<LinhaSaldoProduto> linhas_;
};

// The store number this company's rows carry.
int lojaDestaEmpresa(int fatModNf, int lojaEmpresa);

// The other stores of the installation: its own store folders (lojasFixas)
// named after the company list, otherwise every company of the company list
// but this one, in its own folder.
QList<LojaInstalacao> outrasLojas(int fatModNf, int lojaAtual, const QString& raizDados,
                                  const QList<LojaInstalacao>& empresas);

// The scratch table the screen shows (Tmp019).
TableDef tmp019Table();
// Writes the grid into the scratch table (open on Tmp019).
void gravaTmp019(Database& db, const QString& tabela, const QList<LinhaSaldoProduto>& linhas);

}  // namespace pcp
