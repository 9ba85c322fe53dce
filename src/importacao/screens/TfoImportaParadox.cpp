/*
 * A screen that checks the old and the new folders, keeps the chosen options, then runs the import
 * into the new company folder. Each line the import reports goes into the summary box and moves
 * the progress bar one table on. check() is the only place that fills opcoes_, and run()
 * dereferences it, so run() needs a check that passed first.
 */
#include "TfoImportaParadox.h"

#include "ImportacaoInstalacao.h"
#include "Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoImportaParadox::TfoImportaParadox(std::shared_ptr<Store> store, QWidget* parent)
    : ProcessScreen(u"foImportaParadox"_s, u"Importar dados antigos"_s, u"btOK"_s, u"btFechar"_s, parent),
      edOrigem(addParameter(u"Pasta antiga (tabelas .DB)"_s, u"edOrigem"_s)),
      edDestino(addParameter(u"Pasta da nova empresa"_s, u"edDestino"_s)),
      cbCodificacao(new QComboBox),
      ckEstrito(new QCheckBox(u"Recusar a tabela inteira quando um registro for recusado"_s)),
      btOK(okButton()),
      btFechar(closeButton()),
      pbAndamento(addProgressBar(u"pbAndamento"_s)),
      mmResumo(new QPlainTextEdit),
      store_(std::move(store))
{
    cbCodificacao->setObjectName(u"cbCodificacao"_s);
    // The item's index is what check() reads: 0 leaves the code page unset, 1 chooses cp850 and 2
    // chooses cp1252.
    cbCodificacao->addItems({u"A do arquivo"_s, u"cp850 (DOS)"_s, u"cp1252 (Windows)"_s});
    addParameter(u"Codificação dos textos"_s, cbCodificacao);
    ckEstrito->setObjectName(u"ckEstrito"_s);
    // No label is passed, since the checkbox carries its own text.
    addParameter(QString(), ckEstrito);
    mmResumo->setObjectName(u"mmResumo"_s);
    mmResumo->setReadOnly(true);
    mmResumo->setPlaceholderText(u"O resumo da importação e o lugar do relatório aparecem aqui."_s);
    addInfo(mmResumo);
}

TfoImportaParadox::~TfoImportaParadox() = default;

bool TfoImportaParadox::check()
{
    const QString origem = edOrigem->text().trimmed();
    const QString destino = edDestino->text().trimmed();
    if (origem.isEmpty() || !QFileInfo(origem).isDir()) {
        mostraErro(u"Pasta antiga não encontrada"_s);
        return refuseAt(edOrigem);
    }
    if (destino.isEmpty()) {
        mostraErro(u"Informe a pasta da nova empresa"_s);
        return refuseAt(edDestino);
    }
    // Comparing absolute paths means the folder of the company now open is refused whether it is
    // typed relatively or absolutely; any other folder that already holds a company with data is
    // refused too.
    if (QDir(destino).absolutePath() == QDir(store_->folder()).absolutePath() || empresaComDados(destino)) {
        mostraErro(u"A pasta %1 já tem uma empresa com dados: a importação só grava em uma empresa nova ou "
                   u"vazia"_s.arg(destino));
        return refuseAt(edDestino);
    }
    opcoes_ = std::make_unique<OpcoesImportacao>();
    opcoes_->origem = origem;
    // At index 0 the options keep no code page, so each table is read with its file's own.
    if (cbCodificacao->currentIndex() > 0)
        opcoes_->codigo = cbCodificacao->currentIndex() == 1 ? CodigoPagina::Cp850 : CodigoPagina::Cp1252;
    opcoes_->estrito = ckEstrito->isChecked();
    return true;
}

std::optional<QString> TfoImportaParadox::run()
{
    const QString destino = edDestino->text().trimmed();
    const QString relatorio = QDir(destino).filePath(QString::fromUtf16(kRelatorioImportacao));
    // The bar's maximum is the number of Paradox files found in the source folder.
    const int total = int(arquivosParadox(opcoes_->origem).size());
    int feitas = 0;
    mmResumo->clear();
    // The lambda captures feitas and total by reference and runs once for each line the import
    // reports, while this call is still under way.
    const ResumoImportacao r = importaParaEmpresa(destino, *opcoes_, relatorio, [&](const QString& linha) {
        mmResumo->appendPlainText(linha);
        progress(++feitas, total);  // each table's transaction is over
    });
    // Using at least 1 on both sides lets the bar reach its end even when the folder had no
    // tables, instead of showing 0 of 0.
    progress(std::max(total, 1), std::max(total, 1));  // the files of no declared table are done too
    mmResumo->appendPlainText(r.texto() + u"\nRelatório: "_s + relatorio);
    // The short result line carries the same counts as the summary: tables, records written,
    // refused and failed.
    return u"%1 tabelas, %2 registros gravados, %3 recusados, %4 com falha"_s.arg(r.tabelas.size())
        .arg(r.gravadas())
        .arg(r.recusadas())
        .arg(r.falhas());
}

}  // namespace pcp
