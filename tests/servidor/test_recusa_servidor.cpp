// A batch command refused (status 2) on a folder whose servidor.conf names a
// schema the server does not have yet leaves the server as it was: the
// schema is not created. Run as a process, as a user runs it.
#include "ServidorConf.h"
#include "ServidorTeste.h"
#include "Store.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Each test gets its own temporary folder, but the schemas live on the shared test server, so
// every schema name is drawn at random to keep runs apart.
class RecusaNoServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<QString> c = conninfoDeTeste();
        // Without a test server the test fails rather than being skipped.
        if (!c)
            FAIL() << kPrecisaDeServidor;
        conninfo = *c;
    }
    // A folder whose servidor.conf names a schema the server lacks.
    QString pastaNoServidor(const QString& nome, const QString& esquema)
    {
        const QString pasta = tmp.filePath(nome);
        QDir().mkpath(pasta);
        // Only the file is written here and the server is not touched, so the schema stays absent
        // until some command creates it.
        gravaServidorConf(pasta, ServidorConf{conninfo, esquema});
        return pasta;
    }
    static QString esquemaNovo(int tamanho = 14)
    {
        const QString hex = QString::number(QRandomGenerator::system()->generate64(), 16);
        // The hex of a random 64-bit value has up to 16 digits. "t_" plus that hex, padded with
        // x's, is cut to tamanho: the default 14 gives "t_" and 12 more characters, while 63 gives
        // a name at PostgreSQL's identifier limit.
        return QString(u"t_"_s + hex + QString(63, u'x')).left(tamanho);
    }
    bool esquemaExiste(const QString& esquema)
    {
        // The query runs through public, a schema other than the one being checked, and counts the
        // checked name in pg_namespace.
        Database db(ServidorConf{conninfo, u"public"_s}, {});
        return db.prepare(u"SELECT count(*) FROM pg_namespace WHERE nspname = ?"_s)
                   .bindList({esquema})
                   .scalar()
                   .toLongLong() > 0;
    }
    static int lote(const QStringList& args, QString& erro)
    {
        QProcess p;
        p.start(QStringLiteral(PCP_LOTE), args);
        p.waitForFinished(-1);
        erro = QString::fromUtf8(p.readAllStandardError());
        // A crashed run returns -1, so it never matches an expected 2 or 0.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QString conninfo;
    QTemporaryDir tmp;
};

TEST_F(RecusaNoServidor, ARefusalCreatesNoSchema)
{
    // Five distinct fresh schemas, none on the server yet; longo sits exactly at the 63-character
    // limit.
    const QString curto = esquemaNovo(), longo = esquemaNovo(63), semDolar = esquemaNovo(), vazio = esquemaNovo(),
                  destino = esquemaNovo();
    const QString a = pastaNoServidor(u"a"_s, curto), b = pastaNoServidor(u"b"_s, longo),
                  c = pastaNoServidor(u"c"_s, semDolar), d = pastaNoServidor(u"d"_s, vazio);
    // a SQLite folder whose store holds no company
    const QString semEmpresa = tmp.filePath(u"sem-empresa"_s);
    QDir().mkpath(semEmpresa);
    // The store file exists but holds only an unrelated table, so the copy must refuse it as a
    // source that is not a company.
    Database(companyStorePath(semEmpresa)).exec(u"CREATE TABLE outra (x INTEGER)"_s);
    const QString naoCadastrada = u"Filial 1 não cadastrada na empresa %1 (use --criar"_s;
    const struct {
        QStringList args;
        QString mensagem, esquema;
    } casos[] = {
        {{u"--empresa"_s, a, u"--filial"_s, u"1"_s, u"saldo-previsao"_s}, naoCadastrada.arg(a), curto},
        {{u"--empresa"_s, b, u"--filial"_s, u"1"_s, u"saldo-previsao"_s}, naoCadastrada.arg(b), longo},
        {{u"--empresa"_s, c, u"--filial"_s, u"1"_s, u"--criar"_s, u"custo-formulas"_s},
         u"Valor do dolar não cadastrado"_s, semDolar},
        {{u"--empresa"_s, d, u"copia-do-servidor"_s, u"--destino"_s, tmp.filePath(u"volta"_s)},
         u"A origem não contém as tabelas de uma empresa"_s, vazio},
        {{u"--empresa"_s, semEmpresa, u"copia-para-servidor"_s, u"--servidor"_s, conninfo, u"--destino"_s,
          tmp.filePath(u"ida"_s), u"--esquema"_s, destino},
         u"A origem não contém as tabelas de uma empresa"_s, destino},
    };
    // Each case must end with status 2, print its message, and leave its schema uncreated.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        QString erro;
        EXPECT_EQ(lote(caso.args, erro), 2);
        EXPECT_TRUE(erro.contains(caso.mensagem)) << erro.toStdString();
        EXPECT_FALSE(esquemaExiste(caso.esquema));
    }
    // The refused copies also leave no target folder behind.
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(u"volta"_s)));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(u"ida"_s)));

    // a schema name the server cannot hold is refused before connecting
    const QString e = tmp.filePath(u"e"_s);
    QDir().mkpath(e);
    QFile conf(QDir(e).filePath(u"servidor.conf"_s));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The connection line, then esquema= with 64 x's, one character past the limit.
    conf.write(conninfo.toUtf8() + "\nesquema=" + QByteArray(64, 'x') + "\n");
    conf.close();
    QString erro;
    EXPECT_EQ(lote({u"--empresa"_s, e, u"--filial"_s, u"1"_s, u"saldo-previsao"_s}, erro), 2);
    EXPECT_TRUE(erro.contains(u"servidor.conf: nome de esquema inválido"_s)) << erro.toStdString();
    // PostgreSQL truncates longer identifiers to 63 characters, so the truncated name is the one
    // that would appear if the name had reached the server.
    EXPECT_FALSE(esquemaExiste(QString(63, u'x')));

    // asked to create it, the command does
    EXPECT_EQ(lote({u"--empresa"_s, a, u"--filial"_s, u"1"_s, u"--criar"_s, u"saldo-previsao"_s}, erro), 0)
        << erro.toStdString();
    // The same folder a, run with --criar, succeeds and its schema appears, so the earlier
    // absences come from the refusals and not from the setup.
    EXPECT_TRUE(esquemaExiste(curto));
}

}  // namespace
}  // namespace pcp::test
