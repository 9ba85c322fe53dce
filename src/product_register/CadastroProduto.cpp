/*
 * Holds the product register's rules that work on the database or on a cursor row rather than on
 * the screen. Code proposals take MAX(Cod_Reduz) either from the branch's own store or from a
 * read-only connection to the central store. Insertion posts the new row at once and reports its
 * own failures. Stock figures and the deactivation check add up balances and document items
 * through Decimal4. The reference, jump and button rules mostly defer to the per-installation
 * switches chosen by fatModNf. The audit helpers only build text.
 */
#include "CadastroProduto.h"

#include "DbError.h"
#include "Decimal4.h"
#include "Formats.h"
#include "L_Estoque.h"
#include "Messages.h"
#include "Produto.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// ---- new products -----------------------------------------------------------------

qint64 maiorCodigoProduto(Database& db, int filial, std::optional<qint64> abaixoDe)
{
    // With a limit, only codes under it count. Example: codes 5, 900 and 1000 with abaixoDe 1000
    // give 900, so the proposal is 901 rather than 1001.
    Statement st = db.prepare(abaixoDe ? u"SELECT MAX(Cod_Reduz) FROM Estproma WHERE Filial = ? AND Cod_Reduz < ?"_s
                                       : u"SELECT MAX(Cod_Reduz) FROM Estproma WHERE Filial = ?"_s);
    st.bindList(abaixoDe ? QVariantList{filial, *abaixoDe} : QVariantList{filial});
    // MAX over no rows yields one NULL row, which becomes 0, so a branch's first product is
    // proposed as code 1.
    return st.next() && !st.isNull(0) ? st.intValue(0) : 0;
}

qint64 propoeCodigoProduto(Database& db, int filial, int fatModNf, const QString& pastaCentral)
{
    const CodigoNovoProduto regra = codigoNovoProduto(fatModNf);
    // The local rule applies regra.abaixoDe. The central branch below ignores it.
    if (!regra.daEmpresaCentral)
        return maiorCodigoProduto(db, filial, regra.abaixoDe) + 1;
    // The check runs before any connection is attempted. A blank folder refuses with the reason
    // instead of failing later on an empty path.
    if (pastaCentral.trimmed().isEmpty())
        throw DbError(u"Empresa central (loja 0) não encontrada na lista de empresas: "
                      "o código do novo produto vem dela."_s,
                      DbErrorKind::Refused);
    const QString arquivo = checkCompanyStore(pastaCentral, CompanyStore::MustExist);
    // The connection is read-only and is closed when the unique_ptr goes out of scope at return.
    // The current branch number is used against the central store.
    std::unique_ptr<Database> central = openConnection(arquivo, Database::Mode::ReadOnly);
    return maiorCodigoProduto(*central, filial) + 1;
}

std::optional<qint64> codigoDigitado(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    // Example: " 12 " gives 12. "12a", "1,5" and "" fail the conversion and give nothing. Range is
    // checked separately by problemaCodigoNovo.
    const qint64 codigo = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return codigo;
}

QString problemaCodigoNovo(qint64 codigo)
{
    // Example: 0, -3 and 2147483648 are refused, while 1 and 2147483647 are accepted.
    if (codigo < 1 || codigo > std::numeric_limits<qint32>::max())
        return u"Código inválido: informe um número de 1 a 2147483647."_s;
    return {};
}

bool insereProdutoNovo(TableCursor& produtos, int filial, qint64 codigo, int fatModNf, QDate hoje)
{
    // The row is opened outside the try, so every failure inside it can cancel that row.
    produtos.insert();
    try {
        iniciaProduto(produtos, filial, codigo, hoje);
        if (unidadePcNaInclusao(fatModNf))
            produtos.setValue(u"UNID_PAD"_s, u"PC"_s);
        // Posting right away makes the code taken in the table. A duplicate key surfaces here, not
        // at the final save.
        produtos.post();
        return true;
    } catch (const DbError& e) {
        // The row is dropped before the message, so the cursor no longer holds an unposted insert
        // while the user reads it.
        produtos.cancel();
        if (e.isKeyViolation())
            mostraInformacao(u"Produto ja existe"_s);
        else
            mostraErro(e.message());
        return false;
    }
}

// ---- figures shown while a product is changed ------------------------------------------

double quantidadeReservadaOrcamentos(Database& db, int filial, qint64 codigo)
{
    Statement st = db.prepare(
        u"SELECT SUM(i.Quantidade) FROM OrcaOfii i"
        " LEFT JOIN OrcaOfic c ON c.Filial = i.Filial AND c.Tipo = i.Tipo AND c.Codigo = i.NumOrca"
        " WHERE i.Filial = ? AND i.Cod_Reduz = ? AND i.Tipo = 'Osv' AND i.NumOrca < 999999"
        " AND i.TipoItem = 'Peca' AND (c.Situacao IS NULL OR c.Situacao NOT IN ('B', 'F'))"_s);
    st.bindList({filial, codigo});
    // The sum goes through Decimal4, so the figure shown has that type's precision. No matching
    // item gives 0.
    return st.next() && !st.isNull(0) ? Decimal4::fromDouble(st.doubleValue(0)).toDouble() : 0.0;
}

double fisicoDoMes(Store& store, const ContextoEstoque& contexto, const Mes& mes, qint64 codigo,
                   bool todosDepositos)
{
    // The balance is recomputed first, so the SUM below reads the current figure rather than a
    // stale stored one.
    AtualizaSaldoFisico(store, contexto, mes, codigo, QString(), 1, false);
    Statement st = store.db().prepare(
        todosDepositos ? u"SELECT SUM(Fisico) FROM Sldpr WHERE Filial = ? AND Ano_Mes = ? AND Cod_Reduz = ?"_s
                       : u"SELECT SUM(Fisico) FROM Sldpr WHERE Filial = ? AND Ano_Mes = ? AND Cod_Reduz = ?"
                         " AND Cod_Deposi = 1"_s);
    st.bindList({contexto.filial, mes.anoMes(), codigo});
    return st.next() && !st.isNull(0) ? Decimal4::fromDouble(st.doubleValue(0)).toDouble() : 0.0;
}

// The format pads to 14 characters, and the trim removes the leading blanks.
QString textoFisico(double fisico) { return formatText(u"%14.6n"_s, {fisico}).trimmed(); }

// ---- reference ------------------------------------------------------------------------

bool confereReferenciaDuplicada(int fatModNf, bool mesmaReferenciaPermitida)
{
    // A duplicate check happens only when both conditions hold: the company forbids shared
    // references, and the installation checks them.
    return !mesmaReferenciaPermitida && !referenciaNaoConferida(fatModNf);
}

bool referenciaJaCadastrada(Database& db, int filial, qint64 codigo, const QString& referencia, int fatModNf)
{
    // These cases return false without running any query.
    if (referencia.isEmpty() || referenciaRepetidaAceita(fatModNf))
        return false;
    Statement st = db.prepare(
        u"SELECT COUNT(*) FROM Estproma WHERE Filial = ? AND REFERENCIA = ? AND Cod_Reduz <> ?"_s);
    st.bindList({filial, referencia, codigo});
    return st.next() && st.intValue(0) > 0;
}

QString referenciaAGravar(int fatModNf, const QString& caixa, const TableCursor& produto)
{
    switch (origemReferencia(fatModNf)) {
    case OrigemReferencia::RefFornec:
        return produto.asString(u"RefFornec"_s);
    case OrigemReferencia::Niveis:
        // Example: Nivel1 "A" and Nivel2 "B" give "1AB" followed by nivel6DoCodigo of the
        // product's code.
        return u"1"_s + produto.asString(u"Nivel1"_s) + produto.asString(u"Nivel2"_s) +
               nivel6DoCodigo(produto.asInteger(u"Cod_Reduz"_s));
    case OrigemReferencia::Caixa:
        // The box case falls through to the return below, which also covers any value the switch
        // does not name.
        break;
    }
    return caixa;
}

bool avisaReferenciaAlterada(int fatModNf, const QString& modo, const QString& nivel1Antigo,
                             const QString& nivel2Antigo, const TableCursor& produto)
{
    // Only mode "A" can warn. A new product has no old levels to compare.
    return origemReferencia(fatModNf) == OrigemReferencia::Niveis && modo == u"A"_s &&
           (produto.asString(u"Nivel1"_s) != nivel1Antigo || produto.asString(u"Nivel2"_s) != nivel2Antigo);
}

// ---- deactivation -------------------------------------------------------------------------

QStringList bloqueioDesativacao(Database& db, int filial, qint64 codigo, const Mes& mes, int fatModNf)
{
    // Where desativaComSaldo, no balance or item is read at all.
    if (desativaComSaldo(fatModNf))
        return {};
    Decimal4 total;
    // Without a previous month, the total starts from zero and only this month's items count.
    if (const std::optional<Mes> anterior = mes.anterior()) {
        Statement st = db.prepare(u"SELECT Fisico FROM Sldpr WHERE Filial = ? AND Ano_Mes = ? AND Cod_Reduz = ?"_s);
        st.bindList({filial, anterior->anoMes(), codigo});
        while (st.next())
            total += Decimal4::fromDouble(st.doubleValue(0));
    }
    bool comItens = false;
    Statement itens = db.prepare(
        u"SELECT Parametro, QUANTIDADE FROM Notai WHERE Filial = ? AND ANO_MES = ? AND Cod_Reduz = ?"_s);
    itens.bindList({filial, mes.anoMes(), codigo});
    while (itens.next()) {
        comItens = true;
        const Decimal4 quantidade = Decimal4::fromDouble(itens.doubleValue(1));
        // Parametro below 50 adds and above 50 subtracts, while exactly 50 leaves the total
        // unchanged. Example: previous balance 10, an entry of 5 and an exit of 15 give 0, but the
        // product stays blocked because the month has items.
        if (itens.intValue(0) < 50)
            total += quantidade;
        else if (itens.intValue(0) > 50)
            total -= quantidade;
    }
    if (total.isZero() && !comItens)
        return {};
    QStringList mensagens{u"Produto com saldo não pode ser desativato"_s};
    Statement depositos = db.prepare(
        u"SELECT Cod_Deposi FROM Sldpr WHERE Filial = ? AND Ano_Mes = ? AND Cod_Reduz = ? ORDER BY Tamanho, Cod_Deposi"_s);
    depositos.bindList({filial, mes.anoMes(), codigo});
    while (depositos.next())
        mensagens << u"Saldo no deposito: "_s + depositos.textValue(0);
    return mensagens;
}

// ---- checks of ours ---------------------------------------------------------------------------

std::optional<ValorInvalido> valorNegativo(const TableCursor& produto)
{
    struct Campo {
        const char16_t* nome;
        const char16_t* mensagem;
    };
    // Fields are checked in this order and the first negative one is returned. NULL values are
    // skipped.
    static const Campo campos[] = {
        {u"PESO", u"Peso Liquido não pode ser negativo"},
        {u"PESOBRUTO", u"Peso Bruto não pode ser negativo"},
        {u"LISTA1", u"Lista 1 não pode ser negativa"},
        {u"CONVERSAO", u"Conversão não pode ser negativa"},
    };
    for (const Campo& c : campos) {
        const QString nome = QString::fromUtf16(c.nome);
        if (!produto.isNull(nome) && produto.asFloat(nome) < 0)
            return ValorInvalido{nome, QString::fromUtf16(c.mensagem)};
    }
    // LISTA2 to LISTA10 share a message pattern, so they are built in the loop instead of listed.
    for (int lista = 2; lista <= 10; ++lista) {
        const QString nome = u"LISTA%1"_s.arg(lista);
        if (!produto.isNull(nome) && produto.asFloat(nome) < 0)
            return ValorInvalido{nome, u"Lista %1 não pode ser negativa"_s.arg(lista)};
    }
    return std::nullopt;
}

// ---- audit texts ------------------------------------------------------------------------------

QString textoAuditoriaGravacao(const QString& modo, const TableCursor& produto)
{
    // Any mode other than "I" is written as an edit.
    const QString inicio = modo == u"I"_s ? u"Inclusão Produto  |"_s : u"Edição de Produto  |"_s;
    // Example: mode "I", code 12 and NOME1 "Parafuso" begin "Inclusão Produto  |12|Parafuso |Class
    // Fisc ", followed by CLAS_FISC, " |Producao: " and Producao.
    return inicio + QString::number(produto.asInteger(u"Cod_Reduz"_s)) + u"|"_s + produto.asString(u"NOME1"_s) +
           u" |Class Fisc "_s + produto.asString(u"CLAS_FISC"_s) + u" |Producao: "_s +
           produto.asString(u"Producao"_s);
}

QString textoAuditoriaProducao(const QString& antigo, const QString& novo)
{
    return u"Edição de Produto Campo Produto Produção alterado de  "_s + antigo + u" para "_s + novo;
}

QString textoAuditoriaExclusao(qint64 codigo, const QString& nome1, const QString& clasFisc, const QString& motivo)
{
    // Unlike the save text, here a space comes before each "|" after the code, and none before
    // "|Motivo:".
    return u"Exclusão de Produto  |"_s + QString::number(codigo) + u" |"_s + nome1 + u" |Class Fisc "_s + clasFisc +
           u"|Motivo:"_s + motivo;
}

// ---- field rules of the pages ------------------------------------------------------------

bool lista1PedeAcesso(const QString& modo) { return modo != u"I"_s; }

DestinoSalto saltoAoSair(int fatModNf, int lojaEmpresa, CampoComSalto campo)
{
    // When the installation or store has no typing jumps, every field answers Nenhum.
    if (!saltosDeDigitacao(fatModNf, lojaEmpresa))
        return DestinoSalto::Nenhum;
    switch (campo) {
    case CampoComSalto::Unidade: return DestinoSalto::Lista1;
    case CampoComSalto::Lista1: return DestinoSalto::Classificacao;
    case CampoComSalto::Nivel3: return DestinoSalto::Gravar;
    }
    // Reached only for a value outside the three named fields.
    return DestinoSalto::Nenhum;
}

bool botaoPrecosVisivel(int fatModNf, const QString& modo)
{
    // Both conditions must hold, so the button stays hidden while including a new product even
    // where listaPrecoPeloBotao.
    return listaPrecoPeloBotao(fatModNf) && modo == u"A"_s;
}

}  // namespace pcp
