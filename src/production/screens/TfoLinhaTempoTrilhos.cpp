#include "TfoLinhaTempoTrilhos.h"

#include "ButtonRow.h"
#include "FieldEdit.h"
#include "LinhaTempo.h"
#include "Messages.h"
#include "ProcessScreen.h"
#include "Sessao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const QString kMascaraData = u"!99/99/0000;1;_"_s;

FieldEdit* campoData(const QString& nome)
{
    auto* e = new FieldEdit(FieldDef{nome, FieldType::Date, 0, {}, false});
    e->setEditMask(kMascaraData);
    return e;
}

QLabel* rotulo(const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto);
    l->setBuddy(campo);
    return l;
}

std::optional<QDate> dataDoCampo(const FieldEdit* campo)
{
    const QVariant v = campo->value();
    return v.isNull() ? std::nullopt : std::optional<QDate>(v.toDate());
}

}  // namespace

TfoLinhaTempoTrilhos::TfoLinhaTempoTrilhos(std::shared_ptr<Store> store, QWidget* parent)
    : QWidget(parent, Qt::Window),
      edDe(campoData(u"edDe"_s)),
      edAte(campoData(u"edAte"_s)),
      cbTrilho(new QComboBox),
      btAtualizar(makeButton(u"btAtualizar"_s, u"Atualizar"_s)),
      cbEscala(new QComboBox),
      linhaTempo(new LinhaTempoTrilhos(store)),
      lbResumo(new QLabel),
      btFechar(makeButton(u"btFechar"_s, u"Fechar"_s)),
      store_(std::move(store))
{
    setObjectName(u"foLinhaTempoTrilhos"_s);
    setWindowTitle(u"Linha do Tempo dos Trilhos"_s);
    cbTrilho->setObjectName(u"cbTrilho"_s);
    cbTrilho->setMinimumContentsLength(24);
    lbResumo->setObjectName(u"lbResumo"_s);
    cbEscala->setObjectName(u"cbEscala"_s);
    for (const auto& [texto, dias] : {std::pair{u"1 dia"_s, 1}, {u"3 dias"_s, 3}, {u"1 semana"_s, 7},
                                      {u"2 semanas"_s, 14}})
        cbEscala->addItem(texto, dias);
    cbEscala->setCurrentIndex(2);
    actions_.nameField(u"edDe"_s, u"De"_s);
    actions_.nameField(u"edAte"_s, u"Até"_s);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(rotulo(u"De"_s, edDe));
    filtros->addWidget(edDe);
    filtros->addSpacing(8);
    filtros->addWidget(rotulo(u"Até"_s, edAte));
    filtros->addWidget(edAte);
    filtros->addSpacing(8);
    filtros->addWidget(rotulo(u"Trilho"_s, cbTrilho));
    filtros->addWidget(cbTrilho);
    filtros->addSpacing(8);
    filtros->addWidget(btAtualizar);
    filtros->addStretch(1);
    filtros->addWidget(rotulo(u"Escala"_s, cbEscala));
    filtros->addWidget(cbEscala);

    auto* rodape = new ButtonRow(ButtonRow::Side::Right, {btFechar});
    rodape->insertWidget(0, lbResumo, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(linhaTempo, 1);
    layout->addLayout(rodape);

    const auto [desde, ate] = periodoPadrao(QDate::currentDate());
    edDe->showValue(desde);
    edAte->showValue(ate);
    EnterMovesFocus::install(this);
    connect(btAtualizar, &QPushButton::clicked, this, &TfoLinhaTempoTrilhos::btAtualizarClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(linhaTempo, &LinhaTempoTrilhos::mostrado, this, &TfoLinhaTempoTrilhos::mostraResumo);
    connect(cbEscala, &QComboBox::currentIndexChanged, this,
            [this] { linhaTempo->setDiasVisiveis(cbEscala->currentData().toInt()); });
    resize(1240, 460);
}

void TfoLinhaTempoTrilhos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (aberta_)
        return;
    aberta_ = true;
    btAtualizarClick();
}

void TfoLinhaTempoTrilhos::preencheTrilhos()
{
    // read again at every "Atualizar" (a rail registered meanwhile), the
    // chosen rail kept while it exists
    const QVariant escolhido = cbTrilho->currentData();
    const QList<TrilhoLinhaTempo> trilhos = trilhosPorDescricao(store_->db(), sessao().FilialAtual);
    const QSignalBlocker bloqueio(cbTrilho);
    cbTrilho->clear();
    cbTrilho->addItem(u"Todos"_s);
    for (const TrilhoLinhaTempo& t : trilhos)
        cbTrilho->addItem(t.descricao, t.codigo);
    cbTrilho->setCurrentIndex(std::max(0, cbTrilho->findData(escolhido)));
}

void TfoLinhaTempoTrilhos::btAtualizarClick()
{
    actions_.guarded([this] {
        preencheTrilhos();
        const std::optional<QDate> desde = dataDoCampo(edDe), ate = dataDoCampo(edAte);
        if (const QString problema = problemaDoPeriodo(desde, ate); !problema.isEmpty()) {
            mostraErro(problema);
            (desde ? edAte : edDe)->setFocus(Qt::OtherFocusReason);
            return;
        }
        const QVariant codigo = cbTrilho->currentData();
        linhaTempo->mostra(sessao().FilialAtual,
                           codigo.isValid() ? std::optional<qint64>(codigo.toLongLong()) : std::nullopt, *desde,
                           *ate);
    });
}

void TfoLinhaTempoTrilhos::mostraResumo()
{
    const int trilhos = linhaTempo->quantidadeTrilhos(), barras = linhaTempo->quantidadeBarras();
    QString texto = textoContagem(trilhos, u"trilho"_s, u"trilhos"_s);
    if (texto.isEmpty())
        texto = u"Nenhum trilho"_s;
    texto += u", "_s + (barras ? textoContagem(barras, u"previsão"_s, u"previsões"_s) : u"nenhuma previsão"_s) +
             u" no período"_s;
    lbResumo->setText(texto);
}

}  // namespace pcp
