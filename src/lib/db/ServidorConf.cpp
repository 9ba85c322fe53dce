/*
 * Reads, writes and describes servidor.conf, which holds a libpq connection line and a schema.
 * leServidorConf checks that the file is UTF-8 text without stray control bytes; parseServidorConf
 * then joins every non-comment line into the conninfo and takes the "esquema=" line apart.
 * descricaoServidor uses libpq's own parser to name the server. recusaSenhaNaConexao and semSenha
 * keep typed passwords out of the saved file and out of messages. gravaServidorConf refuses a
 * password and then writes the file through QSaveFile, readable by the owner only.
 */
#include "ServidorConf.h"

#include "DbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <libpq-fe.h>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The server's own schemas: a function created there would shadow every
// company's own in that database.
bool esquemaDoSistema(const QString& esquema)
{
    return esquema.startsWith(u"pg_"_s) || esquema == u"information_schema"_s;
}

// Text is UTF-8 without control characters but tab and line ends: a file of
// NUL bytes would otherwise read as an empty line, and libpq connect to its
// default server instead of refusing.
bool ehTexto(const QByteArray& bytes, QString& texto)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    texto = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    // The scan runs over the raw bytes: bytes of 0x80 and above belong to multibyte UTF-8
    // sequences, so only ASCII control bytes are tested.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

}  // namespace

ServidorConf parseServidorConf(const QString& text)
{
    ServidorConf conf;
    QStringList parts;
    static const QRegularExpression esquema(u"^esquema\\s*=\\s*(.*)$"_s, QRegularExpression::CaseInsensitiveOption);
    // A letter or underscore followed by at most 62 more characters, which stays within
    // PostgreSQL's 63-byte identifier limit. The value is lowercased before the test, so "Loja1"
    // is accepted as "loja1".
    static const QRegularExpression identifier(u"^[A-Za-z_][A-Za-z0-9_]{0,62}$"_s);
    // Trimming each line also drops the '\r' of CRLF files.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The key is matched in any case, and a later "esquema=" line replaces an earlier one.
        if (const auto m = esquema.match(line); m.hasMatch()) {
            conf.esquema = m.captured(1).trimmed().toLower();
            if (!identifier.match(conf.esquema).hasMatch())
                throw DbError(u"servidor.conf: nome de esquema inválido: \"%1\""_s.arg(m.captured(1).trimmed()),
                              DbErrorKind::Refused);
            if (esquemaDoSistema(conf.esquema))
                throw DbError(u"servidor.conf: o esquema \"%1\" é do próprio PostgreSQL; escolha outro"_s.arg(conf.esquema),
                              DbErrorKind::Refused);
            continue;
        }
        parts << line;
    }
    // Example: the lines "host=a" and "dbname=b" become "host=a dbname=b".
    conf.conninfo = parts.join(u' ');
    if (conf.conninfo.isEmpty())
        throw DbError(u"servidor.conf não informa o servidor (a linha de conexão está vazia)"_s,
                      DbErrorKind::Refused);
    return conf;
}

std::optional<ServidorConf> leServidorConf(const QString& folder)
{
    QFile file(QDir(folder).filePath(QString::fromUtf16(kServidorConf)));
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(u"Não foi possível ler %1: %2"_s.arg(file.fileName(), file.errorString()),
                      DbErrorKind::Refused);
    QString texto;
    if (!ehTexto(file.readAll(), texto))
        throw DbError(u"%1 não é um arquivo de texto"_s.arg(file.fileName()), DbErrorKind::Refused);
    return parseServidorConf(texto);
}

QString descricaoServidor(const ServidorConf& conf)
{
    QString host;
    QString dbname;
    QString service;
    char* erro = nullptr;
    // When parsing fails, opcoes is null and the fields stay empty; erro is still freed below.
    if (PQconninfoOption* opcoes = PQconninfoParse(conf.conninfo.toUtf8().constData(), &erro)) {
        for (PQconninfoOption* o = opcoes; o->keyword; ++o) {
            const QString valor = QString::fromUtf8(o->val ? o->val : "");
            if (qstrcmp(o->keyword, "host") == 0)
                host = valor;
            else if (qstrcmp(o->keyword, "hostaddr") == 0 && host.isEmpty())
                host = valor;
            else if (qstrcmp(o->keyword, "dbname") == 0)
                dbname = valor;
            else if (qstrcmp(o->keyword, "service") == 0)
                service = valor;
        }
        PQconninfoFree(opcoes);
    }
    PQfreemem(erro);
    // Example: "service=loja dbname=x" with esquema "s" gives "service=loja/x esquema s"; with
    // neither host nor service, the host shown is "localhost".
    if (host.isEmpty())
        host = service.isEmpty() ? u"localhost"_s : u"service="_s + service;
    return host + (dbname.isEmpty() ? QString() : u"/"_s + dbname) + u" esquema "_s + conf.esquema;
}

namespace {

// The password as typed in a connection string, up to the next keyword (a
// malformed string makes libpq echo pieces of it); empty when there is none.
QStringList senhasDigitadas(const QString& conninfo)
{
    static const QRegularExpression chave(u"\\bpassword\\s*=\\s*(.*?)(?=\\s+[A-Za-z_]+\\s*=|$)"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression uri(u"://[^:/@\\s]*:([^@\\s]*)@"_s);
    QStringList senhas;
    for (const QRegularExpression* re : {&chave, &uri})
        for (auto it = re->globalMatch(conninfo); it.hasNext();)
            if (QString v = it.next().captured(1).trimmed(); !v.isEmpty()) {
                // A value quoted as 'abc' is stored as abc, the form libpq would also hand back.
                if (v.size() > 1 && v.startsWith(u'\'') && v.endsWith(u'\''))
                    v = v.mid(1, v.size() - 2);
                senhas << v;
            }
    return senhas;
}

}  // namespace

void recusaSenhaNaConexao(const QString& conninfo)
{
    // Either source counts: the regexes catch a value libpq cannot parse, and libpq catches forms
    // the regexes miss.
    bool temSenha = !senhasDigitadas(conninfo).isEmpty();
    char* erro = nullptr;
    if (PQconninfoOption* opcoes = PQconninfoParse(conninfo.toUtf8().constData(), &erro)) {
        for (PQconninfoOption* o = opcoes; o->keyword; ++o)
            if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val)
                temSenha = true;
        PQconninfoFree(opcoes);
    }
    PQfreemem(erro);
    if (temSenha)
        throw DbError(u"A linha de conexão não pode levar a senha, que ficaria gravada em servidor.conf: "
                      u"tire-a da linha e ponha-a em ~/.pgpass (modo 0600) ou na variável PGPASSWORD"_s,
                      DbErrorKind::Refused);
}

QString semSenha(QString texto, const QString& conninfo)
{
    static const QRegularExpression separa(u"[\\s'\"]+"_s);
    for (const QString& senha : senhasDigitadas(conninfo)) {
        // The whole password is replaced first; its pieces are masked next for messages that echo
        // it split.
        texto.replace(senha, u"****"_s);
        // a piece stands between blanks, quotes or "=": the words of the message stay whole
        for (const QString& pedaco : senha.split(separa, Qt::SkipEmptyParts))
            texto.replace(QRegularExpression(u"(?<![^\\s'\"=])"_s + QRegularExpression::escape(pedaco)
                                             + u"(?![^\\s'\"])"_s),
                          u"****"_s);
    }
    return texto;
}

void gravaServidorConf(const QString& folder, const ServidorConf& conf)
{
    recusaSenhaNaConexao(conf.conninfo);
    // QSaveFile writes to a temporary file and renames it only on commit, so any failure here
    // leaves the previous file untouched.
    QSaveFile file(QDir(folder).filePath(QString::fromUtf16(kServidorConf)));
    QByteArray text = "# Os dados desta pasta estão no servidor PostgreSQL abaixo.\n";
    text += conf.conninfo.toUtf8() + "\nesquema=" + conf.esquema.toUtf8() + "\n";
    // it names the server and the role: the owner's alone, like ~/.pgpass
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(text) != text.size() || !file.commit())
        throw DbError(u"Não foi possível gravar %1: %2"_s.arg(file.fileName(), file.errorString()),
                      DbErrorKind::Refused);
}

}  // namespace pcp
