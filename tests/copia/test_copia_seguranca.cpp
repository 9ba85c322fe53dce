// Backup and restore through the batch command: a backup taken while
// another connection writes, damaged files, a store in use or changed
// after the backup, the old store kept, the newest copies kept.
#include "CapturaLote.h"
#include "EmpresaFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <atomic>
#include <chrono>
#include <thread>

namespace pcp::test {
namespace {

// A workstation saving one row after another on its own connection, each
// row its own transaction, until told to stop.
class Escritor {
public:
    explicit Escritor(const QString& arquivo) : thread_([this, arquivo] { roda(arquivo); }) {}
    ~Escritor() { para(); }
    void para()
    {
        parar_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    qint64 gravadas() const { return gravadas_; }
    void esperaGravar(qint64 n) const
    {
        while (gravadas_ < n && !falhou_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool falhou() const { return falhou_; }

private:
    void roda(const QString& arquivo)
    {
        try {
            Database db(arquivo);
            Statement st = db.prepare(u"INSERT INTO Deposito (Filial, Cod_Deposi, Desc_Depos) VALUES (1, ?, 'D')"_s);
            for (qint64 i = 1; !parar_; ++i) {
                st.reset();
                st.bindInt(1, i).run();
                gravadas_ = i;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        } catch (const DbError&) {
            falhou_ = true;
        }
    }
    std::atomic<bool> parar_{false}, falhou_{false};
    std::atomic<qint64> gravadas_{0};
    std::thread thread_;
};

class CopiaSeguranca : public EmpresaFixture {
protected:
    void SetUp() override
    {
        EmpresaFixture::SetUp();
        destino = QDir(raiz.path()).filePath(u"copias"_s);
    }
    int roda(const QStringList& args)
    {
        const SaidaCapturada s = executaCapturando(args);
        resultado = s.resultado.trimmed();
        return s.status;
    }
    // A backup of the fixture's company; its file.
    QString copia(const QStringList& mais = {})
    {
        EXPECT_EQ(roda(QStringList{u"--empresa"_s, pasta, u"copia-seguranca"_s, u"--destino"_s, destino} + mais), 0)
            << mensagens.juntas().toStdString();
        return resultado;
    }
    int restaura(const QString& arquivo, const QString& empresa, bool forcar = false)
    {
        QStringList args{u"restaura"_s, u"--origem"_s, arquivo, u"--empresa"_s, empresa};
        if (forcar)
            args << u"--forcar"_s;
        return roda(args);
    }
    static qint64 contaEm(const QString& arquivo, const QString& sqlConta)
    {
        Database db(arquivo);
        return db.prepare(sqlConta).scalar().toLongLong();
    }
    // Every file of the folder with the hash of its bytes.
    static QStringList conteudo(const QString& p)
    {
        QStringList out;
        for (QDirIterator it(p, QDir::Files | QDir::Hidden); it.hasNext();) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            out << it.fileName() + u' '
                       + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        }
        out.sort();
        return out;
    }

    QString destino, resultado;
};

// The copy is one view of the store taken while the other connection keeps
// committing: it holds every row committed before it began, no row missing
// in between, and the restored store passes the check.
TEST_F(CopiaSeguranca, ABackupTakenWhileAnotherConnectionWritesRestoresASoundStore)
{
    mesFechado();
    fecha();
    Escritor escritor(companyStorePath(pasta));
    escritor.esperaGravar(20);
    const qint64 antes = escritor.gravadas();
    const QString arquivo = copia();
    escritor.esperaGravar(escritor.gravadas() + 5);  // it went on writing
    escritor.para();
    ASSERT_FALSE(escritor.falhou());

    const QString restaurada = QDir(raiz.path()).filePath(u"Restaurada"_s);
    ASSERT_EQ(restaura(arquivo, restaurada), 0) << mensagens.juntas().toStdString();
    EXPECT_TRUE(resultado.isEmpty());  // no store was replaced
    const QString banco = companyStorePath(restaurada);
    const qint64 linhas = contaEm(banco, u"SELECT count(*) FROM Deposito"_s);
    EXPECT_GE(linhas, antes);
    EXPECT_LT(linhas, escritor.gravadas());
    EXPECT_EQ(contaEm(banco, u"SELECT max(Cod_Deposi) FROM Deposito"_s), linhas);
    EXPECT_EQ(contaEm(banco, u"SELECT count(*) FROM Notai"_s), 2);
    EXPECT_EQ(roda({u"--empresa"_s, restaurada, u"verifica"_s}), 0) << resultado.toStdString();
}

// A file with one byte changed anywhere, cut short or not a backup at all
// is refused before anything is written, even with --forcar.
TEST_F(CopiaSeguranca, ADamagedOrForeignFileIsRefusedAndNothingIsWritten)
{
    mesFechado();
    fecha();
    const QString arquivo = copia();
    QFile original(arquivo);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    const qsizetype n = bytes.size();
    const auto trocaByte = [&](qsizetype pos) {
        QByteArray b = bytes;
        b[pos] = char(b[pos] ^ 0x10);
        return b;
    };
    const struct {
        const char* caso;
        QByteArray conteudo;
    } casos[] = {
        {"assinatura", trocaByte(0)},
        {"bloco comprimido", trocaByte(40)},
        {"meio do arquivo", trocaByte(n / 2)},
        {"manifesto", trocaByte(n - 200)},
        {"soma final", trocaByte(n - 1)},
        {"cortado", bytes.left(n - 10)},
        {"vazio", QByteArray()},
        {"outro arquivo", QByteArray("PCPCOP1\n isto não é uma cópia de segurança do PCP")},
    };
    const QStringList antes = conteudo(pasta);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens.textos.clear();
        const QString danificado = QDir(raiz.path()).filePath(u"danificado.pcpcopia"_s);
        QFile f(danificado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        EXPECT_EQ(restaura(danificado, pasta, true), 2);
        EXPECT_TRUE(mensagens.juntas().contains(u"não é uma cópia de segurança válida"_s))
            << mensagens.juntas().toStdString();
        EXPECT_EQ(conteudo(pasta), antes);
    }
}

// A store another workstation has open is never replaced, not even with
// --forcar; a store changed after the backup only with --forcar; the
// replaced store stays beside the restored one, whole.
TEST_F(CopiaSeguranca, RestoreRefusesAStoreInUseOrChangedAndKeepsTheOldOne)
{
    mesFechado();
    fecha();
    const QString arquivo = copia();
    const QString banco = companyStorePath(pasta);

    // nothing changed since the backup: no --forcar needed
    ASSERT_EQ(restaura(arquivo, pasta), 0) << mensagens.juntas().toStdString();
    const QString primeiraAnterior = resultado;
    EXPECT_TRUE(primeiraAnterior.startsWith(banco + u".antes-"_s));
    EXPECT_EQ(contaEm(primeiraAnterior, u"SELECT count(*) FROM Notai"_s), 2);

    abre();
    linha(u"Deposito"_s, {{u"Filial"_s, 1}, {u"Cod_Deposi"_s, 7}, {u"Desc_Depos"_s, u"Depois da cópia"_s}});
    mensagens.textos.clear();
    EXPECT_EQ(restaura(arquivo, pasta, true), 2);
    EXPECT_TRUE(mensagens.juntas().contains(u"está aberto em outra estação"_s)) << mensagens.juntas().toStdString();
    EXPECT_EQ(conta(u"Deposito"_s), 1);
    fecha();

    mensagens.textos.clear();
    EXPECT_EQ(restaura(arquivo, pasta), 2);
    EXPECT_TRUE(mensagens.juntas().contains(u"foi alterado depois da cópia"_s)) << mensagens.juntas().toStdString();
    EXPECT_EQ(contaEm(banco, u"SELECT count(*) FROM Deposito"_s), 1);

    ASSERT_EQ(restaura(arquivo, pasta, true), 0) << mensagens.juntas().toStdString();
    EXPECT_NE(resultado, primeiraAnterior);
    EXPECT_EQ(contaEm(resultado, u"SELECT count(*) FROM Deposito"_s), 1);
    EXPECT_EQ(contaEm(banco, u"SELECT count(*) FROM Deposito"_s), 0);
    EXPECT_EQ(contaEm(banco, u"SELECT count(*) FROM Notai"_s), 2);
    EXPECT_FALSE(QFileInfo::exists(resultado + u"-wal"_s) && QFileInfo(resultado + u"-wal"_s).size() > 0);
}

// --manter keeps the newest copies of this company and leaves the others' alone.
TEST_F(CopiaSeguranca, KeepsTheNewestCopiesOfTheCompany)
{
    fecha();
    QDir().mkpath(destino);
    for (const QString& nome : {u"Matriz-20200101-000000.pcpcopia"_s, u"Matriz-20210101-000000.pcpcopia"_s,
                                u"Filial2-20190101-000000.pcpcopia"_s, u"Matriz-notas.txt"_s}) {
        QFile f(QDir(destino).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString nova = copia({u"--manter"_s, u"2"_s});
    QStringList ficaram = QDir(destino).entryList(QDir::Files);
    ficaram.sort();
    EXPECT_EQ(ficaram, (QStringList{u"Filial2-20190101-000000.pcpcopia"_s, u"Matriz-20210101-000000.pcpcopia"_s,
                                    QFileInfo(nova).fileName(), u"Matriz-notas.txt"_s}));
    EXPECT_EQ(roda({u"--empresa"_s, pasta, u"copia-seguranca"_s, u"--destino"_s, destino, u"--manter"_s, u"0"_s}), 2);
}

}  // namespace
}  // namespace pcp::test
