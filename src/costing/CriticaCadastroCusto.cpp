/*
 * Field checks of the cost registers that return text for the user: a parsed currency code, the
 * first negative field of a record, the required fields of a currency value, and the error lines
 * and message of an import tax row. The problema functions all go through problemaNegativos and
 * differ only in the field and caption list they pass.
 */
#include "CriticaCadastroCusto.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

std::optional<int> codigoMoedaDigitado(const QString& texto)
{
    bool ok = false;
    // Surrounding spaces are ignored. "0", "-3", "40000" and "12a" give nothing, and "  7 " gives
    // 7.
    const qlonglong codigo = texto.trimmed().toLongLong(&ok);
    if (!ok || codigo < 1 || codigo > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<int>(codigo);
}

QString problemaNegativos(const TableCursor& registro, const QList<CampoRotulo>& campos)
{
    // Fields are tried in list order and only the first negative one is reported. A null field is
    // skipped, so required fields are checked separately, as in problemaValorMoeda.
    for (const auto& [campo, rotulo] : campos) {
        const QVariant v = registro.value(campo);
        if (!v.isNull() && v.toDouble() < 0)
            return u"O campo %1 não pode ser negativo."_s.arg(rotulo);
    }
    return {};
}

QString problemaValorMoeda(const TableCursor& valor)
{
    // Required fields are checked in the order currency, date, value, and only the first missing
    // one is named.
    if (valor.isNull(u"Cod_Moeda"_s))
        return u"Informe a moeda."_s;
    if (valor.isNull(u"DATA"_s))
        return u"Informe a data."_s;
    if (valor.isNull(u"VALOR"_s))
        return u"Informe o valor."_s;
    return problemaNegativos(valor, {{u"VALOR"_s, u"Valor"_s}});
}

QList<CampoRotulo> camposFatores()
{
    QList<CampoRotulo> campos;
    for (int i = 1; i <= 5; ++i)
        campos.append({u"Fator%1"_s.arg(i), u"Fator %1"_s.arg(i)});
    campos.append({u"UltimaFormula"_s, u"UltimaFormula"_s});
    return campos;
}

QString problemaFatores(const TableCursor& pcpcfg) { return problemaNegativos(pcpcfg, camposFatores()); }

QList<CampoRotulo> camposPercentuaisMarkup()
{
    QList<CampoRotulo> campos;
    for (int i = 1; i <= 5; ++i)
        campos.append({u"Per_Desconto%1"_s.arg(i), u"% Desconto %1"_s.arg(i)});
    campos += QList<CampoRotulo>{{u"IcmsEntrada"_s, u"% Icms Entrada"_s}, {u"Ipi"_s, u"Ipi"_s},
                                 {u"Subst_Trib"_s, u"Subst_Trib"_s},     {u"Dif_Icms"_s, u"Dif. Icms"_s},
                                 {u"Pis"_s, u"Pis"_s},                   {u"Cofins"_s, u"Cofins"_s},
                                 {u"IcmsDebito"_s, u"Icms Debito"_s},    {u"Frete"_s, u"Frete"_s},
                                 {u"Comissoes"_s, u"Comissoes"_s},       {u"MargemLucro"_s, u"Margem Lucro"_s}};
    return campos;
}

QString problemaMarkup(const TableCursor& markup) { return problemaNegativos(markup, camposPercentuaisMarkup()); }

QStringList errosAliquotaImportacao(const QString& codPais, const QString& nomePais, const QVariant& aliquota)
{
    QStringList erros;
    // Every failing rule adds its own line. A null rate is reported only as blank, never also as
    // negative.
    if (codPais.trimmed().isEmpty())
        erros << u"Codigo do Pais em branco"_s;
    if (nomePais.trimmed().isEmpty())
        erros << u"Nome do Pais em branco"_s;
    if (aliquota.isNull())
        erros << u"Aliquota em branco"_s;
    else if (aliquota.toDouble() < 0)
        erros << u"Aliquota negativa"_s;
    return erros;
}

QString mensagemErrosGravacao(const QStringList& erros)
{
    // A blank line separates the heading, the error lines and the closing request.
    return u"Erros encontrados impedem a gravação do registro : "_s + u"\n\n"_s + erros.join(u'\n') + u"\n\n"_s +
           u"Favor conferir e tentar novamente"_s;
}

}  // namespace pcp
