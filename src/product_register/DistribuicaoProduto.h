#pragma once
// Copies a product just saved in this company into the other companies of the
// installation: its Estproma row with its Tamanho and AliqBase rows. Each
// target company is one transaction, so no company is ever half-copied.
#include "Store.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace pcp {

// What the distribution needs to know about the installation; the register
// builds it from the session.
struct ContextoDistribuicao {
    int fatModNf = 0;
    bool produtoUnico = false;
    int lojaEmpresa = 0;
    QString diretorioCentral;
    QString diretorioEmpresa;
    // The companies of the group: store code, folder on this machine and name.
    struct Empresa {
        int loja = 0;
        QString pasta;
        QString nome = {};
    };
    QList<Empresa> empresas;
    // The fixed store folders of the installations that distribute to them
    // (usaPastasFixas), by store number.
    QMap<int, QString> pastasFixas = {};

    static ContextoDistribuicao daSessao();
};

// The fixed store folders written in "distribuicao.ini" of the program folder
// (group [Distribuicao], keys Loja0 ... Loja50); a relative folder is taken
// from the program folder.
QMap<int, QString> pastasFixasConfiguradas(const QString& pastaPrograma);

// The store of another company to copy into, its tables brought up to date
// there. A missing folder or store is refused (DbError): nothing is created.
std::shared_ptr<Store> abreEmpresaDestino(const QString& pasta, const QList<TableDef>& tabelas);
// Whether the folder holds the very store `origem` is, under another code or
// path: writing there would remove rows before copying them onto themselves.
bool mesmoArmazem(const Store& origem, const QString& pasta);

struct ResultadoDistribuicao {
    int empresas = 0;    // target companies written
    QStringList erros;   // the messages shown, in order
};

// The caption of the register while the distribution runs ("Cadastro de
// produtos gravando lojas: 2"), then empty once it has ended.
using AndamentoDistribuicao = std::function<void(const QString& legenda)>;

// Runs after the product's save has committed. `alterando` is true for a
// change (old copies are removed first) and false for an insert (only
// inserted: a target already holding that code fails on its key). A target
// that fails shows its error and is left as it was; the others are still
// written.
ResultadoDistribuicao distribuiProduto(Store& origem, const ContextoDistribuicao& contexto, int filial,
                                       qint64 codigo, bool alterando, const AndamentoDistribuicao& andamento = {});

}  // namespace pcp
