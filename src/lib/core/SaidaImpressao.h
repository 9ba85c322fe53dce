#pragma once
// Where a text report goes: the report file of the preview and of the
// terminal-server client, named by the day and the time, or a raw job for a
// printer (a CUPS queue through `lp -o raw`, or a device path written
// straight), so a dot-matrix printer gets its control characters unchanged.
#include "ImpressaoTexto.h"

#include <QBuffer>
#include <QFile>
#include <memory>

namespace pcp {

struct PastasImpressao {
    QString relatorios;  // the preview's report files (a folder of the program folder)
    QString clienteTs;   // the terminal-server client's drives: <clienteTs>/C, <clienteTs>/D...
};

// "TMP" followed by the day number (days since 30/12/1899) and the fraction
// of the day, digits only: reports of one day share their first 8 characters.
QString nomeArquivoRelatorio(const QDateTime& agora);
// Deletes the "Tmp*.IMP" of the folder that are not of the day of `nomeNovo`.
void apagaRelatoriosDeOutrosDias(const QString& pasta, const QString& nomeNovo);
// The report file for the destinations "V" and "T": on the terminal-server
// client the drive named by its C/ImpTmp.txt, else by `dirImpTmp` ("C" when
// empty); otherwise the reports folder. Creates the folder when missing.
QString arquivoDoRelatorio(bool termServ, const PastasImpressao& pastas, const QString& dirImpTmp,
                           const QDateTime& agora);

// A report that could not be printed is not lost: its bytes go to a report
// file of the reports folder, named as the preview's. The sentence that says
// where ("\nO relatório foi gravado em <file>."); empty when even that failed.
QString guardaRelatorioNaoImpresso(const PastasImpressao& pastas, const QDateTime& agora, const QByteArray& bytes);

class SaidaImpressao {
public:
    // Opens the output of the settings' destination and records it in
    // `arquivoSaida`. An output that cannot be opened throws ErroImpressao.
    void abre(ConfigImpressao& config, bool termServ, const PastasImpressao& pastas, const QString& dirImpTmp,
              const QDateTime& agora = QDateTime::currentDateTime());
    QIODevice* dispositivo() const { return dispositivo_; }
    // Closes the output; a printer job is sent now. A refused job throws
    // ErroImpressao with the spooler's words, the report kept in a report
    // file of the reports folder whose name the message gives.
    void fecha(const QString& tituloJob);
    bool aberta() const { return dispositivo_ != nullptr; }

private:
    std::unique_ptr<QFile> arquivo_;
    std::unique_ptr<QBuffer> job_;
    QString fila_;  // the CUPS queue of a job; empty for the default printer
    PastasImpressao pastas_;
    QDateTime agora_;
    QIODevice* dispositivo_ = nullptr;
};

// Sends a raw job to a CUPS queue (empty: the default printer). The command
// is `lp`, or the one PCP_LP names (tests).
void enviaJobBruto(const QString& fila, const QString& titulo, const QByteArray& bytes);

}  // namespace pcp
