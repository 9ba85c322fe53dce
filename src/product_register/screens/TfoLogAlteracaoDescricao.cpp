/*
 * A modal dialog that lists a product's former descriptions. consultaLogDescricao builds the query
 * for the branch and code, and the model reads it against Sped_AlteraProduto into two columns. The
 * window centres itself on the primary screen the first time it is shown.
 * abreLogAlteracaoDescricao checks the permission, then creates the dialog and runs it;
 * WA_DeleteOnClose frees it when it closes.
 */
#include "TfoLogAlteracaoDescricao.h"

#include "L_AutSen.h"
#include "PesquisaProduto.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TfoLogAlteracaoDescricao::TfoLogAlteracaoDescricao(std::shared_ptr<Store> store, int filial, qint64 codigo,
                                                   const QString& nome, QWidget* parent)
    : QDialog(parent), modelo_(new CursorTableModel(this))
{
    setObjectName(u"foLogAlteracaoDescricao"_s);
    setWindowTitle(u"Produto : "_s + QString::number(codigo) + u" - "_s + nome);
    // The dialog frees itself on close, so abreLogAlteracaoDescricao keeps no pointer after exec
    // returns.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(545, 400);

    lbTitulo = new QLabel(u"Log de Alteração da Descrição do Produto :"_s, this);
    lbTitulo->setObjectName(u"lbTitulo"_s);
    QFont negrito = lbTitulo->font();
    negrito.setBold(true);
    lbTitulo->setFont(negrito);
    lbTitulo->setFixedHeight(46);
    lbTitulo->setContentsMargins(8, 0, 8, 0);

    grLog = new QTableView(this);
    grLog->setObjectName(u"grLog"_s);
    modelo_->setColumns({{u"DataAlteracao"_s, u"Data Altera"_s, 95, {}},
                         {u"Descricao"_s, u"Descrição Anterior"_s, 380, {}}});
    const Consulta log = consultaLogDescricao(filial, codigo);
    modelo_->setQuery(store, log.sql, log.params, store->table(u"Sped_AlteraProduto"_s));
    setUpGrid(*grLog, *modelo_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lbTitulo);
    layout->addWidget(grLog, 1);
}

void TfoLogAlteracaoDescricao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred only on its first show; later shows keep the position the user gave
    // it.
    if (centrada_)
        return;
    centrada_ = true;
    // Without a primary screen the dialog stays where Qt placed it, and centrada_ still stays
    // true.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void abreLogAlteracaoDescricao(std::shared_ptr<Store> store, int filial, qint64 codigo, const QString& nome,
                               QWidget* pai)
{
    if (!PermitidoNaSessao(u"AcessoConsultaLogAlteraProduto"_s))
        return;
    auto* janela = new TfoLogAlteracaoDescricao(std::move(store), filial, codigo, nome, pai);
    janela->exec();
}

}  // namespace pcp
