#include "CopiaRegistroEmpresa.h"

#include "CopiaRegistro.h"
#include "Messages.h"
#include "SelecaoMultipla.h"
#include "Sessao.h"
#include "TDMFilial.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

std::optional<int> empresaDestino;  // process-wide, as the program's session

// The company the user picks from the company list; nothing when none.
std::optional<int> escolheEmpresa(QWidget* owner)
{
    const std::shared_ptr<Store> empresas = Store::open(sessao().ArquivoEmpresas);
    QLineEdit escolha;
    AbreSelecaoMultipla(empresas, u"Select Codigo as Codigo, Nome as Descricao from Empresa"_s, {}, 1, &escolha,
                        {}, u"Codigo"_s, u"Nome"_s, u"Codigo"_s, u"Order by Codigo"_s, {}, owner);
    bool ok = false;
    const int codigo = escolha.text().toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

// The folder of a company of the list on this machine, from the company's own
// row (any group's company may be chosen); empty when the list does not have it.
// A folder outside the data root is refused, naming the company.
QString pastaDaEmpresa(int codigo)
{
    const std::shared_ptr<Store> empresas = Store::open(sessao().ArquivoEmpresas);
    Statement st = empresas->db().prepare(u"Select Diretorio, Nome from Empresa Where Codigo = ?"_s);
    st.bindInt(1, codigo);
    if (!st.next())
        return {};
    const QString pasta = pastaNaRaiz(sessao().RaizDados, st.value(0).toString());
    if (!dentroDaRaiz(sessao().RaizDados, pasta))
        throw DbError(textoForaDaRaiz(st.value(1).toString(), st.value(0).toString()), DbErrorKind::Refused);
    return pasta;
}

}  // namespace

std::optional<int> empresaDestinoCopia() { return empresaDestino; }

bool CopiaRegistroEmpresa(QWidget* owner, const QString& camposChave, const QString& valoresChave,
                          bool perguntaNovamente, bool esquece, const QString& tabela, std::shared_ptr<Store> origem)
{
    if (!origem && DMFilial())
        origem = DMFilial()->storePtr();
    if (!origem)
        return false;  // no company open: nothing to copy from
    try {
        if (esquece)
            empresaDestino.reset();
        if (!empresaDestino || perguntaNovamente)
            empresaDestino = escolheEmpresa(owner);
        if (!empresaDestino) {
            messages().show({MsgIcon::Information, {}, u"Você deve selecionar ao menos um registro !"_s,
                             MsgButtons::OkCancel});
            return false;
        }
        const QString pasta = pastaDaEmpresa(*empresaDestino);
        if (pasta.isEmpty()) {
            mostraErro(u"Erro ao selecionar empresa de destino!!!"_s);
            return false;
        }
        const auto destino = Store::open(checkCompanyStore(pasta, CompanyStore::MustExist),
                                         {origem->table(tabela)});
        const ResultadoCopia r = copiaRegistro(origem, destino, tabela, camposChave, valoresChave, [] {
            return confirma(u"O registro ja existe na base de destino. Deseja atualizar?"_s);
        });
        return r != ResultadoCopia::Mantido;
    } catch (const DbError& e) {
        mostraErro(e.message());
        return false;
    }
}

}  // namespace pcp
