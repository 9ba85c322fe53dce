/*
 * Checks access codes and user passwords, answers permission questions for a user, and writes
 * access and system log rows. An access check compares the typed access password with the Acesso
 * row. When a log table name is given, it also verifies the user in Usuarios, sets the session's
 * user and level, and writes one row using the process-wide access context. Permission checks use
 * a static cache of the user's group permissions and the permission catalogue, loaded from a
 * read-only login database and keyed by login store, branch and user; LimpaCachePermissoes empties
 * it. System log rows go to a table named from the date, created when missing, together with
 * LogSys_Tipos rows in one transaction.
 */
#include "L_AutSen.h"

#include "AccessTables.h"
#include "Messages.h"
#include "ServidorConf.h"
#include "Sessao.h"
#include "Store.h"
#include "TDMFilial.h"
#include "Transaction.h"

#include <QFileInfo>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Inserts one row, each text cut to its field's size: a log line never fails
// for being long.
void insereLinha(Database& db, const TableDef& def, const QList<std::pair<QString, QVariant>>& values)
{
    // Columns, placeholders and parameters are appended in the same order, so the nth ? binds the
    // nth column.
    QStringList cols, marks;
    QVariantList params;
    for (const auto& [name, value] : values) {
        // Every name passed must be a field of def, since the lookup result is used without a
        // check.
        const FieldDef* f = def.findField(name);
        QVariant v = value;
        // Only string fields with a positive size are cut: with size 30, a 45-character text keeps
        // its first 30 characters.
        if (f->type == FieldType::String && f->size > 0)
            v = v.toString().left(f->size);
        cols << quoted(f->name);
        marks << u"?"_s;
        params << toStorage(*f, coerceForField(*f, v));
    }
    // Prepared on each call rather than cached, since the table name changes with the date.
    db.prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quoted(def.name()), cols.join(u", "_s),
                                                       marks.join(u", "_s)))
        .bindList(params)
        .run();
}

Store& companyStore()
{
    // Throws when no company is open; the GravaLogSistema wrapper catches this and shows it.
    if (!DMFilial())
        throw DbError(u"Nenhuma empresa aberta"_s);
    return DMFilial()->store();
}

}  // namespace

// ---- access codes ----------------------------------------------------------

ContextoAcesso& contextoAcesso()
{
    // One context per process, created on first use; confereAcesso copies its tabela, registro and
    // operacao into the access log row, so callers fill them in first.
    static ContextoAcesso contexto;
    return contexto;
}

std::optional<CodigoAcesso> leCodigoAcesso(Store& store, int codigo)
{
    Statement st = store.db().prepare(
        u"SELECT Conteudo, Descricao, Inf_Usuario FROM Acesso WHERE Codigo = ?"_s);
    st.bindInt(1, codigo);
    // An unknown code gives nullopt, not an error.
    if (!st.next())
        return std::nullopt;
    CodigoAcesso a{codigo, st.textValue(0), st.textValue(1), st.textValue(2)};
    st.reset();
    return a;
}

bool senhaAcessoConfere(const QString& conteudo, const QString& digitada)
{
    // Case and surrounding spaces are ignored: " abc " matches "ABC".
    return conteudo.trimmed().toUpper() == digitada.trimmed().toUpper();
}

bool senhaUsuarioConfere(const QString& senha, const QString& digitada)
{
    // Only case is ignored here; spaces count, so "abc " does not match "ABC".
    return senha.toUpper() == digitada.toUpper();
}

QString preparaLogAcesso(Store& store, QDate hoje)
{
    const QString nome = nomeLogAcesso(hoje);
    // The table is created under the date-derived name when it is missing, so the first access of
    // a new period creates it.
    if (!store.db().tableExists(nome))
        store.ensure(logAcessoTable().renamed(nome));
    return nome;
}

bool confereAcesso(Store& store, const CodigoAcesso& acesso, const SenhaDigitada& digitada,
                   const QString& logAcesso, const QDateTime& agora)
{
    // A wrong access password fails before the user is looked up.
    if (!senhaAcessoConfere(acesso.conteudo, digitada.senha)) {
        mostraErro(u"Senha invalida"_s);
        return false;
    }
    // With no log table, the access password alone is enough; the session is not touched and
    // nothing is logged.
    if (logAcesso.isEmpty())
        return true;

    Statement st = store.db().prepare(u"SELECT Codigo, Senha, Nivel FROM Usuarios WHERE Codigo = ?"_s);
    st.bindText(1, digitada.usuario);
    if (!st.next()) {
        mostraMensagem(u"Usuário não cadastrado!"_s);
        return false;
    }
    const QString codigo = st.textValue(0), senha = st.textValue(1), nivel = st.textValue(2);
    st.reset();
    if (!senhaUsuarioConfere(senha, digitada.senhaUsuario)) {
        mostraMensagem(u"A senha do usuário é inválida!"_s);
        return false;
    }

    // The session's user and level change only after both passwords match.
    sessao().UsuarioAtual = codigo;
    sessao().NivelUsuario = nivel;
    const ContextoAcesso& ctx = contextoAcesso();
    insereLinha(store.db(), logAcessoTable().renamed(logAcesso),
                {{u"DataHora"_s, agora},
                 {u"Tabela"_s, ctx.tabela},
                 {u"Acesso"_s, acesso.descricao},
                 {u"Registro"_s, ctx.registro},
                 {u"Operacao"_s, ctx.operacao},
                 {u"Usuario"_s, codigo}});
    return true;
}

// ---- group permissions -----------------------------------------------------

namespace {

struct PermissaoUsuario {
    qint64 codGrupoUsuario = 0;
    QVariant permissao;
    QString descPermissao;
    QString nomePermissao;
};

// The two caches. They are loaded once per login store, branch and user, so a
// branch change never answers with another branch's groups.
struct CachePermissoes {
    // Each loaded flag separates "loaded but empty" from "never loaded".
    bool usuarioCarregado = false;
    QString chaveUsuario;  // login store + branch + user the user's rows belong to
    QList<PermissaoUsuario> usuario;
    bool catalogoCarregado = false;
    QString chaveCatalogo;           // login store of the catalogue
    QHash<QString, QString> catalogo;  // NomePermissao -> DescPermissao (first row wins)
};

CachePermissoes& cachePermissoes()
{
    static CachePermissoes cache;
    return cache;
}

// The existence check applies only to a local folder; on a server there is no file to look for.
std::unique_ptr<Database> abreLogin(const QString& arquivo)
{
    // a BaseLogin folder holding a servidor.conf has the login tables on that server
    if (!companyOnServer(QFileInfo(arquivo).absolutePath()) && !QFileInfo::exists(arquivo))
        throw DbError(u"Banco de dados de login nao encontrado: "_s + arquivo);
    return openConnection(arquivo, Database::Mode::ReadOnly);
}

void carregaPermissoes(const QString& baseLogin, const QString& filial, const QString& usuario)
{
    CachePermissoes& cache = cachePermissoes();
    const QString arquivo = loginStorePath(baseLogin);
    // The parts are joined with newlines so they cannot run together: branch "1" with user "23"
    // and branch "12" with user "3" give different keys.
    const QString chaveUsuario = arquivo + u'\n' + filial + u'\n' + usuario;
    const bool usuarioOk = cache.usuarioCarregado && cache.chaveUsuario == chaveUsuario;
    const bool catalogoOk = cache.catalogoCarregado && cache.chaveCatalogo == arquivo;
    // When both parts are current, no database is opened.
    if (usuarioOk && catalogoOk)
        return;
    auto db = abreLogin(arquivo);
    if (!usuarioOk) {
        Statement st = db->prepare(
            u"SELECT Gruposporusuario.CodFilGrupo, Permissoesporgrupo.CodGrupoUsuario, "
            "Gruposusuarios.DescGrupo, Gruposporusuario.CodUsuario, Permissoesporgrupo.Permissao, "
            "Permissoesporgrupo.NomePermissao, Permissoesporgrupo.DescPermissao "
            "FROM GruposPorUsuario Gruposporusuario, PermissoesPorGrupo Permissoesporgrupo, "
            "GruposUsuarios Gruposusuarios "
            "WHERE (Permissoesporgrupo.CodGrupoUsuario = Gruposporusuario.CodGrupo) "
            "AND (Gruposusuarios.CodigoGrupo = Gruposporusuario.CodGrupo) "
            "AND (Gruposusuarios.Ativo = 'S') "
            "AND Gruposporusuario.CodFilGrupo = ? AND Gruposporusuario.CodUsuario = ? "
            "ORDER BY Gruposporusuario._rowid_, Permissoesporgrupo._rowid_"_s);
        // The branch is trimmed before binding, but the user code is not.
        st.bindText(1, filial.trimmed()).bindText(2, usuario);
        QList<PermissaoUsuario> rows;
        while (st.next())
            rows.append({st.intValue(1), st.value(4), st.textValue(6), st.textValue(5)});
        cache.usuario = rows;
        cache.chaveUsuario = chaveUsuario;
        cache.usuarioCarregado = true;
    }
    if (!catalogoOk) {
        Statement st = db->prepare(u"Select NomePermissao, DescPermissao from permissoes"_s);
        QHash<QString, QString> rows;
        // The first row for a name is kept; later duplicates are skipped instead of replacing it.
        while (st.next())
            if (!rows.contains(st.textValue(0)))
                rows.insert(st.textValue(0), st.textValue(1));
        cache.catalogo = rows;
        cache.chaveCatalogo = arquivo;
        cache.catalogoCarregado = true;
    }
}

QString textoRecusa(const QString& usuario, const QString& descricao, const QString& permissao,
                    bool bloqueio)
{
    QStringList linhas;
    if (bloqueio)
        linhas << u"O usuário "_s + usuario + u" possui BLOQUEIO de acesso para esta função! "_s << QString()
               << u"Nome Bloqueio : "_s + descricao;
    else
        linhas << u"O usuário "_s + usuario + u" não possui permissão de acesso para esta função! "_s
               << QString() << u"Nome Permissão : "_s + descricao;
    linhas << u"Nome Interno   : "_s + permissao << QString();
    if (bloqueio)
        linhas << u"Entre em contato com o administrador de sistema!"_s;
    else
        linhas << u"Entre em contato com o administrador de sistema para que atribua esta permissão ao seu grupo de usuários!"_s;
    // Blocks and missing permissions get different wording; the lines are joined with CRLF.
    return linhas.join(u"\r\n"_s);
}

}  // namespace

bool PermitidoNaSessao(const QString& permissao, bool explica, const QString& nivel)
{
    const Sessao& s = sessao();
    // Without an external login, every permission is granted and nothing is read.
    if (!s.LoginExterno)
        return true;
    // An empty level falls back to the session's level.
    return TemPermissao(s.BaseLogin, QString::number(s.FilialAtual), s.UsuarioAtual, explica,
                        nivel.isEmpty() ? s.NivelUsuario : nivel, permissao);
}

bool TemPermissao(const QString& baseLogin, const QString& filial, const QString& usuario, bool explica,
                  const QString& nivel, const QString& permissao)
{
    try {
        carregaPermissoes(baseLogin, filial, usuario);
        const CachePermissoes& cache = cachePermissoes();
        // Level "SUP" grants everything; otherwise the user needs a row whose internal name equals
        // the permission exactly, in any of their groups.
        bool result = nivel == u"SUP";
        for (const PermissaoUsuario& p : cache.usuario)
            if (p.nomePermissao == permissao) {
                result = true;
                break;
            }
        // A permission missing from the catalogue gets an empty description.
        const QString descricao = cache.catalogo.value(permissao);
        const bool bloqueio = permissao.left(11) == u"Bloqueia(o)";
        // A name starting with "Bloqueia(o)" is a block, so holding it is the refused case. A
        // normal permission warns when result is false, and a block warns when result is true. The
        // raw result is returned either way.
        if (explica && result == bloqueio)
            mostraAviso(textoRecusa(usuario, descricao, permissao, bloqueio));
        return result;
    } catch (const std::exception& e) {
        mostraErro(u"Erro na leitura de permissão : "_s + permissao + u" ERRO : "_s + QString::fromUtf8(e.what()));
        return false;
    }
}

// Clears both loaded flags, so the next check reloads from the login database.
void LimpaCachePermissoes() { cachePermissoes() = {}; }

// ---- audit log -------------------------------------------------------------

QString nomeAcaoLog(const QString& acao)
{
    // Maps one-letter action codes to names; an unknown code gives an empty string, so no "A" type
    // row is written for it.
    static const QHash<QString, QString> nomes = {
        {u"L"_s, u"Login"_s},   {u"A"_s, u"Acesso"_s},  {u"C"_s, u"Consulta"_s},
        {u"E"_s, u"Editar"_s},  {u"X"_s, u"Excluir"_s}, {u"I"_s, u"Inserir"_s},
        {u"S"_s, u"Autentica Senha"_s},
    };
    return nomes.value(acao);
}

void GravaLogSistema(int filial, const QString& janela, const QString& acao, const QString& log,
                     const QString& tabela, const QString& usuario)
{
    try {
        GravaLogSistema(companyStore(), QDateTime::currentDateTime(), filial, janela, acao, log, tabela,
                        usuario);
    } catch (const std::exception& e) {
        // GravaLogSistema(Store&, ...) reports its own errors; this is the missing company
        mostraErro(u"Erro ao gravar log de sistema : \n"_s + QString::fromUtf8(e.what()));
    }
}

// Several workstations write the same monthly table: the auto-increment field
// keeps their keys apart even within one second, so no pacing is needed.
void GravaLogSistema(Store& store, const QDateTime& agora, int filial, const QString& janela,
                     const QString& acao, const QString& log, const QString& tabela, const QString& usuario)
{
    try {
        // A blank user is logged as "Nenhum".
        const QString quem = usuario.trimmed().isEmpty() ? u"Nenhum"_s : usuario;
        const QString nome = nomeLogSistema(agora.date());
        Database& db = store.db();
        const TableDef tipos = logSistemaTiposTable();
        // The types table is ensured first, because its Campo size is read below.
        if (!db.tableExists(tipos.name()))
            store.ensure(tipos);
        const TableDef def = logSistemaTable().renamed(nome);
        if (!db.tableExists(nome))
            store.ensure(def);

        // The log row and its type rows are inserted together; the commit is reached only when all
        // inserts have run.
        Transaction tx(db);
        insereLinha(db, def,
                    {{u"Filial"_s, filial},
                     {u"Data"_s, agora.date()},
                     {u"Hora"_s, agora.time()},
                     {u"Janela"_s, janela},
                     {u"Acao"_s, acao},
                     {u"Usuario"_s, quem},
                     {u"Tabela"_s, tabela},
                     {u"Log"_s, log}});
        // Texts are cut to the Campo size, and the same cut text is used in both the insert and
        // the NOT EXISTS test, so a long name already stored is not added again.
        const int campo = tipos.findField(u"Campo"_s)->size;
        Statement& add = db.cached(
            u"INSERT INTO LogSys_Tipos (Tipo, Campo) SELECT ?, ? "
            "WHERE NOT EXISTS (SELECT 1 FROM LogSys_Tipos WHERE Tipo = ? AND Campo = ?)"_s);
        // Writes J for the window, A for the action name and T for the table; blank texts are
        // skipped.
        for (const auto& [tipo, texto] : {std::pair{u"J"_s, janela}, std::pair{u"A"_s, nomeAcaoLog(acao)},
                                          std::pair{u"T"_s, tabela}})
            if (!texto.trimmed().isEmpty())
                add.bindList({tipo, texto.left(campo), tipo, texto.left(campo)}).run();
        tx.commit();
    } catch (const std::exception& e) {
        // Errors are shown and not rethrown, so a failed log write never stops the caller.
        mostraErro(u"Erro ao gravar log de sistema : \n"_s + QString::fromUtf8(e.what()));
    }
}

}  // namespace pcp
