/*
 * Builds the main menu window from a table of entries, each giving a menu name, a caption, an
 * object name, a target screen and an action kind. Consecutive entries with the same menu name
 * share one menu. The action kind chooses the slot an item connects to, and most items open a
 * registered screen by name. The status bar shows company, branch, user and, for a store on a
 * server, the server; it is refreshed when the window becomes active and after each run reports
 * its result. A close request becomes the sair signal, and libera tears the window down.
 */
#include "uMenuPcp.h"

#include "TelaIndisponivel.h"

#include "ConsultasProduto.h"

#include "Messages.h"
#include "Parametros.h"
#include "Produto.h"
#include "ResultadoExecucao.h"
#include "TDMFilial.h"
#include "ScreenRegistry.h"
#include "Sessao.h"
#include "TFormSenha.h"

#include <algorithm>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// Abre opens the entry's screen by name; Nada connects nothing, so the item does nothing; the
// other kinds go to their own slots.
enum class Acao { Abre, Sair, Nada, ModoConsulta, ModoBaixa, AcessoBaixaMP, GravaCustoLista6, PorProduto };

struct Entrada {
    const char16_t* menu;
    const char16_t* entrada;
    // Becomes the QAction's object name.
    const char16_t* objeto;
    // Empty where the action opens no screen by name.
    const char16_t* tela;
    Acao acao;
};

// The menus in their order; each entry names the screen it opens.
const Entrada kEntradas[] = {
    {u"Cadastros", u"Clientes / Fornecedores", u"ClientesFornecedores1", u"TFoCadastroCliFor", Acao::Abre},
    {u"Cadastros", u"Embalagens", u"Embalagens1", u"TfoCadEmbalagem", Acao::Abre},
    {u"Cadastros", u"Fatores", u"Fatores1", u"TfoCadFatores", Acao::Abre},
    {u"Cadastros", u"Ficha Desenvolvimento", u"FichaDesenvolvimento1", u"TfoCadFichaDesenvolvimento", Acao::Abre},
    {u"Cadastros", u"Formulas", u"Formulas1", u"TfoCadFormula", Acao::Abre},
    {u"Cadastros", u"Moedas", u"Moedas1", u"TFoCadastroMoedas", Acao::Abre},
    {u"Cadastros", u"Produtos", u"Produtos1", u"TFoCadProduto", Acao::Abre},
    {u"Cadastros", u"Responsável", u"Responsavel1", u"TfoCadResptec", Acao::Abre},
    {u"Cadastros", u"Valores", u"Valores1", u"TFoCadastroValores", Acao::Abre},
    {u"Cadastros", u"Matizadores", u"Matizadores1", u"TFoCadMatizador", Acao::Abre},
    {u"Cadastros", u"Parametrização", u"Parametrizacao1", u"TfoParametrizacao", Acao::Abre},
    {u"Cadastros", u"Embalagens por Produto", u"EmbalagensporProduto1", u"TfoCadEmbalPorProd", Acao::Abre},
    {u"Cadastros", u"Previsão de Produção", u"PrevisaodeProducao1", u"TfoCadPrevProducao", Acao::Abre},
    {u"Cadastros", u"Resultados de Análise", u"ResultadosdeAnalise1", u"TfoResultadoAnalisePorFormula", Acao::Abre},
    {u"Cadastros", u"Tipos de Análise", u"TiposdeAnalise1", u"TfoCadAnalises", Acao::Abre},
    {u"Cadastros", u"Trilhos", u"Trilhos1", u"TfoCadTrilhos", Acao::Abre},
    {u"Cadastros", u"Calendário", u"Calendario1", u"TfoCadCalendario", Acao::Abre},
    {u"Cadastros", u"Sair", u"Sair1", u"", Acao::Sair},
    {u"Movimento", u"Ordem de Serviço", u"OrdemdeServico1", u"TfoMovOrdemServico", Acao::Abre},
    {u"Movimento", u"Programação Tempos", u"ProgramacaoTempos1", u"TfoMovProgTempos", Acao::Abre},
    {u"Movimento", u"Gera Talões", u"GeraTaloes1", u"", Acao::Nada},
    {u"Movimento", u"Baixa previsão de produção", u"Baixaprevisaodeproducao1", u"TfoBaixaProducao", Acao::Abre},
    {u"Movimento", u"Baixa produção", u"Baixaproducao1", u"TfoConsPedidoProducao", Acao::ModoBaixa},
    {u"Consulta", u"Custos", u"Custos1", u"TfoConsCusto", Acao::Abre},
    {u"Consulta", u"Formulas", u"Formulas2", u"TfoConsFormula", Acao::Abre},
    {u"Consulta", u"Produção", u"Producao1", u"TfoConsPedidoProducao", Acao::ModoConsulta},
    {u"Consulta", u"Linha do Tempo dos Trilhos", u"LinhadoTempodosTrilhos1", u"TfoLinhaTempoTrilhos", Acao::Abre},
    {u"Consulta", u"Necessidades de Matéria-Prima", u"NecessidadesdeMateriaPrima1", u"TfoNecessidadesMateriaPrima",
     Acao::Abre},
    {u"Consulta", u"Rastreabilidade de Lote", u"RastreabilidadedeLote1", u"TfoRastreabilidadeLote", Acao::Abre},
    // the product register's queries of one product, the product typed in them
    {u"Consulta", u"Ficha de Estoque", u"FichadeEstoque1", u"FichaEstoque", Acao::PorProduto},
    {u"Consulta", u"Saldos por Produto", u"SaldosporProduto1", u"TfoConsSaldosPorProduto", Acao::PorProduto},
    {u"Consulta", u"Movimentação de Produto", u"MovimentacaodeProduto1", u"TfoConsultaMovProduto",
     Acao::PorProduto},
    {u"Relatorios", u"Amostras para cias", u"Amostrasparacias1", u"TfoRelAmostraparacias", Acao::Abre},
    {u"Relatorios", u"Formulas", u"Formulas3", u"TfoRelFormula", Acao::Abre},
    {u"Relatorios", u"Rótulos de Amostra", u"RotulosdeAmostra1", u"TfoRelRotuloFormula", Acao::Abre},
    {u"Relatorios", u"Rótulos Avulsos", u"RotulosAvulsos1", u"TfoRelRotuloAvulso", Acao::Abre},
    {u"Relatorios", u"Previsão Produção", u"PrevisaoProducao1", u"TfoRelPrevProducao", Acao::Abre},
    {u"Utilitarios", u"Atualiza saldo previsão de produção", u"Atualizasaldoprevisaodeproducao1",
     u"TfoAtualizaSaldoPrevisoProducao", Acao::Abre},
    {u"Utilitarios", u"Baixa Estoque Materia Prima", u"BaixaEstoqueMateriaPrima1", u"TfoBaixaEstoqueMatPrima",
     Acao::AcessoBaixaMP},
    {u"Utilitarios", u"Corrige densidade das formulas", u"Corrigedensidadedasformulas1",
     u"TfoCorrigeDensidadeFormula", Acao::Abre},
    {u"Utilitarios", u"Grava Custo na Lista 6", u"GravaCustonaLista61", u"", Acao::GravaCustoLista6},
    {u"Utilitarios", u"Substitui Componentes Fórmulas", u"SubstituiComponentesFormulas1", u"TfoSubstComponentes",
     Acao::Abre},
    {u"Utilitarios", u"Atualiza saldo lotes MP", u"AtualizasaldolotesMP1", u"TfoAtualizaSaldoLoteMP", Acao::Abre},
    {u"Utilitarios", u"Atualiza Custo Medio", u"AtualizaCustoMedio1", u"TfoAtuCustoMedio", Acao::Abre},
    {u"Utilitarios", u"Importar dados antigos", u"Importardadosantigos1", u"TfoImportaParadox", Acao::Abre},
    {u"Utilitarios", u"Cópia de Segurança", u"CopiadeSeguranca1", u"TfoCopiaSeguranca", Acao::Abre},
    {u"Utilitarios", u"Verificar Dados", u"VerificarDados1", u"TfoVerificaDados", Acao::Abre},
};
}  // namespace

TMenuPcp::TMenuPcp(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(u"MenuPcp"_s);
    setWindowTitle(u"Planejamento e Controle da Produção"_s);
    // no close box: "Sair" closes the menu
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    // Consecutive entries with the same menu name share a menu, and a change of name starts a new
    // one, so the table must keep each menu's entries together.
    QMenu* menu = nullptr;
    QString current;
    for (const Entrada& e : kEntradas) {
        const QString name = QString::fromUtf16(e.menu);
        if (name != current) {
            menu = menuBar()->addMenu(name);
            menu->setObjectName(name);
            current = name;
        }
        QAction* action = menu->addAction(QString::fromUtf16(e.entrada));
        action->setObjectName(QString::fromUtf16(e.objeto));
        const QString tela = QString::fromUtf16(e.tela);
        const QString entrada = QString::fromUtf16(e.entrada);
        switch (e.acao) {
        // [=, this] copies tela and entrada into each slot, so they outlive the loop.
        case Acao::Abre: connect(action, &QAction::triggered, this, [=, this] { abre(tela, entrada); }); break;
        case Acao::Sair: connect(action, &QAction::triggered, this, &TMenuPcp::sair); break;
        case Acao::Nada: break;
        case Acao::ModoConsulta:
            // Both production entries open TfoConsPedidoProducao: ModoConsulta passes 0 and
            // ModoBaixa passes 1.
            connect(action, &QAction::triggered, this, [=, this] { abreConsPedidoProducao(0, entrada); });
            break;
        case Acao::ModoBaixa:
            connect(action, &QAction::triggered, this, [=, this] { abreConsPedidoProducao(1, entrada); });
            break;
        case Acao::AcessoBaixaMP:
            connect(action, &QAction::triggered, this, [=, this] { baixaEstoqueMateriaPrima(entrada); });
            break;
        case Acao::GravaCustoLista6:
            connect(action, &QAction::triggered, this, &TMenuPcp::gravaCustoLista6);
            break;
        case Acao::PorProduto:
            // tela only selects which product query opens.
            connect(action, &QAction::triggered, this, [=, this] { consultaDeProduto(tela); });
            break;
        }
    }
    // Labels are parented to the window and added left to right; only lbResultado gets stretch, so
    // it takes the rest of the line.
    auto label = [this](const char16_t* name, int stretch) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromUtf16(name));
        l->setContentsMargins(0, 0, 12, 0);
        statusBar()->addWidget(l, stretch);
        return l;
    };
    lbEmpresa = label(u"lbEmpresa", 0);
    lbFilial = label(u"lbFilial", 0);
    lbUsuario = label(u"lbUsuario", 0);
    lbServidor = label(u"lbServidor", 0);
    lbResultado = label(u"lbResultado", 1);
    statusBar()->setSizeGripEnabled(false);
    // the result stays until the next run says what it did
    resultado_ = std::make_unique<ResultadoExecucaoScope>([this](const QString& texto) {
        lbResultado->setText(texto);
        atualizaStatus();
    });
    atualizaStatus();
    // Sized after atualizaStatus so the label widths match their texts.
    posiciona();
}

TMenuPcp::~TMenuPcp() = default;

void TMenuPcp::posiciona()
{
    // Always placed at the top-left corner of the screen.
    move(0, 0);
    // wide enough for the status line (a company on a server names it too)
    int largura = 24;
    for (const QLabel* l : {lbEmpresa, lbFilial, lbUsuario, lbServidor})
        if (!l->isHidden())
            largura += l->sizeHint().width() + 8;
    resize(std::max(800, largura), menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void TMenuPcp::atualizaStatus()
{
    const Sessao& s = sessao();
    // All four labels are refreshed from the session on each call.
    lbEmpresa->setText(u"Empresa: "_s + s.NomeEmpresa);
    lbFilial->setText(u"Filial: %1 - %2"_s.arg(s.FilialAtual).arg(s.NomeFilial));
    lbUsuario->setText(u"Usuário: "_s + s.UsuarioAtual);
    lbServidor->setText(textoServidor());
    // Hidden when empty, which also keeps it out of posiciona's width.
    lbServidor->setVisible(!lbServidor->text().isEmpty());
}

QString TMenuPcp::textoServidor()
{
    // Empty with no branch data module or with a local store; a missing configuration also gives
    // an empty text.
    if (!DMFilial() || !DMFilial()->store().onServer())
        return {};
    try {
        if (const auto conf = leServidorConf(DMFilial()->store().folder()))
            return u"Servidor: "_s + descricaoServidor(*conf);
    } catch (const DbError&) {
        // the file was changed or removed since the company was opened
    }
    return {};
}

void TMenuPcp::libera()
{
    // Drops the result scope before deletion so later results no longer reach lbResultado; the
    // window itself is deleted from the event loop.
    hide();
    resultado_.reset();
    deleteLater();
}

void TMenuPcp::changeEvent(QEvent* event)
{
    // an access check may have asked for the user meanwhile
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        atualizaStatus();
    QMainWindow::changeEvent(event);
}

void TMenuPcp::preparaParametros()
{
    // Clears the parameters' cache, then reads NomeQuimicoResponsavel for the current branch.
    LimpaCacheParametros();
    LeParametroTexto(QString::number(sessao().FilialAtual), u"NomeQuimicoResponsavel"_s);
}

void TMenuPcp::abre(const QString& screen, const QString& entry)
{
    // An unregistered screen warns that the entry is unavailable instead of opening.
    if (!ScreenRegistry::instance().contains(screen))
        avisaTelaIndisponivel(entry);
    else
        ScreenRegistry::instance().open(screen);
}

void TMenuPcp::abreConsPedidoProducao(int modo, const QString& entry)
{
    // the mode is a property of the one screen instance, set before it is shown
    const QString screen = u"TfoConsPedidoProducao"_s;
    QWidget* w = ScreenRegistry::instance().create(screen);
    // A null widget from create is handled as an unregistered screen.
    if (!w) {
        avisaTelaIndisponivel(entry);
        return;
    }
    // Each opening sets the mode again, so switching between the two entries reuses the instance
    // with the right mode.
    w->setProperty("Modo", modo);
    ScreenRegistry::instance().open(screen);
}

void TMenuPcp::baixaEstoqueMateriaPrima(const QString& entry)
{
    // Opens only when VerificaAcesso(101) passes.
    if (VerificaAcesso(101))
        abre(u"TfoBaixaEstoqueMatPrima"_s, entry);
}

void TMenuPcp::consultaDeProduto(const QString& screen)
{
    // Each query opens with product 0 and the menu as parent; any screen name other than the first
    // two opens the movement query.
    if (screen == u"FichaEstoque"_s)
        abreFichaEstoqueProduto(0, this);
    else if (screen == u"TfoConsSaldosPorProduto"_s)
        abreSaldosProduto(0, this);
    else
        abreMovimentacaoProduto(0, this);
}

void TMenuPcp::gravaCustoLista6()
{
    // A refused confirmation does nothing; a DbError shows its message and skips the completion
    // notice.
    if (!confirma(u"Confirma atualização ?"_s))
        return;
    try {
        gravaCustoNaLista6(DMFilial()->store().db());
    } catch (const DbError& e) {
        mostraErro(e.message());
        return;
    }
    mostraMensagem(u"Processo de atualização finalizado"_s);
}

void TMenuPcp::closeEvent(QCloseEvent* event)
{
    // The close is always ignored; emitting sair leaves the decision to its receivers.
    event->ignore();
    emit sair();
}

}  // namespace pcp
