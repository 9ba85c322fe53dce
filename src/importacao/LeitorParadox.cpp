/*
 * Reads a Paradox table record by record. The constructor checks the header itself, opens the file
 * with pxlib and builds the field list with byte offsets. Each proximo call loads one raw record
 * into registro_. vazio and valor then decode a field from those bytes: integers, doubles, BCD,
 * dates, times and text in the chosen code page. Memos and blobs are read either from the record
 * or from the sibling ".MB" file, which is opened on first need and kept open.
 */
#include "LeitorParadox.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <mutex>
extern "C" {  // pxlib's header declares no C linkage
#include <paradox.h>
}

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The day count of the format starts with 01/01/0001 as day 1.
constexpr qint64 kDiaZeroJuliano = 1721425;
// Milliseconds in one day, used to split a date-time value into days and time of day.
constexpr double kMsPorDia = 86400000.0;

quint16 le16(const unsigned char* p) { return qFromLittleEndian<quint16>(p); }
quint32 le32(const unsigned char* p) { return qFromLittleEndian<quint32>(p); }

// An all-zero field is the format's empty value, as distinct from a stored 0, whose sign byte is
// 0x80.
bool tudoZero(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

// Integers are stored big-endian with the sign bit flipped (0 is 0x80...).
qint64 inteiro(const unsigned char* p, int n)
{
    // The bytes are assembled big-endian, the sign bit is flipped, and the value is then
    // sign-extended. For n=2, bytes 80 05 give 0x0005 = 5, and bytes 7F FF give 0xFFFF - 0x10000 =
    // -1.
    quint64 u = 0;
    for (int i = 0; i < n; ++i)
        u = (u << 8) | p[i];
    const quint64 sinal = quint64(1) << (8 * n - 1);
    u ^= sinal;
    return (u & sinal) ? qint64(u) - qint64(sinal << 1) : qint64(u);
}

// Doubles: big-endian, the sign bit flipped for positives, every bit for negatives.
double real(const unsigned char* p)
{
    unsigned char b[8];
    std::memcpy(b, p, 8);
    // A set top bit marks a positive value, so only that bit is cleared. Otherwise every byte is
    // complemented to undo the negative encoding.
    if (b[0] & 0x80)
        b[0] &= 0x7f;
    else
        for (unsigned char& c : b)
            c = static_cast<unsigned char>(~c);
    return qFromBigEndian<double>(b);
}

// Packed decimal: the first byte holds the sign (bit 7 set: positive) and
// the number of decimal places; then 32 digits, complemented when negative.
double bcd(const unsigned char* p)
{
    // 17 bytes in all: byte 0 and the half of byte 1 before the digits, then 32 nibbles. Nibble i
    // is the high half of byte i/2 when i is even and the low half when it is odd.
    const bool negativo = !(p[0] & 0x80);
    const int casas = p[0] & 0x3f;
    const unsigned char x = negativo ? 0x0f : 0x00;
    QByteArray texto = negativo ? "-" : "";
    // The point goes before digit 34-casas. With casas=2, the string ends in ".dd". With casas=0,
    // no point is written.
    for (int i = 2; i < 34; ++i) {
        if (i == 34 - casas)
            texto += '.';
        const unsigned char nibble = (i % 2) ? (p[i / 2] & 0x0f) : ((p[i / 2] >> 4) & 0x0f);
        texto += char('0' + (nibble ^ x));
    }
    return texto.toDouble();
}

struct ErroPxlib {
    QString ultimo;
};

// pxlib's error hook keeps only the last message. The reader uses it to explain failed opens and
// reads.
void trataErro(pxdoc_t*, int, const char* msg, void* dados)
{
    static_cast<ErroPxlib*>(dados)->ultimo = QString::fromLocal8Bit(msg).trimmed();
}

// Checks what pxlib takes on trust, so a damaged file is refused with its
// reason instead of being read past its end.
void confereCabecalho(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroParadox(u"não foi possível abrir o arquivo: "_s + f.errorString());
    // The fixed first part of the header is read directly, so the checks below work even where
    // pxlib would not.
    const QByteArray h = f.read(0x78);
    if (h.size() < 0x78)
        throw ErroParadox(u"arquivo curto demais para uma tabela Paradox (%1 bytes)"_s.arg(f.size()));
    const auto* p = reinterpret_cast<const unsigned char*>(h.constData());
    const int tamanhoRegistro = le16(p);
    const int tamanhoCabecalho = le16(p + 2);
    const int tipoArquivo = p[4];
    const int tamanhoBloco = p[5] * 1024;
    const int campos = le16(p + 0x21);
    const int ultimoBloco = le16(p + 0x10);
    // Accepts only file types 0 and 2, non-zero record size and field count, a header at least as
    // long as the part read, and a block-size byte from 1 to 32.
    if ((tipoArquivo != 0 && tipoArquivo != 2) || tamanhoRegistro == 0 || campos == 0 || tamanhoCabecalho < 0x78
        || p[5] == 0 || p[5] > 32)
        throw ErroParadox(u"cabeçalho danificado ou arquivo que não é uma tabela Paradox"_s);
    // For example, a header of 2048 bytes with ultimoBloco 3 and 2 KB blocks expects at least 2048
    // + 3 × 2048 = 8192 bytes.
    const qint64 esperado = qint64(tamanhoCabecalho) + qint64(ultimoBloco) * tamanhoBloco;
    if (f.size() < esperado)
        throw ErroParadox(u"arquivo cortado: tem %1 bytes, o cabeçalho pede %2"_s.arg(f.size()).arg(esperado));
}

}  // namespace

QString nomeDoTipo(TipoParadox tipo)
{
    switch (tipo) {
    case TipoParadox::Alfa: return u"alfa"_s;
    case TipoParadox::Data: return u"data"_s;
    case TipoParadox::Curto: return u"inteiro curto"_s;
    case TipoParadox::Longo: return u"inteiro longo"_s;
    case TipoParadox::Moeda: return u"moeda"_s;
    case TipoParadox::Numero: return u"número"_s;
    case TipoParadox::Logico: return u"lógico"_s;
    case TipoParadox::Memo: return u"memo"_s;
    case TipoParadox::Blob: return u"binário"_s;
    case TipoParadox::MemoFormatado: return u"memo formatado"_s;
    case TipoParadox::Ole: return u"OLE"_s;
    case TipoParadox::Grafico: return u"gráfico"_s;
    case TipoParadox::Hora: return u"hora"_s;
    case TipoParadox::DataHora: return u"data e hora"_s;
    case TipoParadox::AutoIncremento: return u"autoincremento"_s;
    case TipoParadox::Bcd: return u"BCD"_s;
    case TipoParadox::Bytes: return u"bytes"_s;
    }
    // Any value outside the named cases is shown by its number.
    return u"tipo %1"_s.arg(int(tipo));
}

QString arquivoIrmao(const QString& arquivo, const QString& extensao)
{
    const QFileInfo info(arquivo);
    const QString procurado = info.completeBaseName() + u'.' + extensao;
    // The directory is searched ignoring case, so "Notas.db" finds "NOTAS.MB". An empty string
    // means no sibling exists.
    for (const QString& nome : info.dir().entryList(QDir::Files))
        if (nome.compare(procurado, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(nome);
    return {};
}

struct LeitorParadox::Px {
    ErroPxlib erro;
    pxdoc_t* doc = nullptr;
    // Closes only a document that opened, which is why a failed open clears doc.
    ~Px()
    {
        if (doc) {
            PX_close(doc);
            PX_delete(doc);
        }
    }
};

LeitorParadox::LeitorParadox(const QString& arquivo, std::optional<CodigoPagina> codigo)
    : px_(std::make_unique<Px>()), arquivo_(arquivo)
{
    static std::once_flag iniciado;
    // pxlib is booted once per process, however many readers are built.
    std::call_once(iniciado, [] { PX_boot(); });
    // Runs before pxlib touches the file, so a short or damaged file is refused with a readable
    // reason.
    confereCabecalho(arquivo);
    px_->doc = PX_new3(trataErro, nullptr, nullptr, nullptr, &px_->erro);
    if (!px_->doc)
        throw ErroParadox(u"sem memória para abrir a tabela"_s);
    if (PX_open_file(px_->doc, QFile::encodeName(arquivo).constData()) < 0) {
        // The document is deleted and doc set to null here, so ~Px does not try to close a file
        // that never opened.
        PX_delete(px_->doc);
        px_->doc = nullptr;
        throw ErroParadox(px_->erro.ultimo.isEmpty() ? u"não foi possível ler o cabeçalho"_s : px_->erro.ultimo);
    }
    const pxhead_t* h = px_->doc->px_head;
    // An explicit code page wins. Otherwise a header code page of 1252 selects Cp1252, and
    // anything else selects Cp850.
    codigo_ = codigo ? *codigo : (h->px_doscodepage == 1252 ? CodigoPagina::Cp1252 : CodigoPagina::Cp850);
    criptografada_ = h->px_encryption != 0;
    registros_ = PX_get_num_records(px_->doc);
    int deslocamento = 0;
    const int n = PX_get_num_fields(px_->doc);
    for (int i = 0; i < n; ++i) {
        const pxfield_t* f = PX_get_field(px_->doc, i);
        const TipoParadox tipo = TipoParadox(f->px_ftype);
        const int tamanho = tipo == TipoParadox::Bcd ? 17 : f->px_flen;  // a BCD field always takes 17 bytes
        campos_.append({decodifica(codigo_, QByteArray(f->px_fname)), tipo, tamanho, deslocamento});
        // Offsets are running sums of field sizes in declared order, so the fields must cover the
        // record exactly.
        deslocamento += tamanho;
    }
    if (deslocamento != PX_get_recordsize(px_->doc))
        throw ErroParadox(u"os campos não somam o tamanho do registro: cabeçalho danificado"_s);
    // Sized once. proximo overwrites this buffer with each record, and every decoded value comes
    // from it.
    registro_.resize(deslocamento);
}

LeitorParadox::~LeitorParadox() = default;

bool LeitorParadox::proximo()
{
    // atual_ is the index of the record now in registro_. Messages report it as atual_+1.
    if (atual_ + 1 >= registros_)
        return false;
    ++atual_;
    int apagado = 0;
    pxdatablockinfo_t bloco;
    if (!PX_get_record2(px_->doc, int(atual_), registro_.data(), &apagado, &bloco))
        throw ErroParadox(u"não foi possível ler o registro %1 (%2)"_s.arg(atual_ + 1).arg(px_->erro.ultimo));
    return true;
}

bool LeitorParadox::vazio(int campo) const
{
    const CampoParadox& c = campos_[campo];
    const auto* p = reinterpret_cast<const unsigned char*>(registro_.constData()) + c.deslocamento;
    switch (c.tipo) {
    case TipoParadox::Memo:
    case TipoParadox::MemoFormatado:
    case TipoParadox::Blob:
    case TipoParadox::Ole:
    // The memo length sits in the field's last 10 bytes, at tamanho-6, matching memo(). A zero
    // length means no memo.
    case TipoParadox::Grafico: return le32(p + c.tamanho - 6) == 0;
    case TipoParadox::Alfa: return p[0] == 0;
    default: return tudoZero(p, c.tamanho);
    }
}

QVariant LeitorParadox::valor(int campo) const
{
    const CampoParadox& c = campos_[campo];
    const auto* p = reinterpret_cast<const unsigned char*>(registro_.constData()) + c.deslocamento;
    switch (c.tipo) {
    case TipoParadox::Memo:
    case TipoParadox::MemoFormatado:
    case TipoParadox::Blob:
    case TipoParadox::Ole:
    // Memo-like fields skip the vazio check below, since memo() applies its own test on the stored
    // length.
    case TipoParadox::Grafico: return memo(c, p);
    default: break;
    }
    if (vazio(campo))
        return {};
    switch (c.tipo) {
    case TipoParadox::Alfa: {
        // Text ends at the first NUL byte, or fills the whole field when there is none.
        const auto* fim = static_cast<const unsigned char*>(std::memchr(p, 0, c.tamanho));
        return decodifica(codigo_, QByteArray(reinterpret_cast<const char*>(p), fim ? fim - p : c.tamanho));
    }
    case TipoParadox::Curto:
    case TipoParadox::Longo:
    case TipoParadox::AutoIncremento: return inteiro(p, c.tamanho);
    case TipoParadox::Moeda:
    case TipoParadox::Numero: return real(p);
    case TipoParadox::Bcd: return bcd(p);
    // Only the low 7 bits decide the value, so a byte with just the top bit set reads as false.
    case TipoParadox::Logico: return (p[0] & 0x7f) != 0;
    case TipoParadox::Data: return QDate::fromJulianDay(kDiaZeroJuliano + inteiro(p, 4));
    case TipoParadox::Hora: return QTime::fromMSecsSinceStartOfDay(int(inteiro(p, 4)));
    case TipoParadox::DataHora: {
        const double ms = real(p);
        const double dias = std::floor(ms / kMsPorDia);
        const QDate d = QDate::fromJulianDay(kDiaZeroJuliano + qint64(dias));
        // Seconds are kept and milliseconds dropped. For example, 2 days plus 3723456 ms gives the
        // day index plus 2 and the time 01:02:03.
        return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(std::llround(ms - dias * kMsPorDia) / 1000 * 1000)));
    }
    case TipoParadox::Bytes: return QByteArray(reinterpret_cast<const char*>(p), c.tamanho);
    default: throw ErroParadox(u"campo %1 de tipo desconhecido (%2)"_s.arg(c.nome).arg(int(c.tipo)));
    }
}

// A memo or blob: its first bytes in the record, then a pointer into the
// .MB file (offset and index, length, modification number) in the last 10.
QVariant LeitorParadox::memo(const CampoParadox& c, const unsigned char* p) const
{
    // dentro is the part of the field that holds the memo's leading bytes. For example, a field of
    // 20 bytes keeps 10 bytes inline.
    const int dentro = c.tamanho - 10;
    const quint32 ponteiro = le32(p + dentro);
    const quint32 tamanho = le32(p + dentro + 4);
    if (tamanho == 0)
        return {};
    const bool grafico = c.tipo == TipoParadox::Grafico;
    // A non-graphic value that fits in the record is taken from there without opening the ".MB"
    // file.
    const QByteArray dados = qint64(tamanho) <= dentro && !grafico
                                 ? QByteArray(reinterpret_cast<const char*>(p), tamanho)
                                 : dadosDoMb(ponteiro, tamanho, grafico);
    if (c.tipo == TipoParadox::Memo || c.tipo == TipoParadox::MemoFormatado)
        return decodifica(codigo_, dados);
    return dados;
}

QByteArray LeitorParadox::dadosDoMb(quint32 ponteiro, quint32 tamanho, bool grafico) const
{
    const auto falha = [&](const QString& porque) {
        return ErroParadox(u"memo do registro %1: %2"_s.arg(atual_ + 1).arg(porque));
    };
    // Opened on first need and kept for the following records. Tables without external memos never
    // need the file.
    if (!mb_) {
        const QString nome = arquivoIrmao(arquivo_, u"MB"_s);
        if (nome.isEmpty())
            throw falha(u"falta o arquivo de memos (.MB)"_s);
        mb_ = std::make_unique<QFile>(nome);
        if (!mb_->open(QIODevice::ReadOnly))
            throw falha(u"não foi possível abrir "_s + nome);
    }
    // The high bits of the pointer give the block's file offset; the low byte selects the entry
    // within it.
    const qint64 bloco = ponteiro & 0xffffff00u;
    const int indice = int(ponteiro & 0xff);
    if (bloco == 0 || !mb_->seek(bloco))
        throw falha(u"posição inválida no arquivo de memos"_s);
    const QByteArray cab = mb_->read(12);
    if (cab.size() < 12)
        throw falha(u"arquivo de memos cortado"_s);
    const auto* h = reinterpret_cast<const unsigned char*>(cab.constData());
    qint64 inicio = 0;
    // A block of type 2 holds one value, with its length at byte 3 checked against the record's
    // length and its data starting 9 bytes in.
    if (h[0] == 2 && indice == 0xff) {
        if (le32(h + 3) != tamanho)
            throw falha(u"tamanho diferente no arquivo de memos"_s);
        inicio = bloco + 9;
    } else if (h[0] == 3) {
        // A block of type 3 holds several values. Entry indice is 5 bytes at 12+indice×5. Byte 0 ×
        // 16 gives the data offset, and (byte 1 − 1) × 16 + byte 4 gives the length, so bytes 3
        // and 5 mean 37.
        mb_->seek(bloco + 12 + indice * 5);
        const QByteArray e = mb_->read(5);
        const auto* q = reinterpret_cast<const unsigned char*>(e.constData());
        if (e.size() < 5 || quint32((int(q[1]) - 1) * 16 + q[4]) != tamanho)
            throw falha(u"tamanho diferente no arquivo de memos"_s);
        inicio = bloco + q[0] * 16;
    } else {
        throw falha(u"bloco inválido no arquivo de memos"_s);
    }
    // For graphic values, the first 8 bytes at the start offset are skipped and not returned.
    const int extra = grafico ? 8 : 0;
    mb_->seek(inicio + extra);
    const QByteArray dados = mb_->read(qint64(tamanho) - extra);
    if (dados.size() != qint64(tamanho) - extra)
        throw falha(u"arquivo de memos cortado"_s);
    return dados;
}

}  // namespace pcp
