// The servidor.conf of a folder: what it names, and what the user is shown of it.
#include "DbError.h"
#include "ServidorConf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ServidorConf, TheLineReadAndTheSchemaNamed)
{
    struct Caso {
        const char* texto;
        QString conninfo;
        QString esquema;
    };
    const Caso casos[] = {
        {"# servidor da fabrica\nhost=db port=5432\n\nesquema=Pcp_Emp1\n", u"host=db port=5432"_s, u"pcp_emp1"_s},
        {"service=fabrica\n", u"service=fabrica"_s, u"public"_s},
        {"host=db\ndbname=pcp\n ESQUEMA = e2 \n", u"host=db dbname=pcp"_s, u"e2"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const ServidorConf conf = parseServidorConf(QString::fromUtf8(c.texto));
        EXPECT_EQ(conf.conninfo, c.conninfo);
        EXPECT_EQ(conf.esquema, c.esquema);
    }
    // the server's own schemas are refused too: the program's functions would shadow every company's there
    for (const char* recusado : {"# nada\n", "host=db\nesquema=a;drop\n", "host=db\nesquema=\"x\"\n",
                                 "host=db\nesquema=pg_catalog\n", "host=db\nesquema=PG_TOAST\n",
                                 "host=db\nesquema=pg_temp_1\n", "host=db\nesquema=information_schema\n"}) {
        SCOPED_TRACE(recusado);
        EXPECT_THROW(parseServidorConf(QString::fromUtf8(recusado)), DbError);
    }
}

// A file that is not text is refused, never read as an empty line that would
// send libpq to its default server.
TEST(ServidorConf, AFileThatIsNotTextIsRefused)
{
    const struct {
        const char* nome;
        QByteArray bytes;
        bool aceito;
    } casos[] = {
        {"texto", "host=db\r\nesquema=e1\t\n", true},
        {"acentos", "# servidor da fábrica\nhost=db\n", true},
        {"NUL no início", QByteArray(16, '\0') + "host=db\n", false},
        {"só NUL", QByteArray(64, '\0'), false},
        {"controle", "host=db\x1b[2J\n", false},
        {"não UTF-8", "host=f\xe1" "brica\n", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        QFile f(pasta.filePath(u"servidor.conf"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.bytes) == c.bytes.size());
        f.close();
        if (c.aceito)
            EXPECT_EQ(leServidorConf(pasta.path())->conninfo, u"host=db"_s);
        else
            EXPECT_THROW(leServidorConf(pasta.path()), DbError);
    }
}

// The status line names the server and the schema, never the password.
TEST(ServidorConf, TheDescriptionShowsWhereTheTablesAreAndNoPassword)
{
    struct Caso {
        QString conninfo;
        QString descricao;
    };
    const Caso casos[] = {
        {u"host=db.fabrica port=5433 dbname=pcp user=ana password=segredo"_s, u"db.fabrica/pcp esquema e1"_s},
        {u"postgresql://ana:segredo@srv.fabrica:5433/banco?sslmode=require"_s, u"srv.fabrica/banco esquema e1"_s},
        {u"hostaddr=10.0.0.5 dbname=pcp password='se gredo'"_s, u"10.0.0.5/pcp esquema e1"_s},
        {u"service=fabrica"_s, u"service=fabrica esquema e1"_s},
        {u"dbname=pcp"_s, u"localhost/pcp esquema e1"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conninfo.toStdString());
        const QString d = descricaoServidor(ServidorConf{c.conninfo, u"e1"_s});
        EXPECT_EQ(d, c.descricao);
        EXPECT_FALSE(d.contains(u"gredo"_s));
    }
}

// A password never lands in a servidor.conf: a connection string that carries
// one is refused before anything is written, in every spelling.
TEST(ServidorConf, AConnectionStringWithAPasswordIsNeverWritten)
{
    for (const QString& comSenha : {u"host=db user=ana password=segredo"_s, u"host=db PASSWORD = 'se gredo' dbname=p"_s,
                                    u"postgresql://ana:segredo@srv.fabrica/banco"_s,
                                    u"host=db password=se gredo"_s /* malformed */}) {
        SCOPED_TRACE(comSenha.toStdString());
        QTemporaryDir pasta;
        try {
            gravaServidorConf(pasta.path(), ServidorConf{comSenha, u"e1"_s});
            ADD_FAILURE() << "written";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbErrorKind::Refused);
            EXPECT_TRUE(e.message().contains(u"~/.pgpass"_s)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(u"gredo"_s));
        }
        EXPECT_TRUE(QDir(pasta.path()).isEmpty());
    }
    for (const QString& semSenha : {u"host=db user=ana passfile=/etc/pcp/pgpass"_s, u"service=fabrica"_s,
                                    u"postgresql://ana@srv.fabrica/banco"_s, u"host=db user=password_adm"_s}) {
        SCOPED_TRACE(semSenha.toStdString());
        EXPECT_NO_THROW(recusaSenhaNaConexao(semSenha));
    }
}

// The file names the server and the role: only its owner reads it, whatever the umask.
TEST(ServidorConf, TheFileIsWrittenForItsOwnerOnly)
{
    QTemporaryDir pasta;
    const mode_t antes = ::umask(022);
    gravaServidorConf(pasta.path(), ServidorConf{u"host=db user=ana"_s, u"e1"_s});
    ::umask(antes);
    struct stat info;
    ASSERT_EQ(::stat(QDir(pasta.path()).filePath(u"servidor.conf"_s).toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(leServidorConf(pasta.path())->conninfo, u"host=db user=ana"_s);
}

// What libpq says about a connection string never shows its password, not
// even the pieces a malformed string makes it echo.
TEST(ServidorConf, MessagesAboutAConnectionMaskItsPassword)
{
    const struct {
        QString conninfo;
        QString texto;
        QString mostrado;
    } casos[] = {
        {u"host=db password=se gredo"_s, u"missing \"=\" after \"gredo\" in connection info string"_s,
         u"missing \"=\" after \"****\" in connection info string"_s},
        {u"host=db password='s3nh@ x'"_s, u"invalid value \"s3nh@ x\" for db"_s, u"invalid value \"****\" for db"_s},
        {u"postgresql://ana:segr3do@srv/banco"_s, u"could not translate host name \"ana:segr3do@srv\""_s,
         u"could not translate host name \"ana:****@srv\""_s},
        {u"host=db user=ana"_s, u"FATAL: password authentication failed for user \"ana\""_s,
         u"FATAL: password authentication failed for user \"ana\""_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conninfo.toStdString());
        EXPECT_EQ(semSenha(c.texto, c.conninfo), c.mostrado);
    }
}

}  // namespace
