/*
 * Builds Paradox .DB files for the import tests. geraTabela turns each CampoGerado into a pxlib
 * field, sized by tamanhoNoRegistro, and creates the table with the code page named in the header
 * and an optional password. It then encodes each row into one zeroed record buffer, field by field
 * by type, advancing by each field's size. Memo and blob values go through poeMemo: the leading
 * bytes stay in the record, and a value that does not fit is written whole as a block through
 * Memos, into the file named like the table with MB in place of its last two letters.
 */
#pragma once
// Writes small Paradox tables for the tests: the records through pxlib's
// writer, the memos (which that writer cannot write) in a ".MB" file of our
// own, one single-blob block per memo that does not fit in the record.
// A null value leaves the field blank (all zero bytes).
#include "CodigoPagina.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtEndian>
#include <cstring>
extern "C" {  // pxlib's header declares no C linkage
#include <paradox.h>
}

namespace pcp::teste {

struct CampoGerado {
    QString nome;
    char tipo = pxfAlpha;
    int tamanho = 0;  // alfa: characters; memo/blob: bytes in the record (10 are the pointer); BCD: decimals
};

struct OpcoesGerador {
    CodigoPagina codigo = CodigoPagina::Cp850;
    int codigoNoCabecalho = 850;  // the code page the header names
    QByteArray senha;             // a password-protected (encrypted) table when set
};

namespace detalhe {

// Subtracted from a QDate's Julian day to get the day count stored in date fields and in the day
// part of timestamps.
constexpr qint64 kDiaZeroJuliano = 1721425;

// Bytes a field takes in the record: a fixed size by type, or the declared tamanho for alpha,
// memo, blob and bytes. A BCD's tamanho holds its decimals, not its width, so BCD always takes 17.
inline int tamanhoNoRegistro(const CampoGerado& c)
{
    switch (c.tipo) {
    case pxfShort: return 2;
    case pxfLong:
    case pxfAutoInc:
    case pxfDate:
    case pxfTime: return 4;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp: return 8;
    case pxfLogical: return 1;
    case pxfBCD: return 17;
    default: return c.tamanho;
    }
}

// Writes the memo file in sequence: a 4096-byte header when built, then one block per memo, each
// starting on a 4096-byte boundary.
class Memos {
public:
    explicit Memos(const QString& arquivo) : f_(arquivo)
    {
        // Truncate starts the memo file afresh, so no blocks from an earlier table remain in it.
        f_.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray cabecalho(4096, '\0');
        cabecalho[1] = 1;  // one 4 KB chunk
        f_.write(cabecalho);
    }
    // Writes the memo in a block of its own and returns its position.
    quint32 grava(const QByteArray& dados)
    {
        const quint32 pos = quint32(f_.pos());
        // Chunks needed for the 9-byte block header plus the data, rounded up. For example, 5000
        // bytes of data give (9 + 5000 + 4095) / 4096 = 2 chunks.
        const int pedacos = int((9 + dados.size() + 4095) / 4096);
        QByteArray bloco(pedacos * 4096, '\0');
        // The block header holds a type byte, the chunk count, the data length and a 1 at offset
        // 7; the data start at offset 9.
        bloco[0] = 2;
        qToLittleEndian<quint16>(quint16(pedacos), bloco.data() + 1);
        qToLittleEndian<quint32>(quint32(dados.size()), bloco.data() + 3);
        qToLittleEndian<quint16>(1, bloco.data() + 7);
        std::memcpy(bloco.data() + 9, dados.constData(), size_t(dados.size()));
        f_.write(bloco);
        return pos;
    }

private:
    QFile f_;
};

// Fills a memo field of tamanho bytes: the first tamanho - 10 bytes take the start of the data,
// and the last 10 take the block pointer, the full length and a 1. For example, a 20-byte field
// with 25 bytes of data keeps 10 bytes in the record and writes all 25 to a block.
inline void poeMemo(char* p, int tamanho, const QByteArray& dados, Memos& memos)
{
    const int dentro = tamanho - 10;
    std::memcpy(p, dados.constData(), size_t(std::min<qsizetype>(dentro, dados.size())));
    quint32 ponteiro = 0;
    if (dados.size() > dentro)
        ponteiro = memos.grava(dados) | 0xff;
    qToLittleEndian<quint32>(ponteiro, p + dentro);
    qToLittleEndian<quint32>(quint32(dados.size()), p + dentro + 4);
    qToLittleEndian<quint16>(1, p + dentro + 8);
}

}  // namespace detalhe

// Writes `arquivo` (and, when a memo needs it, the ".MB" beside it).
inline bool geraTabela(const QString& arquivo, const QList<CampoGerado>& campos, const QList<QVariantList>& linhas,
                       const OpcoesGerador& op = {})
{
    using namespace detalhe;
    pxdoc_t* px = PX_new();
    auto* f = static_cast<pxfield_t*>(px->malloc(px, sizeof(pxfield_t) * size_t(campos.size()), "campos"));
    // Allocated with pxlib's own allocator and zeroed, so every member that is not set below
    // starts at 0.
    std::memset(f, 0, sizeof(pxfield_t) * size_t(campos.size()));
    for (int i = 0; i < campos.size(); ++i) {
        f[i].px_fname = PX_strdup(px, codifica(op.codigo, campos[i].nome).constData());
        f[i].px_ftype = campos[i].tipo;
        f[i].px_flen = tamanhoNoRegistro(campos[i]);
        // px_fdc carries the BCD decimals; every other type leaves it at 0.
        f[i].px_fdc = campos[i].tipo == pxfBCD ? campos[i].tamanho : 0;
    }
    // On failure this returns false before anything else is written.
    if (PX_create_file(px, f, int(campos.size()), QFile::encodeName(arquivo).constData(), pxfFileTypNonIndexDB) < 0)
        return false;
    PX_set_value(px, "codepage", float(op.codigoNoCabecalho));
    if (!op.senha.isEmpty())
        PX_set_parameter(px, "password", op.senha.constData());
    QString mb = arquivo;
    // Replaces the last two characters of the name, so T.DB becomes T.MB.
    mb.replace(mb.size() - 2, 2, QStringLiteral("MB"));
    Memos memos(mb);
    // One record buffer is reused for every row, sized by pxlib from the declared fields.
    QByteArray registro(PX_get_recordsize(px), '\0');
    for (const QVariantList& linha : linhas) {
        // Cleared for each row, so a null value or a shorter text leaves no bytes from the
        // previous row.
        registro.fill('\0');
        char* p = registro.data();
        for (int i = 0; i < campos.size(); ++i) {
            const CampoGerado& c = campos[i];
            const int n = tamanhoNoRegistro(c);
            // value() returns a null QVariant past the end of the row, so a short row leaves its
            // last fields blank.
            const QVariant& v = linha.value(i);
            if (!v.isNull()) {
                switch (c.tipo) {
                case pxfAlpha: {
                    const QByteArray b = codifica(op.codigo, v.toString());
                    // A text longer than the field is cut to its width; a shorter one keeps the
                    // zero padding.
                    std::memcpy(p, b.constData(), size_t(std::min<qsizetype>(n, b.size())));
                    break;
                }
                case pxfShort: PX_put_data_short(px, p, 2, short(v.toInt())); break;
                case pxfLong:
                case pxfAutoInc: PX_put_data_long(px, p, 4, v.toInt()); break;
                // Dates are stored as a day count from kDiaZeroJuliano, and times as milliseconds
                // since midnight.
                case pxfDate: PX_put_data_long(px, p, 4, int(v.toDate().toJulianDay() - kDiaZeroJuliano)); break;
                case pxfTime: PX_put_data_long(px, p, 4, v.toTime().msecsSinceStartOfDay()); break;
                case pxfNumber:
                case pxfCurrency: PX_put_data_double(px, p, 8, v.toDouble()); break;
                case pxfTimestamp: {
                    const QDateTime dt = v.toDateTime();
                    // A timestamp is the day count times 86,400,000 milliseconds, plus the time of
                    // day, stored as a double.
                    PX_put_data_double(px, p, 8,
                                       double(dt.date().toJulianDay() - kDiaZeroJuliano) * 86400000.0
                                           + dt.time().msecsSinceStartOfDay());
                    break;
                }
                // True and false are stored as 0x81 and 0x80, while a null field stays at 0.
                case pxfLogical: p[0] = char(v.toBool() ? 0x81 : 0x80); break;
                case pxfBCD: {
                    // PX_put_data_bcd takes a non-const pointer, so the text is held in a local
                    // byte array.
                    QByteArray texto = v.toString().toLatin1();
                    PX_put_data_bcd(px, p, c.tamanho, texto.data());
                    break;
                }
                case pxfMemoBLOb:
                // Memo text is encoded in the table's code page; blobs are stored as raw bytes.
                case pxfFmtMemoBLOb: poeMemo(p, n, codifica(op.codigo, v.toString()), memos); break;
                case pxfBLOb: poeMemo(p, n, v.toByteArray(), memos); break;
                case pxfBytes: {
                    const QByteArray b = v.toByteArray();
                    std::memcpy(p, b.constData(), size_t(std::min<qsizetype>(n, b.size())));
                    break;
                }
                default: break;
                }
            }
            // Advances by the field's size even for null or unhandled types, so later fields keep
            // their offsets.
            p += n;
        }
        PX_put_record(px, registro.data());
    }
    // PX_close finishes the table, and the memo file closes when memos goes out of scope at the
    // return.
    PX_close(px);
    PX_delete(px);
    return true;
}

}  // namespace pcp::teste
