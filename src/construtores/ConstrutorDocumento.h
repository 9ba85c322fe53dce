#pragma once
// Stock documents of any shape, their fields given by name, written through
// the one document writer (GravadorDocumentos: header, items numbered from 1
// with ANO_MES from the date, the extensions and satellites), for the tests,
// the benchmarks and the demo.
#include "DocumentoEstoque.h"

#include <QVariantMap>
#include <map>
#include <memory>
#include <vector>

namespace pcp {

struct NovoItem {
    QVariantMap campos;                   // Notai fields beyond the key, Num_Item and ANO_MES
    std::vector<Dependente> dependentes;  // NOTAI3 and the satellites
    qint64 numItem = 0;                   // 0: the number after the item before
};

struct NovoDocumento {
    ChaveDocumento chave;
    QVariantMap cabecalho;                // Notas fields beyond the key
    std::vector<Dependente> dependentes;  // NOTAS3
    std::vector<NovoItem> itens;
};

// Keeps a writer for each set of header and item fields met so far; an item
// leaves blank the fields only other items of its document name.
class GravadorNovosDocumentos {
public:
    explicit GravadorNovosDocumentos(Database& db);
    ~GravadorNovosDocumentos();

    // As GravadorDocumentos::grava: in the caller's transaction or one of its own.
    void grava(const NovoDocumento& documento);
    // As GravadorDocumentos::esperaCadaDocumento, for the writers to come.
    void esperaCadaDocumento(bool espera) { espera_ = espera; }

private:
    Database& db_;
    std::map<QString, std::unique_ptr<GravadorDocumentos>> gravadores_;
    bool espera_ = true;
};

void gravaDocumento(Database& db, const NovoDocumento& documento);

}  // namespace pcp
