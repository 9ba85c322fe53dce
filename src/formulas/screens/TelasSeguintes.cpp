#include "TelasSeguintes.h"

#include "TelaIndisponivel.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void abreRotulosDaFormula(const QString&)
{
    avisaTelaIndisponivel(u"Emissão Rótulo de Amostra"_s);
}

void abreAnalisesDaFormula(const QString&)
{
    avisaTelaIndisponivel(u"Cadastro de análises por fórmula"_s);
}

void abreConsultaComponentesFamilia(qint64)
{
    avisaTelaIndisponivel(u"Consulta Componentes da Mesma Família"_s);
}

}  // namespace pcp
