/*
 * Shift-calendar register screen plus its month-generation dialog. The register lists the branch's
 * CALENDAR rows by date and start and fills Filial on new rows. It validates each row through
 * problemaDoTurno, passing the row's own rowid when altering. "Gerar mês" opens TfoGeraMesTurnos
 * only while browsing an open table. That dialog reads a month and up to three shift rows, calls
 * geraMesDeTurnos, and on acceptance the register's grid is refreshed.
 */
#include "uCadCalendario.h"

#include "ButtonRow.h"
#include "CalendarioTurnos.h"
#include "Formats.h"
#include "Mes.h"
#include "Messages.h"
#include "Sessao.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Number of shift rows the dialog offers, whatever turnosPadrao returns.
constexpr int kLinhasTurno = 3;

// "Gerar mês": the month and up to three shifts, the two usual ones filled in.
class TfoGeraMesTurnos : public QDialog {
public:
    // db_ is a reference, so the Database must outlive the dialog; btGerarMesClick keeps it as a
    // local inside its call.
    TfoGeraMesTurnos(Database& db, int filial, QWidget* parent) : QDialog(parent), db_(db), filial_(filial)
    {
        setObjectName(u"foGeraMesTurnos"_s);
        setWindowTitle(u"Gerar mês de turnos"_s);
        auto* grade = new QGridLayout;
        edMesAno = caixa(u"edMesAno"_s, u"99/9999;_"_s);
        edMesAno->setText(Mes::daData(QDate::currentDate())->mesAno());
        auto* lbMes = new QLabel(u"Mês/Ano:"_s);
        lbMes->setBuddy(edMesAno);
        grade->addWidget(lbMes, 0, 0);
        grade->addWidget(edMesAno, 0, 1);
        grade->addWidget(new QLabel(u"Início"_s), 1, 1);
        grade->addWidget(new QLabel(u"Fim"_s), 1, 2);
        // Only as many rows as turnosPadrao returns are prefilled; the remaining rows start blank.
        const QList<HorarioTurno> padrao = turnosPadrao();
        for (int i = 0; i < kLinhasTurno; ++i) {
            auto* ini = caixa(u"edInicio%1"_s.arg(i + 1), u"99:99;_"_s);
            auto* fim = caixa(u"edFim%1"_s.arg(i + 1), u"99:99;_"_s);
            if (i < padrao.size()) {
                ini->setText(padrao[i].inicio.toString(u"HH:mm"_s));
                fim->setText(padrao[i].fim.toString(u"HH:mm"_s));
            }
            auto* lb = new QLabel(u"Turno %1:"_s.arg(i + 1));
            lb->setBuddy(ini);
            grade->addWidget(lb, i + 2, 0);
            grade->addWidget(ini, i + 2, 1);
            grade->addWidget(fim, i + 2, 2);
            // linhas_ keeps the rows in screen order, and leTurnos appends the shifts in that same
            // order.
            linhas_.append(std::pair{ini, fim});
        }
        grade->setColumnStretch(3, 1);  // the boxes stay beside their labels
        auto* nota = new QLabel(u"Os turnos são gravados de segunda a sexta-feira do mês."_s);
        auto* botoes = new ButtonRow(ButtonRow::Side::Right);
        btGerar = botoes->add(u"btGerar"_s, u"Gerar"_s);
        btCancelar = botoes->add(u"btCancelar"_s, u"Cancelar"_s);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grade);
        layout->addWidget(nota);
        layout->addLayout(botoes);
        EnterMovesFocus::install(this);
        connect(btGerar, &QPushButton::clicked, this, &TfoGeraMesTurnos::btGerarClick);
        connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
        edMesAno->setFocus(Qt::OtherFocusReason);
    }

private:
    QLineEdit* caixa(const QString& nome, const QString& mascara)
    {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setInputMask(mascara);
        // The width fits "00/00000", which is enough for both MM/YYYY and HH:mm.
        e->setMaximumWidth(fontMetrics().horizontalAdvance(u"00/00000"_s) + 16);
        return e;
    }
    static QString digitado(const QLineEdit* e)
    {
        QString t = e->text();
        // The mask's ':' and '/' are removed before testing for blanks. A blank "  :  " gives an
        // empty string, while "08:00" returns "08:00" unchanged.
        return t.remove(u':').remove(u'/').trimmed().isEmpty() ? QString() : e->text();
    }
    // Refuses a text that is no time; a blank row is no shift.
    bool leTurnos(QList<HorarioTurno>& turnos)
    {
        // A row with both boxes blank is skipped. A row with only one box filled is still
        // appended, with a null QTime for the blank box.
        for (const auto& [ini, fim] : linhas_) {
            if (digitado(ini).isEmpty() && digitado(fim).isEmpty())
                continue;
            HorarioTurno t;
            for (auto [caixa, hora] : {std::pair{ini, &t.inicio}, std::pair{fim, &t.fim}}) {
                if (digitado(caixa).isEmpty())
                    continue;  // the domain asks for it
                *hora = QTime::fromString(caixa->text(), u"HH:mm"_s);
                if (!hora->isValid()) {
                    mostraErro(u"'%1' não é uma hora válida."_s.arg(caixa->text()));
                    caixa->setFocus(Qt::OtherFocusReason);
                    return false;
                }
            }
            turnos.append(t);
        }
        return true;
    }
    void btGerarClick()
    {
        // Month and year come from the MM/AAAA text; a text that does not parse keeps the dialog
        // open with the focus on it.
        const std::optional<Mes> mes = Mes::deMesAno(edMesAno->text());
        if (!mes) {
            mostraErro(u"Mês/Ano inválido: informe como MM/AAAA."_s);
            edMesAno->setFocus(Qt::OtherFocusReason);
            return;
        }
        QList<HorarioTurno> turnos;
        if (!leTurnos(turnos))
            return;
        GeracaoTurnos g;
        // When guarded reports a failure the dialog stays open.
        if (!actions_.guarded([&] { g = geraMesDeTurnos(db_, filial_, mes->mes(), mes->ano(), turnos); }))
            return;
        // A problem reported by the domain is shown and the dialog stays open for correction.
        if (!g.problema.isEmpty()) {
            mostraErro(g.problema);
            return;
        }
        mostraMensagem(textoGeracao(g));
        // The dialog is accepted only after a generation with no problem, and that acceptance is
        // what makes the register refresh its grid.
        accept();
    }

    Database& db_;
    int filial_;
    ScreenActions actions_;
    QLineEdit* edMesAno;
    QList<std::pair<QLineEdit*, QLineEdit*>> linhas_;
    QPushButton* btGerar;
    QPushButton* btCancelar;
};

}  // namespace

TfoCadCalendario::TfoCadCalendario(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"foCadCalendario"_s, u"Calendário de Turnos"_s, Layout::TwoPages, parent),
      TCalendar(std::move(store), u"CALENDAR"_s)
{
    setTable(&TCalendar);
    // the forecast walks the shifts in this order; the list shows them so
    setGridQuery(u"SELECT * FROM CALENDAR WHERE Filial = ? ORDER BY Data, Hora_Ini"_s, {sessao().FilialAtual},
                 {{u"Data"_s, u"Data"_s, 90, {}},
                  {u"Hora_Ini"_s, u"Início"_s, 80, {}},
                  {u"Hora_Fim"_s, u"Fim"_s, 80, {}}});
    // The leading 9 of "90:00" is optional, so the hour's first digit may be left blank.
    const QString hora = u"!90:00;1;_"_s;
    edData = addField(u"Data"_s, u"Data"_s, FieldAccess::Editable, u"!99/99/0000;1;_"_s);
    edHoraIni = addField(u"Hora Início"_s, u"Hora_Ini"_s, FieldAccess::Editable, hora);
    addField(u"Hora Fim"_s, u"Hora_Fim"_s, FieldAccess::Editable, hora);
    setFirstField(edData);
    btGerarMes = addButton(u"btGerarMes"_s, u"Gerar mês"_s);
    connect(btGerarMes, &QPushButton::clicked, this, &TfoCadCalendario::btGerarMesClick);
    resize(470, 440);
}

bool TfoCadCalendario::initNewRecord(TableCursor& t)
{
    t.setValue(u"Filial"_s, sessao().FilialAtual);
    return true;
}

bool TfoCadCalendario::validate(TableCursor& t)
{
    const HorarioTurno turno{t.value(u"Hora_Ini"_s).toTime(), t.value(u"Hora_Fim"_s).toTime()};
    // In alteration ("A") the row's own rowid goes to problemaDoTurno; an insertion passes 0.
    const qint64 proprio = mode() == u"A"_s ? t.bookmark().rowid : 0;
    const QString problema =
        problemaDoTurno(t.store().db(), sessao().FilialAtual, t.value(u"Data"_s).toDate(), turno, proprio);
    if (problema.isEmpty())
        return true;
    // The focus goes to Data when the date is null, and otherwise to Hora Início.
    mostraErro(problema);
    (t.value(u"Data"_s).isNull() ? edData : edHoraIni)->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfoCadCalendario::updateStates()
{
    RegisterScreen::updateStates();
    // The null check covers calls made before the constructor creates the button.
    if (btGerarMes)
        btGerarMes->setEnabled(!editing());
}

void TfoCadCalendario::btGerarMesClick()
{
    // Ignored while editing or when the table is not open.
    if (editing() || !table()->active())
        return;
    guarded([&] {
        TfoGeraMesTurnos dialogo(table()->store().db(), sessao().FilialAtual, this);
        if (dialogo.exec() == QDialog::Accepted)
            refreshGrid();
    });
}

}  // namespace pcp
