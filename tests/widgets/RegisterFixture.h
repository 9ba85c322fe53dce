#pragma once
// A small register of colours on the register-screen base, and the fixture
// that drives it: its real buttons are clicked, its edits typed into, and the
// stored rows read back with SQL.
#include "RegisterScreen.h"
#include "Linhas.h"
#include "ScriptedTest.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace pcp::test {

using namespace Qt::Literals::StringLiterals;

inline TableDef coresTable()
{
    TableDef t(u"Cores"_s);
    t.field(u"Codigo"_s, FieldType::SmallInt, 0, u"000"_s)
        .string(u"Nome"_s, 20)
        .field(u"Preco"_s, FieldType::Float, 0, u"###,##0.00"_s)
        .field(u"Validade"_s, FieldType::Date)
        .key({u"Codigo"_s});
    return t;
}

// The register under test: a code given by the screen (highest + 1), a name,
// a price and a date with the forms' date mask.
class CoresScreen : public RegisterScreen {
public:
    CoresScreen(std::shared_ptr<Store> store, Layout layout = Layout::TwoPages)
        : RegisterScreen(u"foCadCores"_s, u"Cadastro de Cores"_s, layout), cores(std::move(store), u"Cores"_s)
    {
        setTable(&cores);
        setGridColumns({{u"Codigo"_s, u"Código"_s, 60, {}},
                        {u"Nome"_s, u"Nome"_s, 180, {}},
                        {u"Preco"_s, u"Preço"_s, 90, {}},
                        {u"Validade"_s, u"Validade"_s, 90, {}}});
        addField(u"Código"_s, u"Codigo"_s, FieldAccess::InsertOnly);
        addField(u"Nome"_s, u"Nome"_s);
        addField(u"Preço"_s, u"Preco"_s);
        addField(u"Validade"_s, u"Validade"_s, FieldAccess::Editable, u"!99/99/0000;1;_"_s);
    }
    using RegisterScreen::setGridQuery;
    using RegisterScreen::setInsertStyle;

    bool initNewRecord(TableCursor& t) override
    {
        t.setValue(u"Codigo"_s, nextNumber(u"Codigo"_s));
        return true;
    }
    bool saveRecord(TableCursor& t) override
    {
        return RegisterScreen::saveRecord(t) && (!alsoWrite || alsoWrite());
    }

    std::function<bool()> alsoWrite;  // a second write of the same save
    TableCursor cores;
};

class FrameworkRegister : public test::ScriptedTest {
protected:
    void SetUp() override
    {
        store = Store::open(tmp.filePath(u"dados.sqlite"_s), {coresTable()});
    }

    void seed(int codigo, const QString& nome, double preco = 0)
    {
        Statement st(store->db(), u"INSERT INTO Cores (Codigo, Nome, Preco) VALUES (?, ?, ?)"_s);
        st.bindList({codigo, nome, preco}).run();
    }
    QVariant sql(const QString& text) { return store->db().prepare(text).scalar(); }
    qint64 count() { return sql(u"SELECT count(*) FROM Cores"_s).toLongLong(); }

    static void click(QWidget& screen, const QString& name)
    {
        auto* b = screen.findChild<QAbstractButton*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        ASSERT_TRUE(b->isEnabled()) << name.toStdString() << " is disabled";
        b->click();
    }
    static FieldEdit* edit(QWidget& screen, const QString& field)
    {
        return screen.findChild<FieldEdit*>(field);
    }
    // Replaces the edit's text by typing, as a user does.
    static void type(QWidget& screen, const QString& field, const QString& text)
    {
        FieldEdit* e = edit(screen, field);
        ASSERT_TRUE(e) << field.toStdString();
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->home(false);
        QTest::keyClicks(e, text);
    }
    static bool onListPage(RegisterScreen& s) { return s.pages()->currentWidget() == s.listPage(); }
    static void selectRow(RegisterScreen& s, int row) { s.grid()->setCurrentIndex(s.grid()->model()->index(row, 0)); }
    static QString cell(RegisterScreen& s, int row, int column)
    {
        return s.grid()->model()->index(row, column).data().toString();
    }

    // Whether the screen holds the record lock of a colour: what another
    // workstation would find.
    bool lockHeld(int codigo) { return store->locks().heldElsewhere(u"Cores"_s, {qint64(codigo)}); }

    std::shared_ptr<Store> store;
};

}  // namespace pcp::test
