/*
 * Keeps each grid's column layout in an ini file under the program folder. The column order,
 * widths and visibility are saved there, and a layout whose fields or column count no longer match
 * the grid is rejected. An application-wide filter restores and saves named windows' placements
 * and attaches an Acompanhamento to each eligible table view. The Acompanhamento takes a snapshot
 * of the designed layout and loads the saved one at the first Show. It marks the grid as changed
 * when the user moves or resizes a column, and saves the layout when the window is closed or
 * hidden. The grid's dynamic properties carry this state between the filter, the context menu
 * actions and the free functions.
 */
#include "LayoutGrade.h"

#include "CursorTableModel.h"
#include "RelatorioPadrao.h"
#include "TableRoutines.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QAction>
#include <QPointer>
#include <QSettings>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// These dynamic property names mark a grid already tracked, a grid changed since it was loaded, a
// grid whose layout must not be saved at the next close, and a window whose placement was restored
// and must be saved when it is hidden.
const char* const kAcompanhada = "pcpLayoutAcompanhado";
const char* const kAlterada = "pcpLayoutAlterado";
const char* const kDescartado = "pcpLayoutDescartado";
const char* const kPosicao = "pcpPosicaoRestaurada";

QString campoDaColuna(const QTableView& grade, int coluna)
{
    // The model's field name is used when the model is a CursorTableModel that has this column;
    // otherwise the header title is used.
    if (const auto* m = qobject_cast<const CursorTableModel*>(grade.model()); m && coluna < m->columns().size())
        return m->columns()[coluna].field;
    return grade.model()->headerData(coluna, Qt::Horizontal).toString();
}

QString tituloDaJanela(const QTableView& grade)
{
    const QWidget* janela = grade.window();
    return janela ? janela->windowTitle().trimmed() : QString();
}

}  // namespace

QString nomeGrade(const QTableView& grade)
{
    const QString proprio = grade.objectName();
    const QString janela = grade.window() ? grade.window()->objectName() : QString();
    // For example, grid "grid" in window "foCadEmbalagem" gives "grid_foCadEmbalagem", while
    // "DbGrid_FoCadastroCliFor" in "foCadastroCliFor" already ends with the window's name,
    // case-insensitively, and is kept as it is.
    if (janela.isEmpty() || proprio.endsWith(janela, Qt::CaseInsensitive))
        return proprio;
    return proprio + u'_' + janela;
}

QString arquivoLayoutGrade(const QString& nome)
{
    return QDir(programFolder()).filePath(u"ini/"_s + nome + u".ini"_s);
}

QString arquivoLayoutRelatorio(const QString& nome)
{
    return QDir(programFolder()).filePath(u"RelCfg/"_s + nome + u".cfg"_s);
}

QList<ColunaLayout> layoutDaGrade(const QTableView& grade)
{
    QList<ColunaLayout> colunas;
    if (!grade.model())
        return colunas;
    const QHeaderView* h = grade.horizontalHeader();
    for (int i = 0; i < grade.model()->columnCount(); ++i)
        colunas << ColunaLayout{campoDaColuna(grade, i), grade.model()->headerData(i, Qt::Horizontal).toString(),
                                h->sectionSize(i), !h->isSectionHidden(i), h->visualIndex(i)};
    return colunas;
}

void gravaLayout(const QString& arquivo, const QList<ColunaLayout>& colunas)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    // The old file is removed first, because QSettings keeps groups it is not told about: after a
    // 9-column layout, saving 8 columns would otherwise leave a stale Coluna9 group behind.
    QFile::remove(arquivo);
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.setValue(u"Colunas/Quantidade"_s, colunas.size());
    for (int i = 0; i < colunas.size(); ++i) {
        ini.beginGroup(u"Coluna%1"_s.arg(i + 1));
        ini.setValue(u"Campo"_s, colunas[i].campo);
        ini.setValue(u"Titulo"_s, colunas[i].titulo);
        ini.setValue(u"Largura"_s, colunas[i].largura);
        ini.setValue(u"Visivel"_s, colunas[i].visivel);
        ini.setValue(u"Ordem"_s, colunas[i].ordem);
        ini.endGroup();
    }
    ini.sync();
}

QList<ColunaLayout> leLayout(const QString& arquivo)
{
    QList<ColunaLayout> colunas;
    if (!QFile::exists(arquivo))
        return colunas;
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return colunas;
    // A missing count defaults to -1, so the loop does not run and the result is empty; missing
    // Visivel and Ordem default to shown and to the column's own index.
    const int n = ini.value(u"Colunas/Quantidade"_s, -1).toInt();
    for (int i = 0; i < n; ++i) {
        ini.beginGroup(u"Coluna%1"_s.arg(i + 1));
        colunas << ColunaLayout{ini.value(u"Campo"_s).toString(), ini.value(u"Titulo"_s).toString(),
                                ini.value(u"Largura"_s).toInt(), ini.value(u"Visivel"_s, true).toBool(),
                                ini.value(u"Ordem"_s, i).toInt()};
        ini.endGroup();
    }
    return colunas;
}

namespace {

// The columns by their place on screen; empty when the layout does not fit the grid.
QList<int> colunasPorOrdem(const QTableView& grade, const QList<ColunaLayout>& colunas)
{
    // The result maps each screen place to a model column: three columns with ordem 2, 0, 1 give
    // [1, 2, 0]. A changed field, or an ordem that is out of range or repeated, empties the
    // result.
    if (!grade.model() || colunas.size() != grade.model()->columnCount())
        return {};
    QList<int> porOrdem(colunas.size(), -1);
    for (int i = 0; i < colunas.size(); ++i) {
        if (colunas[i].campo != campoDaColuna(grade, i))
            return {};
        const int ordem = colunas[i].ordem;
        if (ordem < 0 || ordem >= colunas.size() || porOrdem[ordem] >= 0)
            return {};
        porOrdem[ordem] = i;
    }
    return porOrdem;
}

}  // namespace

bool layoutServe(const QTableView& grade, const QList<ColunaLayout>& colunas)
{
    return !colunas.isEmpty() && !colunasPorOrdem(grade, colunas).isEmpty();
}

bool aplicaLayout(QTableView& grade, const QList<ColunaLayout>& colunas)
{
    const QList<int> porOrdem = colunasPorOrdem(grade, colunas);
    if (porOrdem.isEmpty())
        return false;
    QHeaderView* h = grade.horizontalHeader();
    for (int i = 0; i < colunas.size(); ++i) {
        // A width of 0 or less leaves the column's current width alone.
        if (colunas[i].largura > 0)
            h->resizeSection(i, colunas[i].largura);
        h->setSectionHidden(i, !colunas[i].visivel);
    }
    for (int ordem = 0; ordem < porOrdem.size(); ++ordem)
        h->moveSection(h->visualIndex(porOrdem[ordem]), ordem);
    return true;
}

void RestauraPosicaoForm(QWidget& form, const QString& nome)
{
    // The ini folder of the program folder is created before the placement is restored.
    QDir().mkpath(QDir(programFolder()).filePath(u"ini"_s));
    restorePlacement(form, nome);
}

void CarregaColunasGrade(QTableView& grade)
{
    const QString arquivo = arquivoLayoutGrade(nomeGrade(grade));
    if (!QFile::exists(arquivo))
        return;
    // a layout saved before the grid changed, or unreadable, is dropped
    if (!aplicaLayout(grade, leLayout(arquivo)))
        QFile::remove(arquivo);
}

void SalvaColunasGrade(bool alterou, QTableView& grade)
{
    // Nothing is written unless the grid has a model and the caller says it changed.
    if (alterou && grade.model())
        gravaLayout(arquivoLayoutGrade(nomeGrade(grade)), layoutDaGrade(grade));
}

void ApagaColunasGrade(QTableView& grade) { QFile::remove(arquivoLayoutGrade(nomeGrade(grade))); }

void descartaLayoutAoFechar(QTableView& grade)
{
    ApagaColunasGrade(grade);
    // The flag is read by the tracker when the window closes, and the tracker then clears it.
    grade.setProperty(kDescartado, true);
}

// Restores the designed layout at once: every column back in place, width
// and visibility as the screen set them when the grid was first shown.
void restauraPadrao(QTableView& grade)
{
    ApagaColunasGrade(grade);
    // The designed layout exists only after the grid's first Show; before that, only the file is
    // deleted.
    const QVariant padrao = grade.property("pcpLayoutPadrao");
    if (padrao.isValid()) {
        QList<ColunaLayout> colunas;
        for (const QVariant& v : padrao.toList()) {
            const QVariantList c = v.toList();
            colunas << ColunaLayout{c[0].toString(), c[1].toString(), c[2].toInt(), c[3].toBool(), c[4].toInt()};
        }
        aplicaLayout(grade, colunas);
    }
    // The moves and resizes made by aplicaLayout fire the header signals and mark the grid as
    // changed, so the flag is cleared here to keep the next close from saving the restored layout
    // again.
    grade.setProperty(kAlterada, false);
}

namespace {

void guardaPadrao(QTableView& grade)
{
    QVariantList lista;
    for (const ColunaLayout& c : layoutDaGrade(grade))
        lista << QVariant(QVariantList{c.campo, c.titulo, c.largura, c.visivel, c.ordem});
    grade.setProperty("pcpLayoutPadrao", lista);
}

class Acompanhamento : public QObject {
public:
    // The tracker is parented to the grid, so it is deleted with it.
    explicit Acompanhamento(QTableView& grade) : QObject(&grade), grade_(&grade)
    {
        grade.setProperty(kAcompanhada, true);
        grade.installEventFilter(this);
        if (QWidget* janela = grade.window(); janela && janela != &grade)
            janela->installEventFilter(this);
        QHeaderView* h = grade.horizontalHeader();
        // Header changes count only after the saved layout is loaded, so the load's own moves are
        // not taken for the user's.
        auto marca = [this] {
            if (carregada_)
                grade_->setProperty(kAlterada, true);
        };
        connect(h, &QHeaderView::sectionMoved, this, marca);
        connect(h, &QHeaderView::sectionResized, this, marca);
        // a grid whose screen draws its own context menu keeps it
        if (grade.contextMenuPolicy() == Qt::DefaultContextMenu)
            grade.setContextMenuPolicy(Qt::ActionsContextMenu);
        if (grade.contextMenuPolicy() == Qt::ActionsContextMenu) {
            auto* relatorio = new QAction(u"Relatório Padrão"_s, &grade);
            relatorio->setObjectName(u"acRelatorioPadrao"_s);
            auto* restaura = new QAction(u">> Colunas do Grid - Restaurar Padrão"_s, &grade);
            restaura->setObjectName(u"acRestauraColunas"_s);
            grade.addAction(relatorio);
            grade.addAction(restaura);
            connect(relatorio, &QAction::triggered, this, [this] {
                RelatorioPadrao(tituloDaJanela(*grade_), *grade_, nomeGrade(*grade_));
            });
            connect(restaura, &QAction::triggered, this, [this] { restauraPadrao(*grade_); });
        }
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // The designed layout is taken before the saved one is applied; in the other order, the
        // "default" would be the user's layout.
        if (alvo == grade_ && evento->type() == QEvent::Show && !carregada_ && grade_->model()) {
            guardaPadrao(*grade_);
            CarregaColunasGrade(*grade_);
            carregada_ = true;
        } else if (alvo != grade_ && (evento->type() == QEvent::Close || evento->type() == QEvent::Hide) && carregada_) {
            if (!grade_->property(kDescartado).toBool())
                SalvaColunasGrade(grade_->property(kAlterada).toBool(), *grade_);
            grade_->setProperty(kAlterada, false);
            grade_->setProperty(kDescartado, false);
        }
        return false;
    }

private:
    QPointer<QTableView> grade_;
    bool carregada_ = false;
};

class Instalador : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // The filter sees Show for every object of the application; a table view that is not
        // eligible falls through to the window test.
        if (evento->type() == QEvent::Show) {
            if (auto* grade = qobject_cast<QTableView*>(alvo); grade && deveAcompanhar(*grade))
                acompanhaGrade(*grade);
            else if (auto* janela = qobject_cast<QWidget*>(alvo); janela && temPosicao(*janela)) {
                janela->setProperty(kPosicao, true);
                RestauraPosicaoForm(*janela, janela->objectName());
            }
        } else if (evento->type() == QEvent::Hide && !evento->spontaneous()) {
            // hidden, not only closed: a dialog answered with its buttons is hidden without a close
            if (auto* janela = qobject_cast<QWidget*>(alvo); janela && janela->property(kPosicao).toBool())
                savePlacement(*janela, janela->objectName());
        }
        return false;
    }

private:
    // Screens and dialogs of the program (named), not menus, tips or message
    // boxes; a screen that keeps its own placement is left to it.
    static bool temPosicao(const QWidget& w)
    {
        // The kPosicao test restores a window's placement only at its first Show.
        return w.isWindow() && !w.property(kPosicao).toBool() && !w.objectName().isEmpty()
               && !w.objectName().startsWith(u"qt_"_s) && w.windowType() != Qt::Popup
               && w.windowType() != Qt::ToolTip && !w.property("pcpPosicaoPropria").toBool();
    }
    static bool deveAcompanhar(const QTableView& grade)
    {
        // Both names are needed because nomeGrade joins them into the file name.
        return !grade.property(kAcompanhada).toBool() && !grade.objectName().isEmpty()
               && !grade.objectName().startsWith(u"qt_"_s) && grade.window()
               && !grade.window()->objectName().isEmpty();
    }
};

}  // namespace

void acompanhaGrade(QTableView& grade)
{
    if (grade.property(kAcompanhada).toBool())
        return;
    auto* a = new Acompanhamento(grade);
    // A grid that is already visible has missed its first Show, so one is sent now to take the
    // snapshot and load the layout.
    if (grade.isVisible()) {
        // shown already: the first Show went by
        QEvent show(QEvent::Show);
        QCoreApplication::sendEvent(&grade, &show);
    }
    (void)a;
}

void instalaLayoutsDeGrade(QApplication& app)
{
    // The QPointer empties when the application object dies, so a later call installs the filter
    // again, but never twice at once.
    static QPointer<Instalador> instalado;  // once; dies with the application object
    if (!instalado) {
        instalado = new Instalador(&app);
        app.installEventFilter(instalado);
    }
}

}  // namespace pcp
