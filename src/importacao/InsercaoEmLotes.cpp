/*
 * Writes rows in multi-row INSERT statements of up to porComando_ rows, each inside its own
 * Transaction. adiciona queues rows and flushes a batch when it is full; termina flushes the rest.
 * A batch refused for a row-level reason is reset and retried one row per transaction, so only the
 * offending rows reach the recusa_ callback. Prepared statements are cached by row count.
 */
#include "InsercaoEmLotes.h"

#include "Transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// Rows per INSERT: few statements, and within both engines' limits of parameters.
constexpr int kLinhasPorComando = 200;
// Caps rows times columns in one statement.
constexpr int kParametrosPorComando = 30000;
}  // namespace

InsercaoEmLotes::InsercaoEmLotes(Database& db, const TableDef& tabela, const QList<FieldDef>& campos,
                                 RecusaDaLoja recusa)
    : db_(db), colunas_(int(campos.size())), recusa_(std::move(recusa))
{
    QStringList nomes, marcas;
    for (const FieldDef& f : campos) {
        nomes << quoted(f.name);
        marcas << u"?"_s;
    }
    prefixo_ = u"INSERT INTO %1 (%2) VALUES "_s.arg(quoted(tabela.name()), nomes.join(u", "_s));
    linha_ = u"("_s + marcas.join(u", "_s) + u")"_s;
    // With 150 columns this gives 200 rows. With 400 columns it gives 75. With 0 columns the
    // divisor becomes 1 and the result is clamped to 200.
    porComando_ = std::clamp(kParametrosPorComando / std::max(colunas_, 1), 1, kLinhasPorComando);
}

bool InsercaoEmLotes::recusaDeLinha(const DbError& e)
{
    // Errors about what a row holds. Any other kind means the store itself failed.
    switch (e.kind()) {
    case DbErrorKind::KeyViolation:
    case DbErrorKind::Refused:
    case DbErrorKind::OutOfRange:
    case DbErrorKind::InvalidValue:
    case DbErrorKind::DivisionByZero:
    case DbErrorKind::StoreRule: return true;
    default: return false;
    }
}

void InsercaoEmLotes::adiciona(qint64 registro, QVariantList valores)
{
    pendentes_.append({registro, std::move(valores)});
    if (pendentes_.size() >= porComando_)
        gravaLote();
}

void InsercaoEmLotes::termina()
{
    if (!pendentes_.isEmpty())
        gravaLote();
}

Statement& InsercaoEmLotes::comando(int linhas)
{
    // One statement per row count, so full batches reuse one prepared statement and only a final
    // short batch prepares another.
    auto& st = comandos_[linhas];
    if (!st) {
        QStringList valores;
        for (int i = 0; i < linhas; ++i)
            valores << linha_;
        st = std::make_shared<Statement>(db_, prefixo_ + valores.join(u", "_s));
    }
    return *st;
}

void InsercaoEmLotes::gravaLote()
{
    // Without columns no INSERT can be built, so every row goes to gravaUmAUm and is refused
    // there.
    if (colunas_ > 0) {
        Statement& st = comando(int(pendentes_.size()));
        int p = 1;
        for (const auto& [registro, valores] : pendentes_)
            for (const QVariant& v : valores)
                st.bind(p++, v);
        try {
            Transaction lote(db_);
            st.run();
            lote.commit();
            gravadas_ += pendentes_.size();
            pendentes_.clear();
            return;
        } catch (const DbError& e) {
            // Reset before the retry, since the same cached statement may be reused.
            st.reset();
            if (!recusaDeLinha(e))
                throw;
        }
    }
    gravaUmAUm();
}

void InsercaoEmLotes::gravaUmAUm()
{
    // Each row gets its own transaction, so one refused row does not undo the rows written before
    // it.
    for (const auto& [registro, valores] : pendentes_) {
        try {
            Transaction linha(db_);
            if (colunas_ == 0)
                throw DbError(u"nenhum campo do arquivo é declarado nesta tabela"_s, DbErrorKind::Refused);
            Statement& st = comando(1);
            st.bindList(valores);
            st.run();
            linha.commit();
            ++gravadas_;
        } catch (const DbError& e) {
            if (!recusaDeLinha(e))
                throw;
            recusa_(registro, valores, e);
        }
    }
    pendentes_.clear();
}

}  // namespace pcp
