/*
 * Lets the user choose the printer, character width, graphic or text mode, lines per page and
 * orientation for the next report. The choices are written into the caller's ConfigImpressao only
 * when OK passes validation. impressorasOferecidas supplies names and ports, which fill a visible
 * name combo and a hidden port combo kept at the same index, with VISUALIZAR appended last. Mode
 * changes go through modoGrafico and modoTexto, which switch the orientation box, the printer
 * combo and the lines field together. The label shows the terminal-server state, and clicking it
 * turns that state off for the session.
 */
#include "TfoTipoImpr.h"

#include "ButtonRow.h"
#include "ImpressoraGrafica.h"
#include "Messages.h"
#include "Sessao.h"
#include "TableRoutines.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTextStream>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// The preview entry, appended last to the printer list with a blank port; choosing it sets the 'V'
// destination.
const QString kVisualizar = u"VISUALIZAR"_s;

QRadioButton* radio(const QString& name, const QString& caption)
{
    auto* r = new QRadioButton(caption);
    r->setObjectName(name);
    return r;
}
}  // namespace

ListaImpressoras impressorasOferecidas(const QString& pastaPrograma)
{
    ListaImpressoras lista;
    QFile arquivo(QDir(pastaPrograma).filePath(u"Printers.txt"_s));
    // When the file opens, its lines make up the whole list and the system's printers are not
    // consulted; blank lines are skipped.
    if (arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&arquivo);
        while (!in.atEnd()) {
            const QString linha = in.readLine().trimmed();
            if (linha.isEmpty())
                continue;
            lista.nomes << linha;
            lista.portas << linha;
        }
        return lista;
    }
    for (const QString& nome : QPrinterInfo::availablePrinterNames()) {
        // The port is the part after " on ", at most 50 characters, with colons removed: "Laser on
        // LPT1:" gives "LPT1"; a name without " on " is its own port.
        const qsizetype on = nome.indexOf(u" on "_s);
        QString porta = on < 0 ? nome : nome.mid(on + 4, 50);
        porta.remove(u':');
        lista.nomes << nome;
        lista.portas << porta;
    }
    return lista;
}

TfoTipoImpr::TfoTipoImpr(ConfigImpressao& config, int marca, QWidget* parent)
    : QDialog(parent), config_(config)
{
    setObjectName(u"foTipoImpr"_s);
    setWindowTitle(u"Tipo de Impressão"_s);
    LblMostraTs = new QLabel;
    LblMostraTs->setObjectName(u"LblMostraTs"_s);
    LblMostraTs->installEventFilter(this);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setMinimumWidth(300);
    ComboBox1->installEventFilter(this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    ComboBox2->hide();

    auto* gbCaracter = new QGroupBox;
    auto* lc = new QHBoxLayout(gbCaracter);
    lc->addWidget(RbCompactada = radio(u"RbCompactada"_s, u"Compactada"_s));
    lc->addWidget(RbNormal = radio(u"RbNormal"_s, u"Normal"_s));
    auto* gbModo = new QGroupBox;
    auto* lm = new QHBoxLayout(gbModo);
    lm->addWidget(RbGrafico = radio(u"RbGrafico"_s, u"Grafico"_s));
    lm->addWidget(RbTexto = radio(u"RbTexto"_s, u"Texto"_s));
    lm->addWidget(new QLabel(u"Linhas por pagina"_s));
    EdLinhas = new QLineEdit;
    EdLinhas->setObjectName(u"EdLinhas"_s);
    EdLinhas->setMaxLength(3);
    EdLinhas->setFixedWidth(48);
    lm->addWidget(EdLinhas);
    GbOrientacao = new QGroupBox;
    GbOrientacao->setObjectName(u"GbOrientacao"_s);
    auto* lo = new QHBoxLayout(GbOrientacao);
    lo->addWidget(RbRetrato = radio(u"RbRetrato"_s, u"Retrato"_s));
    lo->addWidget(RbPaisagem = radio(u"RbPaisagem"_s, u"Paisagem"_s));
    BtOK = makeButton(u"BtOK"_s, u"OK"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblMostraTs);
    layout->addWidget(ComboBox1);
    layout->addWidget(gbCaracter);
    layout->addWidget(gbModo);
    layout->addWidget(GbOrientacao);
    layout->addWidget(BtOK, 0, Qt::AlignRight);

    // the label: local printing, or the terminal server's state
    const bool servidorTxt = QFile::exists(QDir(programFolder()).filePath(u"SERVIDOR.TXT"_s));
    QString rotulo = u"*** Impressão Local"_s;
    QString cor = u"blue"_s;
    if (sessao().TermServ) {
        rotulo = u"*** Impressão via TS Habilitada"_s;
        cor = u"red"_s;
    }
    // This check runs last, so SERVIDOR.TXT shows the disabled text even while the session's
    // TermServ is on.
    if (servidorTxt) {
        rotulo = u"*** Impressão via TS Desabilitada"_s;
        cor = u"red"_s;
    }
    LblMostraTs->setText(rotulo);
    LblMostraTs->setStyleSheet(u"color: %1; font-weight: bold"_s.arg(cor));

    carregaImpressoras();
    const int anterior = config_.impressora.isEmpty() ? -1 : ComboBox1->findText(config_.impressora);
    // Initial printer: none for marca 1; otherwise the previous choice if still listed; otherwise
    // VISUALIZAR (the last item) outside a terminal-server session; otherwise none.
    if (marca == 1)
        ComboBox1->setCurrentIndex(-1);
    else if (anterior >= 0)
        ComboBox1->setCurrentIndex(anterior);
    else if (!sessao().TermServ)
        ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    else
        ComboBox1->setCurrentIndex(-1);
    // The hidden port combo follows the same index so name and port stay paired.
    ComboBox2->setCurrentIndex(ComboBox1->currentIndex());

    (config_.compactada() ? RbCompactada : RbNormal)->setChecked(true);
    (config_.grafico() ? RbGrafico : RbTexto)->setChecked(true);
    (config_.paisagem() ? RbPaisagem : RbRetrato)->setChecked(true);
    // The radios are set before any signal is connected, so the initial state runs none of the
    // mode handlers; the widgets are matched to the mode here instead.
    GbOrientacao->setVisible(config_.grafico());
    ComboBox1->setEnabled(!config_.grafico());
    EdLinhas->setReadOnly(config_.grafico());
    // Zero-padded to three digits, with 66 when the saved value is not positive: 7 shows as "007".
    EdLinhas->setText(u"%1"_s.arg(config_.linhasPorPagina > 0 ? config_.linhasPorPagina : 66, 3, 10, QChar(u'0')));

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
        ComboBox2->setCurrentIndex(i);
        // Choosing VISUALIZAR forces text mode; checking RbTexto then runs modoTexto through its
        // toggled handler.
        if (ComboBox1->currentText() == kVisualizar && !RbTexto->isChecked())
            RbTexto->setChecked(true);
    });
    // Only a user click on Grafico calls modoGrafico with escolheImpressora; Texto uses toggled,
    // so programmatic checks also switch mode.
    connect(RbGrafico, &QRadioButton::clicked, this, [this] { modoGrafico(true); });
    connect(RbTexto, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            modoTexto();
    });
    // Orientation resets the page length: "066" for portrait, "058" for landscape.
    connect(RbRetrato, &QRadioButton::clicked, this, [this] { EdLinhas->setText(u"066"_s); });
    connect(RbPaisagem, &QRadioButton::clicked, this, [this] { EdLinhas->setText(u"058"_s); });
    connect(RbCompactada, &QRadioButton::clicked, this, [this] { linhasGraficas(); });
    connect(RbNormal, &QRadioButton::clicked, this, [this] { linhasGraficas(); });
    connect(BtOK, &QPushButton::clicked, this, &TfoTipoImpr::BtOKClick);
    // centred the first time; afterwards it opens where it was last closed
    adjustSize();
    centreOnScreen(*this);
}

void TfoTipoImpr::carregaImpressoras()
{
    const ListaImpressoras lista = impressorasOferecidas(programFolder());
    ComboBox1->addItems(lista.nomes);
    ComboBox2->addItems(lista.portas);
    ComboBox1->addItem(kVisualizar);
    ComboBox2->addItem({});
}

void TfoTipoImpr::linhasGraficas()
{
    // Width sets the length only in graphic mode: "099" compressed, "066" normal.
    if (RbGrafico->isChecked())
        EdLinhas->setText(RbCompactada->isChecked() ? u"099"_s : u"066"_s);
}

void TfoTipoImpr::modoGrafico(bool abreDialogo)
{
    GbOrientacao->setVisible(true);
    linhasGraficas();
    EdLinhas->setReadOnly(true);
    ComboBox1->setEnabled(false);
    // In graphic mode the printer combo is disabled and the printer goes through
    // escolheImpressora.
    if (abreDialogo)
        escolheImpressora(windowTitle());
}

void TfoTipoImpr::modoTexto()
{
    GbOrientacao->setVisible(false);
    ComboBox1->setEnabled(true);
    EdLinhas->setReadOnly(false);
    EdLinhas->setText(u"066"_s);
}

bool TfoTipoImpr::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the label turns the terminal-server flag off and hides the label; the press is
    // consumed.
    if (watched == LblMostraTs && event->type() == QEvent::MouseButtonPress) {
        sessao().TermServ = false;  // for the rest of the run
        LblMostraTs->hide();
        return true;
    }
    // In graphic mode, focusing the printer combo calls escolheImpressora; the event still goes on
    // to the base filter.
    if (watched == ComboBox1 && event->type() == QEvent::FocusIn && RbGrafico->isChecked())
        escolheImpressora(windowTitle());
    return QDialog::eventFilter(watched, event);
}

void TfoTipoImpr::BtOKClick()
{
    bool ok = false;
    const int linhas = EdLinhas->text().trimmed().toInt(&ok);
    // toInt fails on empty or non-numeric text; with ok false or a value outside 1 to 999 nothing
    // is saved.
    if (!ok || linhas < 1 || linhas > 999) {
        mostraErro(u"Linhas por pagina deve ser um número de 1 a 999."_s);
        EdLinhas->setFocus();
        return;
    }
    // The second check enforces the report's minimum page length, which can reject values the
    // first check allowed.
    if (linhas < kLinhasMinimasPorPagina) {
        mostraErro(u"Linhas por pagina: a página precisa de ao menos %1 linhas, para o cabeçalho e uma linha do "
                   u"relatório."_s.arg(kLinhasMinimasPorPagina));
        EdLinhas->setFocus();
        return;
    }
    // The config is written only after both checks pass, so an early return leaves it untouched.
    config_.larguraCaracter = RbNormal->isChecked() ? 18 : 15;
    config_.modo = RbGrafico->isChecked() ? u'G' : u'T';
    config_.orientacao = RbPaisagem->isChecked() ? u'P' : u'R';
    config_.linhasPorPagina = linhas;
    config_.impressora = ComboBox1->currentText();
    config_.porta = ComboBox2->currentText();
    // VISUALIZAR goes to 'V'; otherwise text mode in a terminal-server session goes to 'T', and
    // everything else to 'I'.
    if (config_.impressora == kVisualizar)
        config_.destino = u'V';
    else
        config_.destino = config_.modo == u'T' && sessao().TermServ ? u'T' : u'I';
    accept();
}

bool EscolheTipoImpressao(ConfigImpressao& config, QWidget* parent, int marca)
{
    // Modal; true only when BtOKClick accepted.
    TfoTipoImpr tela(config, marca, parent);
    return tela.exec() == QDialog::Accepted;
}

}  // namespace pcp
