/*
 * Checks a batch line's output options and opens every requested file as a QSaveFile before the
 * report runs, then writes and commits them together. The constructor reads --linhas and
 * --paisagem. It then goes through --pdf, --texto and --imp in that order and refuses an empty
 * path, the input file itself, a folder, a special file, a missing folder or a path already taken.
 * grava builds each file's bytes from the same pages in the format its option names, and arquivos
 * reports the names opened. Callers construct first, run the report, then call grava.
 */
#include "SaidasRelatorio.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

SaidasRelatorio::SaidasRelatorio(const LinhaLote& l, const QString& entrada)
{
    if (l.tem(u"--linhas"_s)) {
        bool ok = false;
        // The text is trimmed, so " 60 " is accepted. "60x" fails toInt, and 0 or 1000 fall
        // outside 1..999.
        linhasPagina_ = l.valor(u"--linhas"_s).trimmed().toInt(&ok);
        if (!ok || linhasPagina_ < 1 || linhasPagina_ > 999)
            throw Recusa{u"Valor inválido para --linhas: %1 (um número de 1 a 999)"_s.arg(l.valor(u"--linhas"_s))};
    }
    paisagem_ = l.tem(u"--paisagem"_s);
    // With no input there is nothing to compare against. canonicalFilePath is empty for a path
    // that does not exist yet, so a new output file never matches the input.
    const QString canonicaEntrada = entrada.isEmpty() ? QString() : QFileInfo(entrada).canonicalFilePath();
    for (const QString& opcao : {u"--pdf"_s, u"--texto"_s, u"--imp"_s}) {
        if (!l.tem(opcao))
            continue;
        const QString caminho = l.valor(opcao);
        const QFileInfo info(caminho);
        if (caminho.trimmed().isEmpty())
            throw Recusa{u"Valor inválido para %1: informe o arquivo"_s.arg(opcao)};
        if (!canonicaEntrada.isEmpty() && info.canonicalFilePath() == canonicaEntrada)
            throw Recusa{u"A saída %1 não pode ser o próprio relatório: %2"_s.arg(opcao, caminho)};
        if (info.isDir())
            throw Recusa{u"Não é possível gravar %1: é uma pasta"_s.arg(caminho)};
        if (info.exists() && !info.isFile())  // replacing a device or a pipe with a file would break it
            throw Recusa{u"Não é possível gravar %1: não é um arquivo comum (é um dispositivo, um pipe ou um socket)"_s.arg(caminho)};
        if (!info.absoluteDir().exists())
            throw Recusa{u"Não é possível gravar %1: a pasta %2 não existe"_s.arg(caminho, info.absolutePath())};
        // Absolute paths are compared, so "a.pdf" and "./a.pdf" clash even before either file
        // exists.
        for (const Saida& s : saidas_)
            if (QFileInfo(s.arquivo->fileName()).absoluteFilePath() == info.absoluteFilePath())
                throw Recusa{u"%1 e %2 dão o mesmo arquivo: %3"_s.arg(s.opcao, opcao, caminho)};
        auto arquivo = std::make_unique<QSaveFile>(caminho);
        if (!arquivo->open(QIODevice::WriteOnly))
            throw Recusa{u"Não é possível gravar %1: %2"_s.arg(caminho, arquivo->errorString())};
        saidas_.push_back({opcao, std::move(arquivo)});
    }
    if (saidas_.empty())
        throw Recusa{u"Informe a saída do relatório: --pdf ARQUIVO ou --texto ARQUIVO"_s, true};
}

SaidasRelatorio::~SaidasRelatorio() = default;  // an output not committed leaves nothing behind

void SaidasRelatorio::grava(const QByteArray& imp, const PaginasRelatorio& paginas, const QString& titulo)
{
    // Every output is written before any is committed, so a failed write throws while no file has
    // yet been committed.
    for (Saida& s : saidas_) {
        QByteArray bytes;
        if (s.opcao == u"--pdf"_s)
            bytes = pdfDoRelatorio(paginas, paisagem_, titulo);
        else if (s.opcao == u"--texto"_s)
            bytes = textoSimples(paginas);
        else
            bytes = imp;
        if (s.arquivo->write(bytes) != bytes.size())
            throw ErroImpressao(u"Não foi possível gravar %1: %2"_s.arg(s.arquivo->fileName(), s.arquivo->errorString()));
    }
    for (Saida& s : saidas_)
        if (!s.arquivo->commit())
            throw ErroImpressao(u"Não foi possível gravar %1: %2"_s.arg(s.arquivo->fileName(), s.arquivo->errorString()));
}

QStringList SaidasRelatorio::arquivos() const
{
    QStringList a;
    for (const Saida& s : saidas_)
        a << s.arquivo->fileName();
    return a;
}

}  // namespace pcp
