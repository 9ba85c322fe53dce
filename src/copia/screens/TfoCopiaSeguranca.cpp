/*
 * Screen that backs up the company's store folder into a chosen folder and can remove older copies
 * there. check refuses a blank destination or a bad count before run starts. run calls
 * fazCopiaSeguranca with a progress callback that writes each phase to lbAndamento, advances
 * pbAndamento and calls betweenSteps to repaint. It then shows the file written, its table and row
 * counts, its size and any old copies removed.
 */
#include "TfoCopiaSeguranca.h"

#include "AndamentoNaTela.h"
#include "CopiaSeguranca.h"
#include "Formats.h"
#include "Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoCopiaSeguranca::TfoCopiaSeguranca(std::shared_ptr<Store> store, QWidget* parent)
    : ProcessScreen(u"foCopiaSeguranca"_s, u"Cópia de Segurança"_s, u"btOK"_s, u"btFechar"_s, parent),
      edDestino(addParameter(u"Pasta de destino"_s, u"edDestino"_s)),
      edManter(addParameter(u"Manter as últimas"_s, u"edManter"_s, FieldType::Integer)),
      lbAndamento(new QLabel),
      lbResultado(new QLabel),
      btOK(okButton()),
      btFechar(closeButton()),
      store_(std::move(store))
{
    // Starts with a pcp-copias folder in the user's home, and sizes the field to about 40 'M'
    // widths so a path fits.
    edDestino->showValue(QDir::home().filePath(u"pcp-copias"_s));
    edDestino->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 40);
    lbAndamento->setObjectName(u"lbAndamento"_s);
    lbResultado->setObjectName(u"lbResultado"_s);
    lbResultado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addInfo(new QLabel(u"As outras estações podem continuar trabalhando durante a cópia."_s));
    addInfo(lbAndamento);
    addInfo(lbResultado);
    pbAndamento = addProgressBar(u"pbAndamento"_s);
    resize(560, 260);
}

TfoCopiaSeguranca::~TfoCopiaSeguranca() = default;

bool TfoCopiaSeguranca::check()
{
    if (edDestino->fieldText().trimmed().isEmpty()) {
        mostraErro(u"Informe a pasta de destino"_s);
        return refuseAt(edDestino);
    }
    // A blank field passes. Any text whose toInt is below 1 is refused, including non-numbers,
    // which toInt turns into 0.
    if (const QString manter = edManter->fieldText().trimmed(); !manter.isEmpty() && manter.toInt() < 1) {
        mostraErro(u"Manter as últimas: informe 1 ou mais cópias, ou deixe em branco para manter todas"_s);
        return refuseAt(edManter);
    }
    return true;
}

std::optional<QString> TfoCopiaSeguranca::run()
{
    lbResultado->clear();
    // The bar runs from 0 to 100. Each progress line moves it one step but stops it at 99, and
    // only the last line fills it.
    pbAndamento->setRange(0, 100);
    pbAndamento->setValue(0);
    // A blank "Manter" reaches the copy as 0, which the check's message describes as keeping every
    // copy.
    const ResultadoCopiaSeguranca r =
        fazCopiaSeguranca(store_->folder(), edDestino->fieldText().trimmed(), edManter->fieldText().toInt(),
                          andamentoNaTela(lbAndamento, pbAndamento, [this] { betweenSteps(); }));
    // Uses Brazilian separators for the row count and gives the file size in traditional
    // 1024-based units with one decimal.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString resultado = u"Arquivo: %1\n%2 tabelas, %3 linhas, %4"_s.arg(r.arquivo)
                            .arg(r.manifesto.tabelas.size())
                            .arg(br.toString(r.manifesto.linhas()), br.formattedDataSize(r.bytesArquivo, 1, QLocale::DataSizeTraditionalFormat));
    if (!r.removidas.isEmpty())
        resultado += u"\nCópias antigas removidas: "_s + r.removidas.join(u", "_s);
    lbAndamento->setText(u"Cópia concluída e conferida."_s);
    lbResultado->setText(resultado);
    // Only the file name, without its folder, is returned as the run's result.
    return QFileInfo(r.arquivo).fileName();
}

}  // namespace pcp
