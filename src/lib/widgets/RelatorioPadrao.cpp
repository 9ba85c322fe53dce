/*
 * Prints a grid's rows as a text report. RelatorioPadrao first drops a saved report layout that no
 * longer fits the grid and writes a fresh one from the grid if none is kept. It then opens
 * TfoLayoutRelatorio over the grid's own model so the user can arrange the columns. It reads the
 * visible columns back from that dialog with colunasVisiveis, asks for the print type, and hands
 * the rows to geraRelatorioPadrao under a progress dialog. A grid can carry a title suffix through
 * a hidden child object that registroDoRelatorio sets and tituloDoRelatorio reads.
 */
#include "RelatorioPadrao.h"

#include "ButtonRow.h"
#include "ImpressaoRelatorio.h"
#include "LayoutGrade.h"
#include "ListagemTexto.h"
#include "Messages.h"
#include "ScreenActions.h"
#include "WindowPlacement.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// Walks the header by visual position and maps each position to its logical column, so columns
// come in the order the user sees them, after any drag, with hidden ones skipped. If logical
// column 2 was dragged to the front, it comes first, with model column 2 and its current width.
QList<ColunaRelatorio> colunasVisiveis(const QTableView& grade)
{
    QList<ColunaRelatorio> colunas;
    const QHeaderView* h = grade.horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c))
            colunas << ColunaRelatorio{c, grade.model()->headerData(c, Qt::Horizontal).toString(), h->sectionSize(c)};
    }
    return colunas;
}

namespace {

// Holds the title function as a child of the grid, so it is destroyed with the grid and can be
// found again under its object name.
class RegistroDaGrade : public QObject {
public:
    RegistroDaGrade(QTableView& grade, std::function<QString()> f) : QObject(&grade), registro(std::move(f))
    {
        // The name under which registroDoRelatorio and tituloDoRelatorio look for it among the
        // grid's direct children.
        setObjectName(u"pcpRegistroDoRelatorio"_s);
    }
    std::function<QString()> registro;
};

}  // namespace

void registroDoRelatorio(QTableView& grade, std::function<QString()> registro)
{
    // Deletes any earlier holder first, so a grid carries at most one function; with none,
    // findChild gives null and deleting null does nothing.
    delete grade.findChild<RegistroDaGrade*>(u"pcpRegistroDoRelatorio"_s, Qt::FindDirectChildrenOnly);
    new RegistroDaGrade(grade, std::move(registro));
}

QString tituloDoRelatorio(const QString& titulo, const QTableView& grade)
{
    const auto* r = grade.findChild<RegistroDaGrade*>(u"pcpRegistroDoRelatorio"_s, Qt::FindDirectChildrenOnly);
    // Calls the function only when a holder exists and the function is not empty, and calls it on
    // every request. Text that is only blanks counts as empty: "Fórmulas" with " F12 " gives
    // "Fórmulas - F12", while "  " leaves "Fórmulas".
    const QString registro = r && r->registro ? r->registro().trimmed() : QString();
    return registro.isEmpty() ? titulo : titulo + u" - "_s + registro;
}

void geraRelatorioPadrao(RelatorioTexto& r, const QString& titulo, const QAbstractItemModel& modelo,
                         const QList<ColunaRelatorio>& colunas, const std::function<void(int)>& andamento)
{
    // a column starts where the one before it ends: its width at 6 pixels a
    // character, the last of them kept blank (the last column runs to the
    // page's edge)
    QList<int> posicoes;
    // Widths of 60, 90 and 120 pixels give positions 1, 11 and 26 and cut widths 9, 14 and -1.
    // QString::left with -1 keeps the whole text. A column narrower than 6 pixels gets width 0, so
    // its texts are cut to nothing and never written.
    QList<int> larguras;
    TextosLinha titulos;
    int posicao = 1;
    for (const ColunaRelatorio& col : colunas) {
        // Finds the last column by comparing addresses, so two equal columns are never mistaken
        // for each other; an empty list skips the loop.
        const int largura = &col == &colunas.back() ? -1 : std::max(col.largura / 6 - 1, 0);
        posicoes << posicao;
        larguras << largura;
        titulos.append({posicao, col.titulo.toUpper().left(largura)});
        posicao += col.largura / 6;
    }
    ListagemTexto listagem(r, titulo);
    listagem.setTitulos({titulos, {}});
    // The row count is read once, before any row is written.
    const int linhas = modelo.rowCount();
    for (int linha = 0; linha < linhas; ++linha) {
        // Reports rows done counting from 1, so the last call equals the row count.
        if (andamento)
            andamento(linha + 1);
        listagem.proxima();
        for (int i = 0; i < colunas.size(); ++i) {
            // an empty text would take a cell of no width and pull the rest of the line left
            const QString texto = modelo.index(linha, colunas[i].coluna).data().toString().left(larguras[i]);
            if (!texto.isEmpty())
                listagem.escreve(posicoes[i], texto);
        }
    }
}

namespace {

QPushButton* botaoNegrito(const QString& nome, const QString& texto, const QString& dica)
{
    QPushButton* b = makeButton(nome, texto);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setToolTip(dica);
    return b;
}

// A report layout saved before the grid changed its columns is dropped, as a
// grid's own is, so the report starts again from the grid as it shows.
void descartaLayoutQueNaoServe(const QString& arquivo, const QTableView& grade)
{
    // A missing file is left alone; an existing one is deleted when layoutServe rejects what
    // leLayout reads from it.
    if (QFile::exists(arquivo) && !layoutServe(grade, leLayout(arquivo)))
        QFile::remove(arquivo);
}

// The arrow over the grid that shows or hides its columns.
QToolButton* escolhaDeColunas(QTableView& grade)
{
    // The menu is rebuilt each time it is about to open, clearing the old actions first. It
    // therefore lists the model's current columns with their current shown or hidden state. Each
    // action shows or hides its column by logical index.
    auto* seta = new QToolButton;
    seta->setObjectName(u"btColunas"_s);
    seta->setArrowType(Qt::DownArrow);
    seta->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(seta);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &grade] {
        menu->clear();
        QHeaderView* h = grade.horizontalHeader();
        for (int c = 0; c < grade.model()->columnCount(); ++c) {
            QAction* a = menu->addAction(grade.model()->headerData(c, Qt::Horizontal).toString());
            a->setCheckable(true);
            a->setChecked(!h->isSectionHidden(c));
            QObject::connect(a, &QAction::toggled, h, [h, c](bool on) { h->setSectionHidden(c, !on); });
        }
    });
    seta->setMenu(menu);
    return seta;
}

}  // namespace

// The dialog's grid shares the source grid's model, so it shows the same rows without copying
// them. Column moves and resizes in it change only its own header.
TfoLayoutRelatorio::TfoLayoutRelatorio(QTableView& origem, const QString& arquivo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint), arquivo_(arquivo)
{
    setObjectName(u"foLayoutRelatorio"_s);
    setWindowTitle(u"Aguarde o procedimento..."_s);
    resize(850, 235);
    auto* rotulo = new QLabel(
        u"Escolha as colunas presentes no relatório, e configure o posicionamento e tamanho através do grid :"_s);
    grade_ = new QTableView;
    grade_->setObjectName(u"grdLayout"_s);
    grade_->setModel(origem.model());
    grade_->horizontalHeader()->setSectionsMovable(true);
    grade_->setToolTip(u"Clique na seta (parte superior) para adicionar ou remover colunas; Altere a ordem das colunas; "
                       u"Aumente ou diminua o tamanho das colunas;"_s);
    grade_->setProperty("pcpLayoutAcompanhado", true);  // its layout is the report's, not a grid's
    // the screen's grid as it shows, then the report's own layout over it
    aplicaLayout(*grade_, layoutDaGrade(origem));
    // Applied after the grid's layout, so wherever the report file covers a setting it wins.
    aplicaLayout(*grade_, leLayout(arquivo_));
    QPushButton* confirmar = botaoNegrito(u"btConfirmar"_s, u"Confirmar"_s,
                                          u"Clique para salvar o layout do relatório e em seguida imprimir..."_s);
    QPushButton* cancelar = botaoNegrito(
        u"btCancelar"_s, u"Cancelar"_s, u"Clique para sair sem salvar o layout do relatório e em seguida imprimir..."_s);
    QPushButton* restaurar = botaoNegrito(
        u"btRestaurar"_s, u"Restaurar"_s,
        u"Clique para sair sem salvar e restaurar o layout original do relatório e em seguida imprimir..."_s);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo, 1);
    topo->addWidget(escolhaDeColunas(*grade_));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    botoes->addWidget(restaurar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(grade_, 1);
    layout->addLayout(botoes);
    connect(confirmar, &QPushButton::clicked, this, &TfoLayoutRelatorio::btConfirmarClick);
    connect(cancelar, &QPushButton::clicked, this, &TfoLayoutRelatorio::btCancelarClick);
    connect(restaurar, &QPushButton::clicked, this, &TfoLayoutRelatorio::btRestaurarClick);
    centreOnScreen(*this);
}

// Writes the dialog grid's current arrangement, so the next report starts from it.
void TfoLayoutRelatorio::btConfirmarClick()
{
    gravaLayout(arquivo_, layoutDaGrade(*grade_));
    accept();
}

// Leaves the file untouched. The report still prints with the columns as the dialog shows them,
// since RelatorioPadrao reads them after any button.
void TfoLayoutRelatorio::btCancelarClick() { accept(); }

void TfoLayoutRelatorio::btRestaurarClick()
{
    // Deleting the file makes the next run rebuild it from the grid; this run still prints what
    // the dialog shows.
    QFile::remove(arquivo_);
    accept();
}

void RelatorioPadrao(const QString& tituloBase, QTableView& grade, const QString& nome)
{
    // The title, with any record suffix, is worked out before the model check.
    const QString titulo = tituloDoRelatorio(tituloBase, grade);
    if (!grade.model())
        return;
    try {
        const QString arquivo = arquivoLayoutRelatorio(nome);
        descartaLayoutQueNaoServe(arquivo, grade);
        // After the check above, a missing file is written from the grid as it shows, so the
        // dialog always opens from a file.
        if (!QFile::exists(arquivo))
            gravaLayout(arquivo, layoutDaGrade(grade));
        TfoLayoutRelatorio janela(grade, arquivo, grade.window());
        janela.exec();  // closing it goes on as "Cancelar" does
        // Read after exec while the dialog still exists, whichever way it was closed.
        const QList<ColunaRelatorio> colunas = colunasVisiveis(*janela.grade());

        // A reference to the shared print settings, so compressed text in text mode stays set
        // after this report too.
        ConfigImpressao& config = configImpressao();
        config.larguraCaracter = 15;
        config.modo = u'T';
        ImpressaoRelatorio impressao(grade.window(), titulo, config);
        // Declining the print type ends the run with no output.
        if (!impressao.escolhe())
            return;
        const int total = grade.model()->rowCount();
        QDialog andamento(grade.window());
        andamento.setObjectName(u"foAndamentoRelatorio"_s);
        andamento.setWindowTitle(u"Aguarde o procedimento..."_s);
        andamento.resize(428, 98);
        auto* lb = new QLabel(u"Gerando "_s + titulo + u"..."_s);
        auto* barra = new QProgressBar;
        barra->setObjectName(u"pbAndamento"_s);
        // At least 1, so an empty grid still gives the bar a valid range.
        barra->setMaximum(std::max(total, 1));
        auto* l = new QVBoxLayout(&andamento);
        l->addWidget(lb);
        l->addWidget(barra);
        andamento.show();
        // Painting of the grid is suspended while its model is read. Repinta turns it back on when
        // the try block is left, whether normally or by a throw.
        grade.setUpdatesEnabled(false);
        struct Repinta {
            QTableView& g;
            ~Repinta() { g.setUpdatesEnabled(true); }
        } repinta{grade};
        RelatorioTexto& r =
            impressao.AbreImpressao(config.grafico() && config.paisagem() ? 160 : 100);
        geraRelatorioPadrao(r, titulo, *grade.model(), colunas, [barra](int feitas) {
            // Moves the bar every 200 rows and on the last one: 450 rows set it at 200, 400 and
            // 450.
            if (feitas % 200 == 0 || feitas == barra->maximum())
                barra->setValue(feitas);
        });
        impressao.FechaImpressao();
    } catch (const std::exception& e) {
        grade.setUpdatesEnabled(true);
        mostraErro(u"Erro ao gerar relatório padronizado :\n\n"_s + errorText(e));
    }
}

}  // namespace pcp
