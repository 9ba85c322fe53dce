// The servidor.conf of a folder: what it names, and what the user is shown of it.
#include "DbError.h"
#include "ServidorConf.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

}  // namespace
