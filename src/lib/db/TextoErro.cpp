/*
 * Each DbErrorKind is mapped to a Portuguese text through the kTextos table. textoDoErro picks the
 * plain text or the one naming a field. erroDoBanco builds the DbError a driver throws, logging
 * the engine's words and keeping them as detail. mensagemParaUsuario turns any caught
 * std::exception into a text for the user, logging the original wording of arithmetic, memory and
 * internal faults.
 */
#include "TextoErro.h"

#include "RegistroErros.h"

#include <new>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// One row of kTextos: the kind, its text, and optionally a text with "%1" for the field.
struct TextoDoTipo {
    DbErrorKind kind;
    const char16_t* texto;
    const char16_t* comCampo;  // with "%1" for "campo <name>"; null: the same text
};

// Where a kind is raised with a text of its own (a lock, a refused value, a
// rule of the store), this is the text for when it has none.
const TextoDoTipo kTextos[] = {
    {DbErrorKind::Engine,
     u"O banco de dados não conseguiu concluir a operação. Tente novamente; se o erro continuar, chame o "
     u"suporte (os detalhes ficaram no registro de erros, erros.log na pasta do programa).",
     nullptr},
    {DbErrorKind::KeyViolation, kKeyViolation, nullptr},
    {DbErrorKind::RecordLocked, u"Registro bloqueado por outro usuário", nullptr},
    {DbErrorKind::RecordGone, u"Registro excluído por outro usuário", nullptr},
    {DbErrorKind::NoCurrentRecord, u"Não há registro selecionado.", nullptr},
    {DbErrorKind::Refused, u"O valor informado não foi aceito. Confira-o e tente novamente.",
     u"O valor do %1 não foi aceito. Confira-o e tente novamente."},
    {DbErrorKind::Conflict, u"O servidor não conseguiu gravar por conflito com outra estação. Tente novamente.",
     nullptr},
    {DbErrorKind::Connection,
     u"A conexão com o servidor foi perdida; a gravação não foi feita. Confira a rede e o servidor e escolha a "
     u"empresa de novo.",
     nullptr},
    {DbErrorKind::Busy,
     u"O banco de dados está ocupado com a gravação de outra estação e a espera terminou; nada foi gravado. "
     u"Tente novamente em alguns instantes.",
     nullptr},
    {DbErrorKind::OutOfRange,
     u"Um número passou do limite que o sistema aceita. Confira os valores digitados e tente novamente.",
     u"O valor do %1 passou do limite que o sistema aceita. Confira o valor digitado e tente novamente."},
    {DbErrorKind::DivisionByZero,
     u"Um cálculo precisou dividir por zero. Confira os valores digitados (uma quantidade, um fator ou um "
     u"total não pode ser zero) e tente novamente.",
     nullptr},
    {DbErrorKind::InvalidValue,
     u"Texto maior que o tamanho do campo, ou número, data ou hora inválidos: o banco de dados recusou um "
     u"valor. Confira os valores e tente novamente.",
     u"Texto maior que o tamanho do %1, ou número, data ou hora inválidos nele: o banco de dados recusou o "
     u"valor. Confira-o e tente novamente."},
    {DbErrorKind::DiskFull,
     u"O disco onde ficam os dados está cheio; nada foi gravado. Libere espaço no disco e tente novamente.",
     nullptr},
    {DbErrorKind::ReadOnly,
     u"Os dados não podem ser gravados: a pasta ou o arquivo da empresa está somente para leitura, ou o "
     u"usuário não tem permissão de gravação. Peça a permissão ao responsável pela rede e tente novamente.",
     nullptr},
    {DbErrorKind::Corrupt,
     u"O arquivo de dados da empresa está danificado ou não é um banco de dados. Não continue nesta "
     u"empresa: chame o suporte para recuperá-lo da cópia de segurança.",
     nullptr},
    {DbErrorKind::CannotOpen,
     u"Não foi possível abrir o arquivo de dados da empresa. Confira se a pasta existe e se o usuário tem "
     u"permissão para ela, e tente novamente.",
     nullptr},
    {DbErrorKind::Io,
     u"O disco não conseguiu ler ou gravar os dados; nada foi gravado. Confira o disco e a pasta da empresa "
     u"e tente novamente; se continuar, chame o suporte.",
     nullptr},
    {DbErrorKind::Resources,
     u"Faltou memória ou conexão livre para o banco de dados. Feche outros programas e tente novamente em "
     u"alguns minutos; se continuar, chame o suporte.",
     nullptr},
    {DbErrorKind::StoreRule, u"Uma regra do banco de dados recusou a gravação.", nullptr},
};

// Linear search in which the first row with the kind wins.
const TextoDoTipo& textos(DbErrorKind kind)
{
    for (const TextoDoTipo& t : kTextos)
        if (t.kind == kind)
            return t;
    // A kind without a row falls back to the first row, the generic engine text.
    return kTextos[0];
}

// A replaced text goes to the log with the kind it was taken for.
QString paraRegistro(const QString& tipo, const QString& texto) { return tipo + u": "_s + texto; }

}  // namespace

QString textoDoErro(DbErrorKind kind, const QString& campo)
{
    const TextoDoTipo& t = textos(kind);
    // Example: Refused with campo "Preço" gives "O valor do campo Preço não foi aceito. Confira-o
    // e tente novamente."; with an empty campo, or a kind such as Busy that has no field text, the
    // plain text is returned.
    if (campo.isEmpty() || !t.comCampo)
        return QString::fromUtf16(t.texto);
    return QString::fromUtf16(t.comCampo).arg(u"campo "_s + campo);
}

QString textoSemConexao()
{
    return u"Não foi possível conectar ao servidor de banco de dados: confira se o servidor está ligado, se a "
           u"rede funciona e se o servidor.conf da pasta está certo, e tente novamente."_s;
}

QString textoAoAbrir(const QString& arquivo, DbErrorKind kind)
{
    // The field variant is never used here; the file path follows on a new line.
    return textoDoErro(kind) + u"\nArquivo: "_s + arquivo;
}

DbError erroDoBanco(DbErrorKind kind, int code, const QString& palavrasDoMotor, const QString& comando,
                    const QString& campo)
{
    // Example: engine words "UNIQUE constraint failed" and command "INSERT INTO t ..." give
    // "UNIQUE constraint failed [INSERT INTO t ...]".
    const QString detalhe = comando.isEmpty() ? palavrasDoMotor : palavrasDoMotor + u" ["_s + comando + u"]"_s;
    QString texto = textoDoErro(kind, campo);
    // Only when the engine gave non-blank words; otherwise the generic StoreRule text stays.
    if (kind == DbErrorKind::StoreRule && !palavrasDoMotor.trimmed().isEmpty())
        texto = palavrasDoMotor.trimmed();  // the rule's author wrote it for the user
    // Every kind but a duplicate key is logged with its code and detail.
    if (kind != DbErrorKind::KeyViolation)
        registraErro(u"banco de dados (%1): %2"_s.arg(code).arg(detalhe));
    // The field is recorded only when one was named.
    DbError e(texto, code, kind);
    e.setDetail(detalhe);
    if (!campo.isEmpty())
        e.setField(campo);
    return e;
}

QString mensagemParaUsuario(const std::exception& e)
{
    // A DbError's message was already chosen through textoDoErro or erroDoBanco, so it is shown
    // unchanged and not logged again.
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->message();
    const QString proprio = QString::fromUtf8(e.what());
    // the arithmetic (Decimal4) refuses an overflow and a division by zero
    if (dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::range_error*>(&e)) {
        registraErro(paraRegistro(u"fora da faixa"_s, proprio));
        return textoDoErro(DbErrorKind::OutOfRange);
    }
    // std::domain_error derives from std::logic_error, so it must be tested before the
    // internal-fault test below, or a division by zero would read as an internal error.
    if (dynamic_cast<const std::domain_error*>(&e)) {
        registraErro(paraRegistro(u"divisão por zero"_s, proprio));
        return textoDoErro(DbErrorKind::DivisionByZero);
    }
    // std::bad_alloc derives from neither logic_error nor runtime_error, so it too must come
    // before the test below.
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        registraErro(paraRegistro(u"memória"_s, proprio));
        return textoDoErro(DbErrorKind::Resources);
    }
    // a fault of the program itself, in the library's words
    if (dynamic_cast<const std::logic_error*>(&e) || !dynamic_cast<const std::runtime_error*>(&e)) {
        registraErro(paraRegistro(u"erro interno"_s, proprio));
        return u"O programa encontrou um erro interno e a operação foi abandonada. Tente novamente; se o erro "
               u"continuar, chame o suporte (os detalhes ficaram no registro de erros, erros.log na pasta do "
               u"programa)."_s;
    }
    // Any other runtime_error reaches the user in its own words, without being logged.
    return proprio;  // the program's own text (a conversion, a printout)
}

}  // namespace pcp
