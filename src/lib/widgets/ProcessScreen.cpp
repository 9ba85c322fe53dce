/*
 * Base window for process screens and the Portuguese count texts they report. okClick drives a
 * run: it refuses while one is going on, asks check() and the optional confirmation, then runs
 * run() inside an ExecucaoLonga scope that keeps the parameters, OK and "Fechar" disabled while
 * "Interromper" is enabled. interruptClick only records the request in interrupcao_; the run
 * notices it between steps, which progress() and betweenSteps() make possible by processing
 * events. The run's result picks the status text, which also goes to mostraResultadoExecucao, and
 * afterRun learns whether the run completed. openTables and closeTables follow programmatic shows
 * and accepted closes.
 */
#include "ProcessScreen.h"

#include "ButtonRow.h"
#include "Messages.h"
#include "ResultadoExecucao.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
const QLocale& brasil()
{
    // Built once; Brazilian grouping gives "1.234" for 1234.
    static const QLocale b(QLocale::Portuguese, QLocale::Brazil);
    return b;
}
}  // namespace

QString textoContagem(qint64 quantidade, const QString& singular, const QString& plural)
{
    // Zero or a negative count gives an empty text instead of "0 documentos".
    return quantidade <= 0 ? QString() : textoQuantidade(quantidade, singular, plural);
}

QString textoQuantidade(qint64 quantidade, const QString& singular, const QString& plural)
{
    // The singular is used only for exactly 1; 0 takes the plural ("0 documentos").
    return brasil().toString(quantidade) + u' ' + (quantidade == 1 ? singular : plural);
}

QString textoParcial(qint64 feitos, qint64 total, const QString& singular, const QString& plural)
{
    // The noun agrees with the total only: 1 of 3 gives "1 de 3 notas".
    return brasil().toString(feitos) + u" de "_s + textoQuantidade(total, singular, plural);
}

QString ProcessScreen::nadaAProcessar() { return u"nada a processar"_s; }

ProcessScreen::ProcessScreen(const QString& name, const QString& caption, const QString& okName,
                             const QString& closeName, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(new QFormLayout), infos_(new QVBoxLayout), status_(new QLabel)
{
    setObjectName(name);
    setWindowTitle(caption);

    form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);  // each box as wide as its mask
    status_->setObjectName(u"lbResultado"_s);
    auto* buttons = new ButtonRow(ButtonRow::Side::Right);
    ok_ = buttons->add(okName, u"OK"_s);
    interrupt_ = buttons->add(u"btInterromper"_s, u"Interromper"_s);
    // Enabled only while a run goes on, in okClick.
    interrupt_->setEnabled(false);
    close_ = buttons->add(closeName, u"Fechar"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addLayout(infos_);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    EnterMovesFocus::install(this);
    connect(ok_, &QPushButton::clicked, this, &ProcessScreen::okClick);
    connect(interrupt_, &QPushButton::clicked, this, &ProcessScreen::interruptClick);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

ProcessScreen::~ProcessScreen() = default;

FieldEdit* ProcessScreen::addParameter(const QString& label, const QString& name, FieldType type,
                                       const QString& editMask)
{
    // The typed box is registered with actions_ under its name and label.
    auto* edit = new FieldEdit(FieldDef{name, type, 0, {}, false});
    if (!editMask.isEmpty())
        edit->setEditMask(editMask);
    addParameter(label, edit);
    actions_.nameField(name, label);
    return edit;
}

void ProcessScreen::addParameter(const QString& label, QWidget* widget)
{
    form_->addRow(label, widget);
    // The first parameter added takes the focus.
    if (parameters_.isEmpty())
        widget->setFocus(Qt::OtherFocusReason);
    parameters_ << widget;
}

void ProcessScreen::addInfo(QWidget* widget) { infos_->addWidget(widget); }

QProgressBar* ProcessScreen::addProgressBar(const QString& name)
{
    progress_ = new QProgressBar;
    progress_->setObjectName(name);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    // The bar goes just above the status line in the root box layout built by the constructor.
    static_cast<QBoxLayout*>(layout())->insertWidget(layout()->indexOf(status_), progress_);
    return progress_;
}

bool ProcessScreen::refuseAt(QWidget* field)
{
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    }
    return false;
}

void ProcessScreen::progress(int done, int total)
{
    if (progress_) {
        // A range of at least 1 keeps a total of 0 from turning the bar into a busy indicator.
        progress_->setRange(0, std::max(total, 1));
        progress_->setValue(done);
    }
    betweenSteps();
}

void ProcessScreen::betweenSteps() { QCoreApplication::processEvents(); }

std::optional<QString> ProcessScreen::interrompidoApos(const QString& feito)
{
    // Marks the run as stopped as asked, so okClick shows textoInterrompido instead of the plain
    // count.
    interrompido_ = true;
    return feito;
}

void ProcessScreen::interruptClick()
{
    // Only the request is recorded; the run stops at its next step boundary.
    interrupcao_.pede();
    interrupt_->setEnabled(false);
    status_->setText(u"Interrompendo..."_s);
}

void ProcessScreen::okClick()
{
    // Events processed during a run can deliver another OK click; it is ignored.
    if (running())
        return;
    bool checked = false;
    // An exception thrown by check() is shown by guarded and counts as a refusal.
    if (!actions_.guarded([&] { checked = check(); }) || !checked)
        return;
    if (!confirmation_.isEmpty() && !confirma(confirmation_))
        return;

    std::optional<QString> count;
    bool ended = false;  // by itself or as asked, with a count
    // Both flags are reset so a previous interruption does not stop or relabel this run.
    interrupcao_.limpa();
    interrompido_ = false;
    {
        QList<QWidget*> controls = parameters_;
        controls << ok_ << close_;
        // The scope disables the listed controls and the other windows until the block ends,
        // including when run() throws.
        ExecucaoLonga::Escopo escopo(execucao_, this, controls);
        interrupt_->setEnabled(true);
        status_->clear();
        if (progress_)
            progress(0, 1);
        // A run that threw, or returned no value after showing why, does not count as ended and
        // leaves an empty status line.
        ended = actions_.guarded([&] { count = run(); }) && count.has_value();
        interrupt_->setEnabled(false);
    }
    const QString text = !ended          ? QString()
                         : interrompido_ ? textoInterrompido(*count)
                         : count->isEmpty() ? nadaAProcessar()
                                            : *count;
    status_->setText(text);  // an abandoned run leaves no "Interrompendo..."
    if (ended) {
        // the menu's status bar keeps it long after the screen has closed:
        // it names the run
        mostraResultadoExecucao(windowTitle() + u": "_s + text);
    }
    const bool completed = ended && !interrompido_;
    actions_.guarded([&] { afterRun(completed); });
}

void ProcessScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows the program asks for open the tables, not those the window system sends when the
    // window is restored.
    if (!event->spontaneous())
        actions_.guarded([&] { openTables(); });
}

void ProcessScreen::closeEvent(QCloseEvent* event)
{
    // The run lets the window process its events between steps; the screen
    // stays until the run is over.
    if (execucao_.recusaFechar(event))
        return;
    // Reached only when the close was not refused, so the tables are never closed under a running
    // run.
    actions_.guarded([&] { closeTables(); });
    QWidget::closeEvent(event);
}

}  // namespace pcp
