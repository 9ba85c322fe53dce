// The register's paths a screen customises: a new record the domain creates,
// and "Alterar"/"Excluir" with steps of the screen's own. Whatever a screen
// overrides, the base holds the record's lock: another workstation gets the
// lock question, and neither side loses the other's update.
#include "RegisterFixture.h"

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kLocked = u"Existe outro usuário alterando este registro"_s;
const QString kOwnQuestion = u"Excluir a cor e o seu histórico?"_s;

// A register whose new colours the domain numbers and stores ("Nova cor"),
// whose "Alterar" counts its own steps and whose "Excluir" asks its own question.
class CoresDoDominio : public CoresScreen {
public:
    explicit CoresDoDominio(std::shared_ptr<Store> store) : CoresScreen(std::move(store))
    {
        setInsertStyle(InsertStyle::DomainCreates);
    }

    std::optional<QVariantList> createRecord() override
    {
        if (!creates)
            return std::nullopt;
        const qint64 codigo = nextNumber(u"Codigo"_s);
        Statement st(cores.store().db(), u"INSERT INTO Cores (Codigo, Nome) VALUES (?, 'Nova cor')"_s);
        st.bindList({codigo}).run();
        return QVariantList{codigo};
    }
    bool initNewRecord(TableCursor&) override { return acceptsNew; }
    bool beforeEdit() override
    {
        ++beforeEdits;
        return true;
    }
    bool prepareEdit(TableCursor&) override
    {
        ++prepareEdits;
        return true;
    }
    void deleteLocked(TableCursor& t) override
    {
        if (confirma(kOwnQuestion))
            runAtomically([&] { return deleteRecord(t); });
    }

    bool creates = true;
    bool acceptsNew = true;
    int beforeEdits = 0;
    int prepareEdits = 0;
};

class FrameworkRegisterPaths : public FrameworkRegister {
protected:
    // Another workstation: a lock table of its own, as its program holds one.
    RecordLock otherLocks(int codigo)
    {
        RecordLock lock = store->locks().separate()->tryLock(u"Cores"_s, {qint64(codigo)});
        EXPECT_TRUE(lock.held());
        return lock;
    }
    // What the other workstation saves through a connection of its own.
    void otherSaves(const QString& sql) { Store::open(store->path(), {coresTable()})->db().exec(sql); }
    QString rows() { return test::linhasJuntas(store->db(), u"SELECT Codigo, Nome, Preco FROM Cores ORDER BY Codigo"_s); }
};

TEST_F(FrameworkRegisterPaths, ARecordTheDomainCreatesIsLockedEditedAndThenSavedOrDropped)
{
    enum class End { Gravar, Cancelar, NotAccepted, NotCreated };
    struct Case {
        End end;
        QString rows;
    };
    const Case cases[] = {
        {End::Gravar, u"1|Azul|0 2|Cinza|"_s},
        {End::Cancelar, u"1|Azul|0"_s},
        {End::NotAccepted, u"1|Azul|0"_s},  // the screen refused to fill it: dropped again
        {End::NotCreated, u"1|Azul|0"_s},
    };
    seed(1, u"Azul"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.end));
        CoresDoDominio s(store);
        s.creates = c.end != End::NotCreated;
        s.acceptsNew = c.end != End::NotAccepted;
        s.show();
        click(s, u"btIncluir"_s);
        if (c.end == End::Gravar || c.end == End::Cancelar) {
            EXPECT_EQ(s.mode(), u"I"_s);
            EXPECT_EQ(s.pages()->currentWidget(), s.entryPage());
            EXPECT_TRUE(lockHeld(2));
            EXPECT_EQ(edit(s, u"Codigo"_s)->text(), u"002"_s);  // what the domain stored
            EXPECT_EQ(edit(s, u"Nome"_s)->text(), u"Nova cor"_s);
            type(s, u"Nome"_s, u"Cinza"_s);
            click(s, c.end == End::Gravar ? u"BotaoGravar"_s : u"BotaoCancelar"_s);
        }
        EXPECT_EQ(s.mode(), QString());
        EXPECT_TRUE(onListPage(s));
        EXPECT_FALSE(lockHeld(2));
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(s.grid()->model()->rowCount(), count());
        store->db().exec(u"DELETE FROM Cores WHERE Codigo > 1"_s);
    }
}

TEST_F(FrameworkRegisterPaths, AnAlterarOfTheScreensOwnStillWaitsForTheOtherWorkstationAndEditsItsSave)
{
    seed(1, u"Azul"_s, 10);
    CoresDoDominio s(store);
    s.show();
    selectRow(s, 0);
    {
        RecordLock other = otherLocks(1);
        // refused: the screen's own steps after the lock never run
        script.expect(kLocked, MsgAnswer::Cancel).caption = u"Registro bloqueado"_s;
        click(s, u"btAlterar"_s);
        checkScript();
        EXPECT_EQ(s.beforeEdits, 1);
        EXPECT_EQ(s.prepareEdits, 0);
        EXPECT_EQ(s.mode(), QString());

        // OK once the other workstation saved and let go: the change starts from its save
        script.expect(kLocked, MsgAnswer::Ok).before = [&] {
            otherSaves(u"UPDATE Cores SET Preco = 12.5 WHERE Codigo = 1"_s);
            other.release();
        };
        click(s, u"btAlterar"_s);
        checkScript();
    }
    EXPECT_EQ(s.prepareEdits, 1);
    ASSERT_EQ(s.mode(), u"A"_s);
    EXPECT_EQ(edit(s, u"Preco"_s)->text(), u"12,50"_s);
    EXPECT_TRUE(lockHeld(1));
    type(s, u"Nome"_s, u"Azul Royal"_s);
    click(s, u"BotaoGravar"_s);
    EXPECT_EQ(rows(), u"1|Azul Royal|12.5"_s);
}

TEST_F(FrameworkRegisterPaths, AnExcluirOfTheScreensOwnHoldsTheRecordUntilItIsGone)
{
    seed(1, u"Azul"_s);
    seed(2, u"Verde"_s);
    CoresDoDominio s(store);
    s.show();
    selectRow(s, 0);
    {
        RecordLock other = otherLocks(1);
        script.expect(kLocked, MsgAnswer::Cancel);  // the screen's question is never asked
        click(s, u"btExcluir"_s);
        checkScript();
        EXPECT_EQ(count(), 2);
    }
    // while the screen asks, the other workstation cannot start a change the delete would lose
    script.expect(kOwnQuestion, MsgAnswer::No).before = [&] { EXPECT_TRUE(lockHeld(1)); };
    click(s, u"btExcluir"_s);
    checkScript();
    EXPECT_FALSE(lockHeld(1));
    EXPECT_EQ(count(), 2);

    selectRow(s, 0);
    script.expect(kOwnQuestion, MsgAnswer::Yes);
    click(s, u"btExcluir"_s);
    checkScript();
    EXPECT_FALSE(lockHeld(1));
    EXPECT_EQ(rows(), u"2|Verde|0"_s);
    EXPECT_EQ(s.grid()->model()->rowCount(), 1);
}

}  // namespace
