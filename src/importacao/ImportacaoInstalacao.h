#pragma once
// Brings a whole installation over: the old install folder's company list
// ("Empresa.db") into the new one's, then each company's folder in turn
// (its `Diretorio`, read under the old and the new data root), and the
// login database that the old "newlogin.ini" names, when one is found.
// Each store gets its own report beside it.
#include "ImportacaoParadox.h"

namespace pcp {

inline constexpr const char16_t* kRelatorioImportacao = u"importacao-paradox.txt";

struct EmpresaImportada {
    QString diretorio;  // as the company list writes it
    QString pasta;      // the new company folder
    QString falha;      // why it was not imported (its old folder is missing, ...)
    ResumoImportacao resumo;
};

struct ResumoInstalacao {
    ResumoImportacao empresas;  // the company list
    QList<EmpresaImportada> companhias;
    std::optional<ResumoImportacao> login;
    int falhas() const;
};

// The company folders the old list names: `Diretorio` of each row.
QStringList diretoriosDaListaAntiga(const QString& origem, std::optional<CodigoPagina> codigo);
// An existing path under `base` whose components match `relativo`'s with
// letter case ignored (folders copied from Windows); `base/relativo` as it is
// when no such path exists.
QString caminhoSemCaixa(const QString& base, const QString& relativo);
// The old company list file of a folder ("Empresa.db" in any case); empty when missing.
QString listaAntiga(const QString& origem);

// Whether the company folder holds a store with rows (its file, or its server's schema).
bool empresaComDados(const QString& pasta);
// Imports the folder `op.origem` into the company store of `pasta` (created
// when missing), the report in `relatorio`.
ResumoImportacao importaParaEmpresa(const QString& pasta, const OpcoesImportacao& op, const QString& relatorio,
                                    const AndamentoImportacao& andamento = {});

// Runs it all. The caller has checked that every target is new or empty.
ResumoInstalacao importaInstalacao(const QString& origem, const QString& instalacao, const OpcoesImportacao& base,
                                   const AndamentoImportacao& andamento);

}  // namespace pcp
