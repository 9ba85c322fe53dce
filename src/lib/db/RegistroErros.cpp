/*
 * Appends timestamped error entries to a log file, to stderr, or to both, through one process-wide
 * destination guarded by a mutex. defineRegistroErros sets that destination and registraErro
 * formats and writes each entry under the same lock, so entries from different threads do not
 * interleave. A file grown past 1 MiB is moved aside to "<arquivo>.1" before the next entry is
 * written.
 */
#include "RegistroErros.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QSysInfo>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// A log grown past this is kept once as "<arquivo>.1" and started again.
constexpr qint64 kTamanhoMaximo = 1024 * 1024;

struct Destino {
    QMutex mutex;
    QString arquivo;
    bool saidaDeErro = false;
};

Destino& destino()
{
    static Destino d;
    return d;
}

void acrescenta(const QString& arquivo, const QByteArray& linha)
{
    QFile f(arquivo);
    // The size is checked before opening, so the entry that finds the file too big starts the new
    // file. The old ".1" is removed first because QFile::rename does not overwrite an existing
    // target.
    if (f.size() > kTamanhoMaximo) {
        QFile::remove(arquivo + u".1"_s);
        QFile::rename(arquivo, arquivo + u".1"_s);
    }
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(linha);
}
}  // namespace

void defineRegistroErros(const QString& arquivo, bool tambemSaidaDeErro)
{
    Destino& d = destino();
    const QMutexLocker trava(&d.mutex);
    d.arquivo = arquivo;
    d.saidaDeErro = tambemSaidaDeErro;
}

void registraErro(const QString& texto)
{
    Destino& d = destino();
    const QMutexLocker trava(&d.mutex);
    // With no file and no stderr, the entry is dropped before any formatting work.
    if (d.arquivo.isEmpty() && !d.saidaDeErro)
        return;
    QString corpo = texto.trimmed();
    // Continuation lines are indented four spaces, so only the first line of each entry starts
    // with a date.
    corpo.replace(u'\n', u"\n    "_s);  // the engine's text may run over several lines
    const QByteArray linha = (QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u' ' +
                              QSysInfo::machineHostName() + u" pid "_s +
                              QString::number(QCoreApplication::applicationPid()) + u": "_s + corpo + u'\n')
                                 .toUtf8();
    if (!d.arquivo.isEmpty())
        acrescenta(d.arquivo, linha);
    if (d.saidaDeErro) {
        std::fwrite(linha.constData(), 1, size_t(linha.size()), stderr);
        std::fflush(stderr);
    }
}

}  // namespace pcp
