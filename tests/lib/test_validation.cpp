/*
 * Tests the validation helpers: CGC and CPF check digits and their completion, rounding to a
 * number of decimals, date checking, and text search and filtering. The ScriptedTest fixtures
 * queue each message box a call should show with script.expect before the call and call
 * checkScript after it. A call with nothing queued must therefore show no box. Rounding is checked
 * against a table and a sample of generated values. It is also checked bit for bit against
 * arredondaEmDoubles, a version computed only in doubles.
 */
#include "L_Critica.h"
#include "L_Digito.h"
#include "ScriptedTest.h"

#include <bit>
#include <cmath>
#include <iomanip>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using pcp::MsgButtons;
using pcp::MsgIcon;

namespace {

struct CheckDigitCase {
    QString text;
    bool valid;
    // Only a valid==false case can ask for a message; the valid cases all set this field to false.
    bool messageWhenAsked;  // false: rejected silently even when asked
};

class CheckDigitTest : public pcp::test::ScriptedTest {
protected:
    // Runs every case twice, without and with the message, and checks that the
    // message appears only when asked and only for a wrong check digit.
    void run(const std::vector<CheckDigitCase>& cases, bool (*validate)(const QString&, bool),
             const QString& message)
    {
        for (const CheckDigitCase& c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            // Nothing is queued before this call, so the checkScript after it fails if the silent
            // call shows a box.
            EXPECT_EQ(validate(c.text, false), c.valid);
            checkScript();
            // The box is expected only for cases whose rejection is reported, with caption
            // "Atenção", an error icon and an Ok button.
            if (c.messageWhenAsked) {
                auto& e = script.expect(message);
                e.caption = u"Atenção"_s;
                e.icon = MsgIcon::Error;
                e.buttons = MsgButtons::Ok;
            }
            EXPECT_EQ(validate(c.text, true), c.valid);
            checkScript();
        }
    }
};

class ValidaCGC : public CheckDigitTest {};
class ValidaCPF : public CheckDigitTest {};

TEST_F(ValidaCGC, CheckDigitsPunctuationAndLength)
{
    // The table shows that punctuated input, a leading space, a letter among the first twelve and
    // eleven characters are refused silently. Wrong check digits, thirteen or fifteen characters,
    // and a bad character after the first twelve get the message.
    const std::vector<CheckDigitCase> cases = {
        {u"00000000000000"_s, true, false},      // repeated digits are not refused
        {u"11222333000181"_s, true, false},
        {u"11444777000161"_s, true, false},
        {u"10000000000900"_s, true, false},      // first digit 0 because 11 - r > 9
        {u"00000000000001"_s, false, true},
        {u"11222333000118"_s, false, true},      // check digits swapped
        {u"11222333000191"_s, false, true},      // first check digit wrong
        {u"1122233300018"_s, false, true},       // 13 characters: digits missing
        {u"112223330001810"_s, false, true},     // something after the 14 digits
        {u"112223330001A1"_s, false, true},      // bad character after the first 12
        {u"11.222.333/0001-81"_s, false, false},
        {u"00.000.000/0000-00"_s, false, false},
        {u" 11222333000181"_s, false, false},
        {u"1122233300A181"_s, false, false},
        {u"11222333000"_s, false, false},
        {QString(), false, false},
    };
    // Qualified with pcp:: because the fixture class ValidaCGC hides the function's name inside
    // the test.
    run(cases, pcp::ValidaCGC, u"C.G.C. Invalido"_s);
}

TEST_F(ValidaCPF, CheckDigitsPunctuationAndLength)
{
    // As with CGC, a letter among the first nine is refused silently, and a letter after them gets
    // the message.
    const std::vector<CheckDigitCase> cases = {
        {u"00000000000"_s, true, false},
        {u"52998224725"_s, true, false},
        {u"11144477735"_s, true, false},
        {u"10000000108"_s, true, false},   // first digit 0 because 11 - r > 9
        {u"52998224752"_s, false, true},   // check digits swapped
        {u"52998224735"_s, false, true},
        {u"5299822472"_s, false, true},    // 10 digits
        {u"529982247250"_s, false, true},  // 12 digits
        {u"529982247A5"_s, false, true},   // letter after the first nine
        {u"5299822A725"_s, false, false},  // letter among the first nine
        {u"529.982.247-25"_s, false, false},
        {u"52998"_s, false, false},
        {QString(), false, false},
    };
    run(cases, pcp::ValidaCPF, u"CPF Invalido"_s);
}

TEST(CriticaArredonda, RoundsHalfUpAndTruncatesNegatives)
{
    struct Case {
        int casas;
        double valor, expected;
    };
    // Worked example for {0, 2.5}: 2.5 times 1 times 10000 is 25000, its remainder 5000 adds
    // 10000, and trunc(3.5) gives 3.
    const Case cases[] = {
        {2, 2.675, 2.68},      // stored as 2.67499999...: the extra decimals absorb it
        {2, 2.665, 2.67},
        {2, 1.005, 1.01},
        {0, 0.5, 1},
        {0, 2.5, 3},           // half up, not to even
        {0, 1.4999, 1},
        {2, -2.675, -2.67},    // negatives are truncated at the decimal
        {2, -0.999, -0.99},
        {2, 0.004, 0},
        {2, 0.005, 0.01},
        {1, 0.05, 0.1},
        {3, 1.2344999, 1.234},
        {4, 2.00005, 2.0001},
        {6, 0.0000005, 0.000001},
        {6, 1.2345675, 1.234568},
        {2, 1000000000.125, 1000000000.13},
        {9, 1.26, 1},          // unsupported number of decimals: whole number
        {7, 1.5, 2},
        {-1, 2.7, 3},
        {2, 12.3, 12.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.casas << " " << c.valor);
        EXPECT_EQ(pcp::Arredonda(c.casas, c.valor), c.expected);
    }
}

TEST(CriticaArredonda, ZeroResultIsPositiveZero)
{
    // Each case gives a quotient of 0 or -0, which the rounding returns as positive 0.0.
    const std::pair<int, double> cases[] = {{2, -0.004}, {0, -0.5}, {0, -0.9999}, {3, 0.0}, {3, -0.0}};
    for (const auto& [casas, valor] : cases) {
        SCOPED_TRACE(testing::Message() << casas << " " << valor);
        const double r = pcp::Arredonda(casas, valor);
        EXPECT_EQ(r, 0.0);
        EXPECT_FALSE(std::signbit(r));
    }
}

// The rounding as it was first written, all in doubles: the integer path
// must give the same double, bit for bit, for every value it takes.
double arredondaEmDoubles(int casas, double valor)
{
    // Factors exist for 1 to 6 decimals; any other count uses 1, which rounds to a whole number,
    // as the cases for 9, 7 and -1 show.
    static constexpr double factors[] = {10, 100, 1000, 10000, 100000, 1000000};
    const double f = casas >= 1 && casas <= 6 ? factors[casas - 1] : 1;
    // Four extra decimals absorb representation error: 2.675 with two decimals scales to
    // 2674999.99..., and nearbyint makes it 2675000.
    double q = std::nearbyint(valor * f * 10000);
    // fmod keeps the dividend's sign, so a negative remainder never reaches 5000. For -2.675, q is
    // -2675000 and trunc(-267.5) gives -267, so negatives are truncated.
    if (std::fmod(q, 10000) >= 5000)
        q += 10000;
    const double quotient = std::trunc(q / 10000);
    // trunc can give -0.0, which equals 0, so zero comes back positive.
    return quotient == 0 ? 0.0 : quotient / f;
}

TEST(CriticaArredonda, SameBitsAsTheRoundingInDoubles)
{
    // Ties and near-ties of every kept decimal, cents and costs of every
    // size, negatives, and the edges of the integer path (2^52 ten-thousandths).
    std::vector<double> valores;
    // A fixed seed makes every run test the same values.
    quint64 semente = 0x9E3779B97F4A7C15ull;
    auto proximo = [&] {
        semente = semente * 6364136223846793005ull + 1442695040888963407ull;
        // The shift keeps the top 53 bits, so each draw fits a double exactly.
        return semente >> 11;
    };
    for (int i = 0; i < 40000; ++i) {
        // A value ending in a 5 at one of 0 to 6 decimal places, that is, a tie for some kept
        // decimal.
        const double metade = (double(proximo() % 2000000) + 0.5) / std::pow(10.0, double(proximo() % 7));
        // A fraction in [0,1) scaled by a power of ten from 10^-4 to 10^11, because the draw
        // modulo 16, minus 4, gives -4 to 11.
        const double qualquer = double(proximo()) / double(1ull << 53) * std::pow(10.0, double(proximo() % 16) - 4);
        // Each value is tried with its neighbours toward zero and away from it, and each of the
        // four with its negation.
        for (const double v : {metade, std::nextafter(metade, 0.0), std::nextafter(metade, 1e300), qualquer})
            valores.insert(valores.end(), {v, -v});
    }
    // Each edge, scaled by 1, 10000 or 1e10, is 2^52 ten-thousandths for 0, 0 and 6 decimals; it
    // is tried with its neighbours and half a unit below.
    for (const double borda : {0x1p52, 0x1p52 / 10000, 0x1p52 / 1e10})
        for (const double v : {borda, std::nextafter(borda, 0.0), std::nextafter(borda, 1e300), borda - 0.5})
            valores.insert(valores.end(), {v, -v});
    // The loop alone adds 40000 times 8, that is 320000 values, so this guards against the
    // generator being cut short.
    ASSERT_GE(valores.size(), 200000u);
    for (const double v : valores)
        for (const int casas : {0, 2, 4, 6}) {
            const double esperado = arredondaEmDoubles(casas, v), obtido = pcp::Arredonda(casas, v);
            // Comparing bits also tells 0.0 from -0.0. ASSERT stops at the first mismatch and
            // prints the value at full precision.
            ASSERT_EQ(std::bit_cast<quint64>(obtido), std::bit_cast<quint64>(esperado))
                << casas << " " << std::setprecision(17) << v;
        }
}

class CriticaValidaData : public pcp::test::ScriptedTest {};

TEST_F(CriticaValidaData, AcceptsDatesAndReportsTheRejectedText)
{
    for (const QString& text : {u"05/03/2024"_s, u"29/02/2024"_s, u"5/3/2024"_s, u"31/12/1999"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(pcp::ValidaData(text));
        checkScript();
    }
    for (const QString& text : {u"32/13/2020"_s, u"29/02/2023"_s, u"31/04/2024"_s, u"abc"_s,
                                u"  /  /    "_s, QString(), u"2024-03-05"_s}) {
        SCOPED_TRACE(text.toStdString());
        // The message is "Data Invalida:" followed by the rejected text as it is, empty for a null
        // string.
        auto& e = script.expect(u"Data Invalida:"_s + text);
        e.caption = pcp::standardCaption(MsgIcon::Error);
        e.icon = MsgIcon::Error;
        e.buttons = MsgButtons::Ok;
        EXPECT_FALSE(pcp::ValidaData(text));
        checkScript();
    }
}

TEST(CriticaTexto, PosicaoTexto)
{
    struct Case {
        QString texto, procurado;
        int expected;
    };
    // Positions count from 1 and 0 means not found; the first match wins, so "bc" in "abcabc"
    // gives 2, and " on " starting at index 11 gives 12.
    const Case cases[] = {
        {u"HP LaserJet on LPT1:"_s, u" on "_s, 12},
        {u"abc"_s, u"c"_s, 3},
        {u"abc"_s, u"a"_s, 1},
        {u"abc"_s, u"abc"_s, 1},
        {u"abcabc"_s, u"bc"_s, 2},
        {u"ab"_s, u"abc"_s, 0},
        {u"abc"_s, u"x"_s, 0},
        {u"abc"_s, u"B"_s, 0},   // case matters
        {QString(), u"a"_s, 0},
        {u"ação"_s, u"ção"_s, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.texto + u" / "_s + c.procurado).toStdString());
        EXPECT_EQ(pcp::PosicaoTexto(c.texto, c.procurado), c.expected);
    }
}

TEST(CriticaTexto, SoDigitosAndRemoveCaracter)
{
    // Only "0" to "9" are kept, so Arabic-Indic digits are dropped.
    const std::pair<QString, QString> digits[] = {
        {u"11.222.333/0001-81"_s, u"11222333000181"_s},
        {u"529.982.247-25"_s, u"52998224725"_s},
        {u"sem digitos"_s, QString()},
        {QString(), QString()},
        {u"a1b2 c3"_s, u"123"_s},
        {u"\u0661\u06623"_s, u"3"_s},  // other scripts' digits are not "0" to "9"
    };
    for (const auto& [text, expected] : digits)
        EXPECT_EQ(pcp::SoDigitos(text), expected) << text.toStdString();

    struct Case {
        QString text;
        QChar c;
        QString expected;
    };
    // Every occurrence is removed and case counts, so removing 'a' from "Aa" leaves "A".
    const Case removes[] = {
        {u"11.222.333"_s, u'.', u"11222333"_s},
        {u"aaa"_s, u'a', QString()},
        {u"Aa"_s, u'a', u"A"_s},
        {u"ção"_s, u'ç', u"ão"_s},
        {QString(), u'x', QString()},
    };
    for (const Case& c : removes)
        EXPECT_EQ(pcp::RemoveCaracter(c.text, c.c), c.expected) << c.text.toStdString();
}

}  // namespace

TEST(CheckDigits, CompletedNumbersAreValidAndBadBasesGiveNothing)
{
    // A completed twelve-digit CGC base or nine-digit CPF base must pass its own validation.
    for (const char16_t* base : {u"112223330001", u"000000000000", u"987654320001"})
        EXPECT_TRUE(pcp::ValidaCGC(pcp::completaCGC(QString::fromUtf16(base)), false));
    for (const char16_t* base : {u"123456789", u"000000000", u"529982247"})
        EXPECT_TRUE(pcp::ValidaCPF(pcp::completaCPF(QString::fromUtf16(base)), false));
    EXPECT_EQ(pcp::completaCPF(u"529982247"_s), u"52998224725"_s);
    // A base of the wrong length or with a non-digit gives an empty string instead of a number.
    EXPECT_EQ(pcp::completaCGC(u"11222333000"_s), QString());
    EXPECT_EQ(pcp::completaCPF(u"12345678x"_s), QString());
}
