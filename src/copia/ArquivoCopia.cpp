/*
 * Writes, checks and unpacks the backup file format described in the header. gravaArquivoCopia
 * streams the store in blocks, hashing the raw store for the manifest and every written byte for
 * the trailing hash. leArquivoCopia verifies the trailing hash over the whole file, walks the
 * block sizes to reach the manifest and parses it. extraiArquivoCopia assumes that check was done
 * on the same file, and compares the decompressed size and hash against that manifest.
 */
#include "ArquivoCopia.h"

#include "DbError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr QByteArrayView kAssinatura = "PCPCOP1\n";
// The store is read 1 << 20 bytes (1 MiB) at a time, so memory holds about one block and its
// compressed form.
constexpr qint64 kBloco = 1 << 20;
constexpr int kNivel = 1;  // fast: the copy is made while others work
// A SHA-256 result is 32 bytes, the length of the trailing hash.
constexpr qint64 kTamanhoSoma = 32;
// A block never grows much beyond its size; a larger size is damage.
constexpr quint32 kMaiorBloco = quint32(kBloco + kBloco / 8 + 64);
// A manifest size above 64 MiB is refused as out of place.
constexpr quint32 kMaiorManifesto = 64u << 20;

[[noreturn]] void recusa(const QString& arquivo, const QString& motivo)
{
    throw DbError(u"O arquivo %1 não é uma cópia de segurança válida: %2"_s.arg(arquivo, motivo),
                  DbErrorKind::Refused);
}

[[noreturn]] void falhaArquivo(const QFile& f)
{
    throw DbError(u"Erro no arquivo %1: %2"_s.arg(f.fileName(), f.errorString()), DbErrorKind::Io);
}

void abre(QFile& f, QIODevice::OpenMode modo)
{
    if (!f.open(modo))
        falhaArquivo(f);
}

// Every byte of the file except the trailing hash goes through here, so the running hash covers
// exactly what is on disk. A short write throws before the hash is updated.
void escreve(QFile& f, QCryptographicHash& soma, QByteArrayView bytes)
{
    if (f.write(bytes.data(), bytes.size()) != bytes.size())
        falhaArquivo(f);
    soma.addData(bytes);
}

void escreveTamanho(QFile& f, QCryptographicHash& soma, quint32 n)
{
    // Sizes are stored as 4-byte big-endian values, so the file reads the same on any host byte
    // order.
    const quint32 be = qToBigEndian(n);
    escreve(f, soma, QByteArrayView(reinterpret_cast<const char*>(&be), sizeof be));
}

QJsonObject paraJson(const Manifesto& m)
{
    QJsonArray tabelas;
    for (const ResumoTabela& t : m.tabelas)
        tabelas.append(QJsonObject{{u"tabela"_s, t.tabela},
                                   {u"linhas"_s, QString::number(t.linhas)},
                                   {u"sha256"_s, QString::fromLatin1(t.soma)}});
    return {{u"programa"_s, m.programa},
            {u"empresa"_s, m.empresa},
            {u"motor"_s, m.motor},
            {u"data"_s, m.data.toString(Qt::ISODateWithMs)},
            {u"bytes"_s, QString::number(m.bytes)},
            {u"sha256"_s, QString::fromLatin1(m.somaBanco)},
            {u"tabelas"_s, tabelas}};
}

// Missing keys come out as empty strings or zero, so the closing check refuses a manifest with no
// valid date, no positive size, a store hash that is not 64 characters, or no tables. The table
// entries themselves are not checked.
Manifesto deJson(const QString& arquivo, const QByteArray& texto)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (!doc.isObject())
        recusa(arquivo, u"manifesto ilegível"_s);
    const QJsonObject o = doc.object();
    Manifesto m{o[u"programa"_s].toString(), o[u"empresa"_s].toString(), o[u"motor"_s].toString(),
                QDateTime::fromString(o[u"data"_s].toString(), Qt::ISODateWithMs), o[u"bytes"_s].toString().toLongLong(),
                o[u"sha256"_s].toString().toLatin1(), {}};
    for (const QJsonValue& v : o[u"tabelas"_s].toArray()) {
        const QJsonObject t = v.toObject();
        m.tabelas.append({t[u"tabela"_s].toString(), t[u"linhas"_s].toString().toLongLong(),
                          t[u"sha256"_s].toString().toLatin1()});
    }
    if (!m.data.isValid() || m.bytes <= 0 || m.somaBanco.size() != 64 || m.tabelas.isEmpty())
        recusa(arquivo, u"manifesto incompleto"_s);
    return m;
}

// A short read of any size field, including the end mark and the manifest size, is reported as an
// incomplete file.
quint32 leTamanho(QFile& f, const QString& arquivo)
{
    quint32 be = 0;
    if (f.read(reinterpret_cast<char*>(&be), sizeof be) != sizeof be)
        recusa(arquivo, u"arquivo incompleto"_s);
    return qFromBigEndian(be);
}

}  // namespace

qint64 Manifesto::linhas() const
{
    qint64 total = 0;
    for (const ResumoTabela& t : tabelas)
        total += t.linhas;
    return total;
}

// The manifest arrives with its descriptive fields already set. Only bytes and somaBanco are
// filled in here, from what was actually read.
void gravaArquivoCopia(const QString& banco, Manifesto& manifesto, const QString& arquivo,
                       const AndamentoBytes& andamento)
{
    QFile origem(banco), destino(arquivo);
    abre(origem, QIODevice::ReadOnly);
    abre(destino, QIODevice::WriteOnly | QIODevice::Truncate);
    QCryptographicHash soma(QCryptographicHash::Sha256), somaBanco(QCryptographicHash::Sha256);
    escreve(destino, soma, kAssinatura);
    const qint64 total = origem.size();
    qint64 feitos = 0;
    for (;;) {
        // read returns an empty array both at end of file and on error; the two are told apart
        // after the loop.
        const QByteArray bloco = origem.read(kBloco);
        if (bloco.isEmpty())
            break;
        somaBanco.addData(bloco);
        const QByteArray comprimido = qCompress(bloco, kNivel);
        // The size is written before its block. qCompress output is never empty, so size 0 stays
        // free as the end mark.
        escreveTamanho(destino, soma, quint32(comprimido.size()));
        escreve(destino, soma, comprimido);
        feitos += bloco.size();
        if (andamento)
            andamento(feitos, total);
    }
    if (origem.error() != QFile::NoError)
        falhaArquivo(origem);
    escreveTamanho(destino, soma, 0);
    manifesto.bytes = feitos;
    manifesto.somaBanco = somaBanco.result().toHex();
    const QByteArray json = QJsonDocument(paraJson(manifesto)).toJson(QJsonDocument::Indented);
    escreveTamanho(destino, soma, quint32(json.size()));
    escreve(destino, soma, json);
    // The final hash is written with write rather than escreve, so it is not fed into itself.
    const QByteArray fim = soma.result();
    if (destino.write(fim) != fim.size() || !destino.flush())
        falhaArquivo(destino);
    // on the disk before the file takes its final name
    if (::fsync(destino.handle()) != 0)
        throw DbError(u"Erro ao gravar o arquivo "_s + arquivo, DbErrorKind::Io);
}

Manifesto leArquivoCopia(const QString& arquivo, const AndamentoBytes& andamento)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(u"Não foi possível abrir o arquivo %1: %2"_s.arg(arquivo, f.errorString()),
                      DbErrorKind::Refused);
    const qint64 total = f.size();
    // The smallest acceptable file is 8 signature bytes, a 4-byte end mark, a 4-byte manifest size
    // and the 32-byte hash, 48 bytes in all.
    if (total < kAssinatura.size() + 8 + kTamanhoSoma || f.read(kAssinatura.size()) != kAssinatura)
        recusa(arquivo, u"não foi gravado pela cópia de segurança do PCP"_s);
    // the whole file against its last 32 bytes, before anything is trusted
    QCryptographicHash soma(QCryptographicHash::Sha256);
    soma.addData(kAssinatura);
    qint64 lidos = kAssinatura.size();
    // Hashing stops 32 bytes short of the end. For example, a 100-byte file hashes bytes 0 to 67
    // and compares bytes 68 to 99 with the result.
    while (lidos < total - kTamanhoSoma) {
        const QByteArray parte = f.read(qMin(kBloco, total - kTamanhoSoma - lidos));
        if (parte.isEmpty())
            recusa(arquivo, u"arquivo incompleto"_s);
        soma.addData(parte);
        lidos += parte.size();
        if (andamento)
            andamento(lidos, total);
    }
    if (f.read(kTamanhoSoma) != soma.result())
        recusa(arquivo, u"o conteúdo não confere com a sua soma (arquivo danificado ou incompleto)"_s);

    // walk the blocks to the manifest
    f.seek(kAssinatura.size());
    // Only the sizes are read; each block is skipped with seek, so nothing is decompressed before
    // the manifest is found.
    for (quint32 n; (n = leTamanho(f, arquivo)) != 0;) {
        if (n > kMaiorBloco || !f.seek(f.pos() + n))
            recusa(arquivo, u"bloco inválido"_s);
    }
    const quint32 n = leTamanho(f, arquivo);
    // The manifest must end exactly where the trailing hash begins, with no gap and no overlap.
    if (n == 0 || n > kMaiorManifesto || f.pos() + n + kTamanhoSoma != total)
        recusa(arquivo, u"manifesto fora do lugar"_s);
    return deJson(arquivo, f.read(n));
}

void extraiArquivoCopia(const QString& arquivo, const Manifesto& manifesto, const QString& banco,
                        const AndamentoBytes& andamento)
{
    QFile origem(arquivo), destino(banco);
    abre(origem, QIODevice::ReadOnly);
    // NewOnly makes the open fail when banco already exists, so extraction never writes over an
    // existing file.
    abre(destino, QIODevice::NewOnly | QIODevice::WriteOnly);
    origem.seek(kAssinatura.size());
    QCryptographicHash soma(QCryptographicHash::Sha256);
    qint64 feitos = 0;
    for (quint32 n; (n = leTamanho(origem, arquivo)) != 0;) {
        // qUncompress returns an empty array for data it cannot decompress, and that is refused
        // here.
        const QByteArray bloco = qUncompress(origem.read(n));
        if (bloco.isEmpty())
            recusa(arquivo, u"bloco que não se descomprime"_s);
        soma.addData(bloco);
        if (destino.write(bloco) != bloco.size())
            falhaArquivo(destino);
        feitos += bloco.size();
        if (andamento)
            andamento(feitos, manifesto.bytes);
    }
    if (!destino.flush() || ::fsync(destino.handle()) != 0)
        falhaArquivo(destino);
    // This comparison comes after the store is written and synced. On a mismatch, the file stays
    // at banco when the refusal is thrown.
    if (feitos != manifesto.bytes || soma.result().toHex() != manifesto.somaBanco)
        recusa(arquivo, u"o banco de dados extraído não confere com o manifesto"_s);
}

}  // namespace pcp
