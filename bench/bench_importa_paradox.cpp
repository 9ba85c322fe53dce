// The import of old Paradox tables, on files generated here with pxlib's
// writer (once; reused afterwards):
//   - notai N: one Notai.DB of N rows (default 1,000,000), every declared
//     field of the table in the file, a dozen of them filled;
//   - empresa N: a company of 50 declared tables, N rows in all (default
//     2,000,000), every table with the same share.
// Each run imports into a new store (a SQLite file, or the server a
// servidor.conf in TARGET names) and prints wall time, CPU time and the
// process's peak resident memory: run it with a tenth of the rows too, to
// see the memory stay flat.
// Usage: bench_importa_paradox notai|empresa [ROWS [WORKDIR [TARGET]]]
#include "ImportacaoInstalacao.h"
#include "Messages.h"
#include "Store.h"
#include "Tabelas.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

extern "C" {  // pxlib's header declares no C linkage
#include <paradox.h>
}

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 kDiaZeroJuliano = 1721425;

// The Paradox field of a declared field; 0 for a kind left out (blobs).
char tipoParadox(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::SmallInt: return pxfShort;
    case FieldType::Integer: return pxfLong;
    case FieldType::AutoInc: return pxfAutoInc;
    case FieldType::Float: return pxfNumber;
    case FieldType::Currency: return pxfCurrency;
    case FieldType::String: return pxfAlpha;
    case FieldType::Memo: return pxfMemoBLOb;
    case FieldType::Boolean: return pxfLogical;
    case FieldType::Date: return pxfDate;
    case FieldType::Time: return pxfTime;
    case FieldType::DateTime: return pxfTimestamp;
    case FieldType::Blob: return 0;
    }
    return 0;
}

int tamanhoParadox(const FieldDef& f, char tipo)
{
    switch (tipo) {
    case pxfShort: return 2;
    case pxfLogical: return 1;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp: return 8;
    case pxfAlpha: return std::clamp(f.size, 1, 255);
    case pxfMemoBLOb: return 20;
    default: return 4;
    }
}

// Writes `linhas` rows of the table: the key fields numbered by the row
// (so every key is new), the other fields filled one in `cheio`. pxlib
// writes the header; the data blocks (32 KB, chained) are written here, since
// its writer takes about a millisecond a row.
void geraTabela(const QString& arquivo, const TableDef& def, qint64 linhas, int cheio)
{
    QList<const FieldDef*> campos;
    for (const FieldDef& f : def.fields())
        if (tipoParadox(f))
            campos << &f;
    pxdoc_t* px = PX_new();
    auto* pf = static_cast<pxfield_t*>(px->malloc(px, sizeof(pxfield_t) * size_t(campos.size()), "campos"));
    std::memset(pf, 0, sizeof(pxfield_t) * size_t(campos.size()));
    QList<char> tipos;
    QList<int> tamanhos;
    for (int i = 0; i < campos.size(); ++i) {
        pf[i].px_fname = PX_strdup(px, campos[i]->name.toLatin1().constData());
        pf[i].px_ftype = tipoParadox(*campos[i]);
        pf[i].px_flen = tamanhoParadox(*campos[i], pf[i].px_ftype);
        tipos << pf[i].px_ftype;
        tamanhos << pf[i].px_flen;
    }
    PX_create_file(px, pf, int(campos.size()), QFile::encodeName(arquivo).constData(), pxfFileTypNonIndexDB);
    PX_set_value(px, "codepage", 850);
    const int tamanhoRegistro = PX_get_recordsize(px);
    PX_close(px);
    PX_delete(px);

    QFile f(arquivo);
    f.open(QIODevice::ReadWrite);
    QByteArray cab = f.read(0x78);
    const int tamanhoCabecalho = qFromLittleEndian<quint16>(cab.constData() + 2);
    constexpr int kBloco = 32 * 1024;
    const qint64 porBloco = (kBloco - 6) / tamanhoRegistro;
    const qint64 blocos = std::max<qint64>(1, (linhas + porBloco - 1) / porBloco);
    f.resize(tamanhoCabecalho);
    f.seek(5);
    f.write(QByteArray(1, char(kBloco / 1024)));
    auto poe16 = [&](qint64 pos, quint16 v) { f.seek(pos); char b[2]; qToLittleEndian(v, b); f.write(b, 2); };
    f.seek(6);
    char n32[4];
    qToLittleEndian(quint32(linhas), n32);
    f.write(n32, 4);
    poe16(0x0A, quint16(linhas ? blocos + 1 : 1));
    poe16(0x0C, quint16(linhas ? blocos : 0));
    poe16(0x0E, quint16(linhas ? 1 : 0));
    poe16(0x10, quint16(linhas ? blocos : 0));
    f.seek(tamanhoCabecalho);
    if (linhas == 0)
        return;

    pxdoc_t* cod = PX_new();  // only to encode the values
    QByteArray bloco(kBloco, '\0');
    qint64 r = 0;
    for (qint64 b = 1; b <= blocos; ++b) {
        bloco.fill('\0');
        const qint64 aqui = std::min(porBloco, linhas - r);
        qToLittleEndian(quint16(b < blocos ? b + 1 : 0), bloco.data());
        qToLittleEndian(quint16(b - 1), bloco.data() + 2);
        qToLittleEndian(qint16((aqui - 1) * tamanhoRegistro), bloco.data() + 4);
        for (qint64 k = 0; k < aqui; ++k, ++r) {
            char* p = bloco.data() + 6 + k * tamanhoRegistro;
            for (int i = 0; i < campos.size(); ++i) {
                const FieldDef& c = *campos[i];
                const char tipo = tipos[i];
                const int n = tamanhos[i];
                const bool chave = def.primaryKey().contains(c.name, Qt::CaseInsensitive);
                if (chave || (i % cheio) == 0) {
                    // a key's 32-bit integer and long text take the row; its other fields are 1
                    const int numero = int(r + 1);
                    switch (tipo) {
                    case pxfShort:
                        PX_put_data_short(cod, p, 2, short(chave ? (c.name == u"Num_Item"_s ? 1 + r % 30000 : 1) : r % 100));
                        break;
                    case pxfLong:
                    case pxfAutoInc: PX_put_data_long(cod, p, 4, numero); break;
                    case pxfNumber:
                    case pxfCurrency: PX_put_data_double(cod, p, 8, double(r % 100000) / 100.0 + 0.0001); break;
                    case pxfAlpha: {
                        const QByteArray t =
                            (chave ? QByteArray::number(numero) : QByteArray("TINTA ESMALTE SINTETICO")).left(n);
                        std::memcpy(p, t.constData(), size_t(t.size()));
                        break;
                    }
                    case pxfLogical: p[0] = char(0x80 | (r & 1)); break;
                    case pxfDate:
                        PX_put_data_long(cod, p, 4,
                                         int(QDate(2005, 1, 1).addDays(chave ? 0 : r % 3650).toJulianDay()
                                             - kDiaZeroJuliano));
                        break;
                    case pxfTime: PX_put_data_long(cod, p, 4, int(r % 86400) * 1000); break;
                    case pxfTimestamp:
                        PX_put_data_double(cod, p, 8,
                                           double(QDate(2005, 1, 1).toJulianDay() - kDiaZeroJuliano) * 86400000.0);
                        break;
                    default: break;
                    }
                }
                p += n;
            }
        }
        f.write(bloco);
    }
    PX_delete(cod);
}

// Tables a generated company can fill: a key with a 32-bit integer or a
// text of 7 characters or more, numbered by the row, so that every row is a
// new key (its 16-bit key fields are 1).
QList<TableDef> tabelasDaEmpresa(int quantas)
{
    QList<TableDef> out;
    for (const TableDef& t : Catalog::global().tables()) {
        bool numeravel = false;
        for (const QString& k : t.primaryKey())
            if (const FieldDef* f = t.findField(k))
                numeravel = numeravel || f->type == FieldType::Integer
                            || (f->type == FieldType::String && f->size >= 7);
        if (numeravel && out.size() < quantas)
            out << t;
    }
    return out;
}

double cpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long picoKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    declaraTabelas();
    const QStringList a = app.arguments();
    const QString modo = a.value(1, u"notai"_s);
    const bool empresa = modo == u"empresa"_s;
    const qint64 linhas = a.value(2, empresa ? u"2000000"_s : u"1000000"_s).toLongLong();
    const QString trabalho = a.value(3, u"/tmp/pcp-bench-paradox"_s);
    const QString origem = QDir(trabalho).filePath(u"%1-%2"_s.arg(modo).arg(linhas));
    const QString destino = a.value(4, QDir(trabalho).filePath(u"destino"_s));

    if (!QFileInfo::exists(QDir(origem).filePath(u"pronto"_s))) {
        QDir(origem).removeRecursively();
        QDir().mkpath(origem);
        QElapsedTimer t;
        t.start();
        const QList<TableDef> tabelas = empresa ? tabelasDaEmpresa(50) : QList<TableDef>{Catalog::global().get(u"Notai"_s)};
        for (const TableDef& d : tabelas)
            geraTabela(QDir(origem).filePath(d.name() + u".DB"_s), d, linhas / tabelas.size(), 5);
        QFile(QDir(origem).filePath(u"pronto"_s)).open(QIODevice::WriteOnly);
        std::fprintf(stderr, "gerado: %lld tabelas em %.1f s\n", static_cast<long long>(tabelas.size()),
                     t.nsecsElapsed() / 1e9);
    }

    QDir().mkpath(destino);
    if (!companyOnServer(destino))
        for (const QString& f : QDir(destino).entryList({u"dados.sqlite*"_s}))
            QFile::remove(QDir(destino).filePath(f));
    const long antes = picoKb();
    OpcoesImportacao op;
    op.origem = origem;
    QElapsedTimer relogio;
    relogio.start();
    const double cpu0 = cpu();
    const ResumoImportacao r = importaParaEmpresa(destino, op, QDir(destino).filePath(u"relatorio.txt"_s));
    std::printf("%s %lld linhas: %.1f s (CPU %.1f s); %s\nmemória de pico: %ld MB (antes da importação %ld MB)\n",
                qPrintable(modo), static_cast<long long>(linhas), relogio.nsecsElapsed() / 1e9, cpu() - cpu0,
                qUtf8Printable(r.texto()), picoKb() / 1024, antes / 1024);
    return r.falhas() == 0 ? 0 : 1;
}
