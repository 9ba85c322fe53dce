/*
 * Decides where a text report's bytes go and delivers them. The report goes to a dated file in the
 * reports folder or the terminal-server client's drive, to a device path, or to a memory buffer
 * sent to a print queue as a raw `lp` job. `SaidaImpressao::abre` picks the target and exposes it
 * as one `QIODevice`. `fecha` must follow, since only it closes the file or sends the buffered
 * job. A refused job is written to a report file so the caller's error names where it was kept.
 */
#include "SaidaImpressao.h"

#include <QDir>
#include <QProcess>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

QString nomeArquivoRelatorio(const QDateTime& agora)
{
    // Day number counted from 30/12/1899, plus the elapsed fraction of the day. At 12:00 on day
    // 45000 the value is 45000.5.
    const qint64 dia = QDate(1899, 12, 30).daysTo(agora.date());
    const double fracao = agora.time().msecsSinceStartOfDay() / 86400000.0;
    QString numero = QString::number(double(dia) + fracao, 'g', 15);
    // Dropping the separator keeps the name to digits only. 45000.5 becomes "450005", giving
    // "TMP450005"; midnight gives "TMP45000". Either way the first 8 characters carry the day.
    numero.remove(u'.').remove(u',');
    return u"TMP"_s + numero;
}

void apagaRelatoriosDeOutrosDias(const QString& pasta, const QString& nomeNovo)
{
    QDir dir(pasta);
    // "TMP" plus the five-digit day. The new file need not exist yet; only its name is used.
    const QString dia = nomeNovo.left(8).toUpper();
    const QStringList antigos = dir.entryList({u"Tmp*.IMP"_s}, QDir::Files);  // QDir matches without case
    for (const QString& nome : antigos)
        if (!nome.toUpper().startsWith(dia))
            dir.remove(nome);
}

static QString primeiraLinha(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Only the first line is read. An unreadable file yields an empty string, which the caller
    // treats as no drive named.
    return QTextStream(&f).readLine();
}

QString arquivoDoRelatorio(bool termServ, const PastasImpressao& pastas, const QString& dirImpTmp,
                           const QDateTime& agora)
{
    QString pasta = pastas.relatorios;
    if (termServ) {
        QString drive = primeiraLinha(QDir(pastas.clienteTs).filePath(u"C/ImpTmp.txt"_s));
        // A line such as "D:" becomes "D". Without a colon nothing is removed.
        drive.remove(drive.indexOf(u':'), drive.contains(u':') ? 1 : 0);
        drive = drive.trimmed();
        // The fallback order is the client's ImpTmp.txt, then `dirImpTmp`, then "C". The result is
        // a subfolder of `clienteTs`, e.g. `<clienteTs>/D`.
        if (drive.isEmpty())
            drive = dirImpTmp.trimmed().isEmpty() ? u"C"_s : dirImpTmp.trimmed();
        pasta = QDir(pastas.clienteTs).filePath(drive);
    }
    // mkpath also succeeds when the folder already exists. Failure is the only case that throws.
    if (!QDir().mkpath(pasta))
        throw ErroImpressao(u"Não foi possível criar a pasta dos relatórios %1."_s.arg(pasta));
    const QString nome = nomeArquivoRelatorio(agora);
    // Old days are purged each time a report file name is handed out, so the folder keeps only
    // today's reports.
    apagaRelatoriosDeOutrosDias(pasta, nome);
    return QDir(pasta).filePath(nome + u".IMP"_s);
}

QString guardaRelatorioNaoImpresso(const PastasImpressao& pastas, const QDateTime& agora, const QByteArray& bytes)
{
    try {
        // Always the reports folder (termServ false), so the note in the error message points to
        // one place.
        const QString arquivo = arquivoDoRelatorio(false, pastas, {}, agora);
        QFile f(arquivo);
        // A partial write or failed flush counts as failure. The incomplete file is removed rather
        // than left as a truncated report.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush())
            return u"\nO relatório foi gravado em %1."_s.arg(arquivo);
        f.close();
        QFile::remove(arquivo);
    } catch (const ErroImpressao&) {
        // no reports folder either: the spooler's words are all there is to say
    }
    return {};
}

void SaidaImpressao::abre(ConfigImpressao& config, bool termServ, const PastasImpressao& pastas,
                          const QString& dirImpTmp, const QDateTime& agora)
{
    // All earlier state is dropped first, so one object can be reopened for each report.
    arquivo_.reset();
    job_.reset();
    dispositivo_ = nullptr;
    fila_.clear();
    pastas_ = pastas;
    agora_ = agora;
    // A printer port not starting with "/" names a queue (empty: the default printer). Its bytes
    // are buffered and sent only by `fecha`.
    if (config.destino == u'I' && !config.porta.startsWith(u'/')) {
        fila_ = config.porta;
        config.arquivoSaida = fila_.isEmpty() ? u"impressora padrão"_s : fila_;
        job_ = std::make_unique<QBuffer>();
        job_->open(QIODevice::WriteOnly);
        dispositivo_ = job_.get();
        return;
    }
    // A printer port starting with "/" is a device path written directly. Every other destination
    // gets a new dated report file.
    config.arquivoSaida = config.destino == u'I' ? config.porta : arquivoDoRelatorio(termServ, pastas, dirImpTmp, agora);
    arquivo_ = std::make_unique<QFile>(config.arquivoSaida);
    // Only report files are truncated; a device path is opened for plain writing.
    const QIODevice::OpenMode modo = config.destino == u'I' ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!arquivo_->open(modo))
        throw ErroImpressao(u"Não foi possível abrir a saída do relatório %1: %2"_s.arg(config.arquivoSaida,
                                                                                       arquivo_->errorString()));
    dispositivo_ = arquivo_.get();
}

void SaidaImpressao::fecha(const QString& tituloJob)
{
    // Cleared first, so `aberta()` is false even when this method throws.
    dispositivo_ = nullptr;
    if (arquivo_) {
        arquivo_->close();
        // close() flushes, so a write failure can surface only here. The name and error text are
        // taken before the QFile is destroyed.
        const bool erro = arquivo_->error() != QFileDevice::NoError;
        const QString texto = arquivo_->errorString();
        const QString nome = arquivo_->fileName();
        arquivo_.reset();
        if (erro)
            throw ErroImpressao(u"Não foi possível gravar o relatório em %1: %2"_s.arg(nome, texto));
    }
    if (job_) {
        const QByteArray bytes = job_->data();
        job_.reset();
        // An empty buffer sends no job to the printer.
        if (bytes.isEmpty())
            return;
        try {
            enviaJobBruto(fila_, tituloJob, bytes);
        } catch (const ErroImpressao& e) {
            // The spooler's message gains the sentence naming the saved file, or nothing when
            // saving also failed.
            throw ErroImpressao(e.mensagem + guardaRelatorioNaoImpresso(pastas_, agora_, bytes));
        }
    }
}

void enviaJobBruto(const QString& fila, const QString& titulo, const QByteArray& bytes)
{
    const QString comando = qEnvironmentVariableIsSet("PCP_LP") ? qEnvironmentVariable("PCP_LP") : u"lp"_s;
    // "-o raw" keeps the bytes unchanged for the printer. "-t" sets the job title, "PCP" when none
    // is given.
    QStringList args{u"-o"_s, u"raw"_s, u"-t"_s, titulo.isEmpty() ? u"PCP"_s : titulo};
    if (!fila.isEmpty())
        args << u"-d"_s << fila;
    QProcess lp;
    lp.start(comando, args);
    if (!lp.waitForStarted(10000))
        throw ErroImpressao(u"Não foi possível enviar o relatório à impressora %1: o comando \"%2\" não pôde ser executado."_s
                                .arg(fila.isEmpty() ? u"padrão"_s : fila, comando));
    lp.write(bytes);
    // Closing stdin gives lp end-of-input; without it lp would wait for more data.
    lp.closeWriteChannel();
    lp.waitForFinished(60000);
    // A crash or non-zero exit is a refusal, explained by lp's stderr.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw ErroImpressao(u"A impressora %1 recusou o relatório: %2"_s.arg(
            fila.isEmpty() ? u"padrão"_s : fila, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
}

}  // namespace pcp
