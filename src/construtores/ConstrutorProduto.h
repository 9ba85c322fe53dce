#pragma once
// Products as the product register saves them, for the tests, the benchmarks
// and the demo: the defaults of a new product (iniciaProduto), the values
// given, the sizes written before it (so the save marks it as sized) and the
// invariants every save keeps (aplicaInvariantes). A product asked to be
// complete is refused, as the register refuses it, while a required field is
// empty. The store needs the product tables (declareProductTables).
#include "Store.h"
#include "TableCursor.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <utility>
#include <vector>

namespace pcp {

class NovoProduto {
public:
    explicit NovoProduto(qint64 codigo, int filial = 1);

    NovoProduto& nome(const QString& nome) { return campo(QStringLiteral("NOME1"), nome); }
    NovoProduto& unidade(const QString& unidade) { return campo(QStringLiteral("UNID_PAD"), unidade); }
    // Nivel1 ... Nivel6 from a classification key (cortaClassificacao); the
    // save sets Nivel6 from the code all the same.
    NovoProduto& classificacao(const QString& chave);
    NovoProduto& niveis(const QString& nivel1, const QString& nivel2);
    NovoProduto& densidade(double densidade) { return campo(QStringLiteral("Densidade"), densidade); }
    NovoProduto& lista6(const QVariant& dolar) { return campo(QStringLiteral("LISTA6"), dolar); }
    NovoProduto& situacao(const QString& situacao) { return campo(QStringLiteral("SITUACAO"), situacao); }
    NovoProduto& formula(const QString& formula) { return campo(QStringLiteral("Formula"), formula); }
    // Any field of Estproma by name; a null value leaves a default blank.
    NovoProduto& campo(const QString& nome, const QVariant& valor);
    NovoProduto& campos(const QVariantMap& campos);
    // A row of Tamanho, with the size's own fields (prices).
    NovoProduto& tamanho(const QString& tamanho, const QVariantMap& campos = {});
    NovoProduto& tamanhos(const QStringList& tamanhos);
    // The register's required fields must be filled (DbError Refused otherwise).
    NovoProduto& completo();
    // DataCadastro (today unless told).
    NovoProduto& cadastro(QDate dia);

    // Writes the product and its sizes (see GravadorProdutos for many).
    void grava(Store& store) const;

    qint64 codigo() const { return codigo_; }
    int filial() const { return filial_; }

private:
    friend class GravadorProdutos;
    qint64 codigo_;
    int filial_;
    QVariantMap campos_;
    std::vector<std::pair<QString, QVariantMap>> tamanhos_;
    bool completo_ = false;
    QDate cadastro_ = QDate::currentDate();
};

// Writes many products over the same cursors.
class GravadorProdutos {
public:
    explicit GravadorProdutos(Store& store);
    void grava(const NovoProduto& produto);

private:
    TableCursor produtos_, tamanhos_;
};

// A change of a product as the register saves it: the fields given, the
// invariants, and the old description logged when NOME1 changes. The row
// is changed under its record lock.
void alteraProduto(Store& store, int filial, qint64 codigo, const QVariantMap& campos);

}  // namespace pcp
