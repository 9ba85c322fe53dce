// The requirements' filters as typed, and their result as CSV.
#include "NecessidadesMP.h"

#include "Formats.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// A whole number as typed; an empty box is none.
bool leInteiro(const QString& texto, std::optional<qint64>& valor)
{
    valor.reset();
    if (texto.trimmed().isEmpty())
        return true;
    try {
        valor = toInteger(texto);
    } catch (const ConversionError&) {
        return false;
    }
    return *valor >= std::numeric_limits<qint32>::min() && *valor <= std::numeric_limits<qint32>::max();
}

CriticaNecessidades recusa(int campo, const QString& erro) { return {std::nullopt, campo, erro}; }

QString numero(double v) { return QString::number(v, 'f', 3).replace(u'.', u','); }

QString celula(const QString& texto)
{
    if (!texto.contains(u';') && !texto.contains(u'"') && !texto.contains(u'\n'))
        return texto;
    return u'"' + QString(texto).replace(u"\""_s, u"\"\""_s) + u'"';
}

}  // namespace

CriticaNecessidades criticaNecessidades(Database& db, int filial, QDate hoje, const QString& horizonte,
                                        const QString& trilhoDe, const QString& trilhoAte,
                                        const QString& deposito)
{
    ParametrosNecessidades p;
    p.hoje = hoje;
    std::optional<qint64> dias, de, ate, dep;
    if (!leInteiro(horizonte, dias) || !dias || *dias < 1 || *dias > kMaiorHorizonte)
        return recusa(0, u"Horizonte inválido: informe de 1 a %1 dias"_s.arg(kMaiorHorizonte));
    if (!leInteiro(trilhoDe, de))
        return recusa(1, u"Trilho inicial inválido"_s);
    if (!leInteiro(trilhoAte, ate))
        return recusa(2, u"Trilho final inválido"_s);
    if (de && ate && *ate < *de)
        return recusa(2, u"O trilho final é menor que o inicial"_s);
    if (!leInteiro(deposito, dep))
        return recusa(3, u"Depósito inválido"_s);
    p.dias = int(*dias);
    p.trilhoDe = de;
    p.trilhoAte = ate;
    p.deposito = dep.value_or(1);
    if (p.deposito != 1) {
        Statement st = db.prepare(u"SELECT 1 FROM Deposito WHERE Filial = ? AND Cod_Deposi = ?"_s);
        st.bindInt(1, filial).bindInt(2, p.deposito);
        if (!st.next())
            return recusa(3, u"Depósito %1 não cadastrado"_s.arg(p.deposito));
    }
    return {p, 0, {}};
}

QString csvNecessidades(const ResultadoNecessidades& r)
{
    QString csv = u"Código;Nome;Unidade;Estoque hoje;Necessário;Primeira falta;Falta\n"_s;
    for (const NecessidadeMP& m : r.materiais)
        csv += QStringList{QString::number(m.codigo),
                           celula(m.nome),
                           celula(m.unidade),
                           numero(m.estoqueHoje),
                           numero(m.necessario),
                           m.primeiraFalta ? m.primeiraFalta->toString(u"dd/MM/yyyy"_s) : QString(),
                           numero(m.falta)}
                   .join(u';') +
               u'\n';
    return csv;
}

}  // namespace pcp
