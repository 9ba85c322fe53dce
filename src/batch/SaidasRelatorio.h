#pragma once
// The files a report is written to by pcp-lote: --pdf (the pages drawn in a
// fixed-pitch font, as the preview's "Salvar PDF" draws them), --texto (the
// pages as plain UTF-8 text) and, for a report run in batch, --imp (the
// printer's byte stream, the report file a screen writes). They are opened
// before the report runs, so a path that cannot be written is refused with
// nothing written, and each file appears only when complete.
#include "Opcoes.h"
#include "PaginasRelatorio.h"

#include <QSaveFile>
#include <memory>
#include <vector>

namespace pcp {

class SaidasRelatorio {
public:
    // Throws Recusa: no output asked, --linhas outside 1..999, an output
    // that is `entrada` itself, or one that cannot be written.
    SaidasRelatorio(const LinhaLote& l, const QString& entrada = {});
    ~SaidasRelatorio();

    // --linhas, or PaginasRelatorio::kPelasMarcas.
    int linhasPagina() const { return linhasPagina_; }
    bool paisagem() const { return paisagem_; }
    // Writes every output; throws ErroImpressao when one cannot be completed
    // (an output not completed is not left behind).
    void grava(const QByteArray& imp, const PaginasRelatorio& paginas, const QString& titulo);
    // The outputs written, for the progress line.
    QStringList arquivos() const;

private:
    struct Saida {
        QString opcao;
        std::unique_ptr<QSaveFile> arquivo;
    };
    std::vector<Saida> saidas_;
    int linhasPagina_ = PaginasRelatorio::kPelasMarcas;
    bool paisagem_ = false;
};

}  // namespace pcp
