#pragma once
// Runs the batch command in the test's process and keeps what it wrote: the
// progress lines and messages (stderr in the program) and what it hands back
// (stdout).
#include "Lote.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace pcp::test {

struct SaidaCapturada {
    int status = 0;
    QString andamento;
    QString resultado;
};

inline QString leArquivo(std::FILE* f)
{
    std::rewind(f);
    QByteArray texto;
    char buf[4096];
    while (const size_t n = std::fread(buf, 1, sizeof buf, f))
        texto.append(buf, qsizetype(n));
    std::fclose(f);
    return QString::fromUtf8(texto);
}

inline SaidaCapturada executaCapturando(const QStringList& args)
{
    std::FILE* a = std::tmpfile();
    std::FILE* r = std::tmpfile();
    SaidaCapturada s;
    s.status = executaLote(args, a, r);
    s.andamento = leArquivo(a);
    s.resultado = leArquivo(r);
    return s;
}

}  // namespace pcp::test
