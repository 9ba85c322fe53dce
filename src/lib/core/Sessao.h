#pragma once
// The process-wide session: the chosen company and branch, the user and the
// installation variant code. Filled at start-up, read everywhere.
#include <QString>
#include <QStringList>

namespace pcp {

struct EmpresaLista {
    QString loja;  // store code as two digits
    QString diretorio;
    QString nome;
    int codigo = 0;  // Empresa.Codigo
    QString pasta;   // the company's folder on this machine (diretorio resolved)
};

struct Sessao {
    int FilialAtual = 0;
    QString NomeFilial;
    QString DiretorioEmpresa;
    int CodigoEmpresa = 0;    // Empresa.Codigo of the chosen company
    QString ArquivoEmpresas;  // the company list (Empresa.db of the install folder)
    QString RaizDados;        // the data root every company's Diretorio is read under
    int LojaEmpresa = 0;
    QString NomeEmpresa;
    bool EmpresaMatriz = false;
    bool ClienteUnico = false;
    bool ProdutoUnico = false;
    int QtdEmpresas = 0;
    QList<EmpresaLista> ListaEmpresas;  // at most 50 entries
    QString DiretorioCentral;
    QString UsuarioAtual;
    QString NivelUsuario;
    bool LoginExterno = false;
    QString BaseLogin;
    QString ModuloAtual;
    bool TermServ = false;
    int FatModNf = 0;
};

// The one session of the process; tests may reset it with `sessao() = {}`.
Sessao& sessao();

// A folder as the company list writes it ("\Dados\Matriz", "C:\Dados") on
// this machine: under `raiz`, "\" read as "/" and a drive letter dropped.
QString pastaNaRaiz(const QString& raiz, const QString& caminhoWindows);

// Whether `pasta` is the data root or lies under it, once "." and ".." are
// resolved: a company list entry must never lead outside the root.
bool dentroDaRaiz(const QString& raiz, const QString& pasta);
// The refusal of a company whose folder leaves the data root.
QString textoForaDaRaiz(const QString& empresa, const QString& diretorio);

}  // namespace pcp
