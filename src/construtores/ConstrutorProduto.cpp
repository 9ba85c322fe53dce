/*
 * Builds a product in memory and writes it the way the register does. GravadorProdutos writes the
 * size rows first, then inserts the Estproma row in three stages: defaults, then the given fields,
 * then the invariants. So given values override defaults, and invariants override given values.
 * alteraProduto edits an existing row the same way and logs the description around the post.
 */
#include "ConstrutorProduto.h"

#include "DbError.h"
#include "Produto.h"
#include "Registro.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

NovoProduto::NovoProduto(qint64 codigo, int filial) : codigo_(codigo), filial_(filial) {}

NovoProduto& NovoProduto::classificacao(const QString& chave)
{
    // Each level of the cut key goes to Nivel1, Nivel2 and so on, in order. If the key yields
    // fewer levels, the remaining Nivel fields are not set.
    const QStringList niveis = cortaClassificacao(chave);
    for (int i = 0; i < niveis.size(); ++i)
        campo(u"Nivel%1"_s.arg(i + 1), niveis[i]);
    return *this;
}

NovoProduto& NovoProduto::niveis(const QString& nivel1, const QString& nivel2)
{
    campo(u"Nivel1"_s, nivel1);
    return campo(u"Nivel2"_s, nivel2);
}

NovoProduto& NovoProduto::campo(const QString& nome, const QVariant& valor)
{
    campos_.insert(nome, valor);
    return *this;
}

NovoProduto& NovoProduto::campos(const QVariantMap& campos)
{
    for (auto it = campos.begin(); it != campos.end(); ++it)
        campos_.insert(it.key(), it.value());
    return *this;
}

NovoProduto& NovoProduto::tamanho(const QString& tamanho, const QVariantMap& campos)
{
    // Sizes keep the order of the calls, and a repeated size is kept twice.
    tamanhos_.emplace_back(tamanho, campos);
    return *this;
}

NovoProduto& NovoProduto::tamanhos(const QStringList& tamanhos)
{
    for (const QString& t : tamanhos)
        tamanho(t);
    return *this;
}

NovoProduto& NovoProduto::completo()
{
    completo_ = true;
    return *this;
}

NovoProduto& NovoProduto::cadastro(QDate dia)
{
    cadastro_ = dia;
    return *this;
}

void NovoProduto::grava(Store& store) const { GravadorProdutos(store).grava(*this); }

GravadorProdutos::GravadorProdutos(Store& store)
    : produtos_(semPosse(store), u"Estproma"_s), tamanhos_(semPosse(store), u"Tamanho"_s)
{
}

void GravadorProdutos::grava(const NovoProduto& p)
{
    // The size rows go in before the product row, since the save relies on them to mark the
    // product as sized.
    for (const auto& [tamanho, campos] : p.tamanhos_) {
        QVariantMap linha = campos;
        linha.insert(u"Filial"_s, p.filial_);
        linha.insert(u"Cod_Reduz"_s, p.codigo_);
        linha.insert(u"TAMANHO"_s, tamanho);
        insereRegistro(tamanhos_, linha);
    }
    // The cursor is opened only on first use, so a GravadorProdutos reused for many products keeps
    // it open.
    if (!produtos_.active())
        produtos_.open();
    produtos_.insert();
    iniciaProduto(produtos_, p.filial_, p.codigo_, p.cadastro_);
    preencheCampos(produtos_, p.campos_);
    aplicaInvariantes(produtos_);
    if (p.completo_) {
        // The check runs after the invariants, so a field they fill counts as present. On refusal,
        // the pending insert is cancelled before the throw.
        if (const QString falta = campoObrigatorioAusente(produtos_); !falta.isEmpty()) {
            produtos_.cancel();
            throw DbError(u"Produto %1: %2"_s.arg(p.codigo_).arg(falta), DbErrorKind::Refused);
        }
    }
    produtos_.post();
}

void alteraProduto(Store& store, int filial, qint64 codigo, const QVariantMap& campos)
{
    TableCursor produto(semPosse(store), u"Estproma"_s);
    produto.open();
    if (!produto.findKey({filial, codigo}))
        throw DbError(u"Produto %1 não encontrado"_s.arg(codigo), DbErrorKind::RecordGone);
    produto.edit();
    // lembra runs after edit and before the new values are set, so it sees the old row. aposGravar
    // runs only after a successful post.
    LogDescricaoProduto log;
    log.lembra(produto);
    preencheCampos(produto, campos);
    aplicaInvariantes(produto);
    produto.post();
    log.aposGravar(produto, QDate::currentDate());
}

}  // namespace pcp
