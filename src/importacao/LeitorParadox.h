#pragma once
// Reads one table of the old program: a Paradox ".DB" file and the memos of
// its ".MB" file, record by record (a table is never loaded). The one place
// that knows pxlib. Every value comes back typed, or null when the field is
// blank; blankness is read from the record's bytes (a blank field is all
// zero bytes), since pxlib's readers give some blanks as values.
#include "CodigoPagina.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>

namespace pcp {

// A file that cannot be read: the text says why.
class ErroParadox : public std::runtime_error {
public:
    explicit ErroParadox(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The field types of the format (the codes the file stores).
enum class TipoParadox : char {
    Alfa = 0x01,
    Data = 0x02,
    Curto = 0x03,
    Longo = 0x04,
    Moeda = 0x05,
    Numero = 0x06,
    Logico = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    MemoFormatado = 0x0E,
    Ole = 0x0F,
    Grafico = 0x10,
    Hora = 0x14,
    DataHora = 0x15,
    AutoIncremento = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

// "alfa", "data", "memo", ... (for reports).
QString nomeDoTipo(TipoParadox tipo);

struct CampoParadox {
    QString nome;
    TipoParadox tipo = TipoParadox::Alfa;
    int tamanho = 0;  // bytes in the record (alfa: characters; BCD: decimal places)
    int deslocamento = 0;
};

class LeitorParadox {
public:
    // Opens the file; throws ErroParadox for a file that is not a Paradox
    // table or is damaged (a cut file, a zeroed header). Without a code page
    // the file's own is used (850 when it names another).
    explicit LeitorParadox(const QString& arquivo, std::optional<CodigoPagina> codigo = std::nullopt);
    ~LeitorParadox();
    LeitorParadox(const LeitorParadox&) = delete;
    LeitorParadox& operator=(const LeitorParadox&) = delete;

    const QList<CampoParadox>& campos() const { return campos_; }
    qint64 registros() const { return registros_; }
    CodigoPagina codigoPagina() const { return codigo_; }
    bool criptografada() const { return criptografada_; }

    // Steps to the next record; false after the last. Throws ErroParadox
    // when a record cannot be read.
    bool proximo();
    // The current record's number, from 1.
    qint64 numero() const { return atual_ + 1; }
    // The field's value: QString (alfa, memo), qint64, double, bool, QDate,
    // QTime, QDateTime or QByteArray (blob, bytes); null when blank.
    QVariant valor(int campo) const;
    // Whether the field is blank, read from the record alone (a memo's
    // file is not opened).
    bool vazio(int campo) const;

private:
    QVariant memo(const CampoParadox& c, const unsigned char* p) const;
    QByteArray dadosDoMb(quint32 ponteiro, quint32 tamanho, bool grafico) const;

    struct Px;
    std::unique_ptr<Px> px_;
    QString arquivo_;
    QList<CampoParadox> campos_;
    qint64 registros_ = 0;
    qint64 atual_ = -1;
    CodigoPagina codigo_ = CodigoPagina::Cp850;
    bool criptografada_ = false;
    QByteArray registro_;
    mutable std::unique_ptr<QFile> mb_;
};

// The file beside `arquivo` with the extension `extensao` ("MB"), whatever the
// case of its name; empty when there is none.
QString arquivoIrmao(const QString& arquivo, const QString& extensao);

}  // namespace pcp
