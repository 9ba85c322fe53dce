/*
 * Collects Clifor fields by name in a map and writes them as one new row through insereRegistro. A
 * later setting of the same name replaces the earlier one.
 */
#include "ConstrutorParceiro.h"

#include "L_Digito.h"
#include "Registro.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

NovoParceiro::NovoParceiro(qint64 codigo, const QString& nome, int filial)
    : campos_{{u"Filial"_s, filial}, {u"Cod_Clifor"_s, codigo}, {u"NOME"_s, nome}}
{
}

NovoParceiro& NovoParceiro::cliente()
{
    // Sistema is stored as text, while Tipo is a number.
    campo(u"Sistema"_s, u"0"_s);
    return campo(u"Tipo"_s, 1);
}

NovoParceiro& NovoParceiro::fornecedor()
{
    campo(u"Sistema"_s, u"1"_s);
    return campo(u"Tipo"_s, 3);
}

NovoParceiro& NovoParceiro::documento(const QString& base)
{
    // A base of exactly twelve characters is completed as a CNPJ. Any other length is completed as
    // a CPF, and the result goes to CGC.
    return campo(u"CGC"_s, base.size() == 12 ? completaCGC(base) : completaCPF(base));
}

NovoParceiro& NovoParceiro::cidade(const QString& cidade, const QString& estado)
{
    campo(u"CIDADE"_s, cidade);
    return campo(u"ESTADO"_s, estado);
}

NovoParceiro& NovoParceiro::campo(const QString& nome, const QVariant& valor)
{
    campos_.insert(nome, valor);
    return *this;
}

void NovoParceiro::grava(Store& store) const { insereRegistro(store, u"Clifor"_s, campos_); }

}  // namespace pcp
