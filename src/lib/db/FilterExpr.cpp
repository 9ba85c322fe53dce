/*
 * Compiles a user's filter text into an SQL condition with its parameters. The Lexer splits the
 * text into tokens, and the Parser descends from OR to AND to NOT to one comparison. Each field
 * name is checked against the TableDef and quoted, and literals become "?" parameters converted to
 * the compared field's stored form. Every error throws a Refused DbError whose text begins with
 * "Filtro invalido".
 */
#include "FilterExpr.h"

#include "DbError.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

struct Token {
    enum Kind { End, Name, Number, String, Op, LParen, RParen, Comma } kind = End;
    QString text;
    bool exact = false;  // #'...': a text matched as it is, never a pattern
};

// It keeps only a reference to the text, which must outlive the Lexer; compileFilter's argument
// does.
class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}
    Token next()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        if (i_ >= s_.size())
            return {Token::End, {}};
        QChar c = s_[i_];
        if (c == u'(') { ++i_; return {Token::LParen, u"("_s}; }
        if (c == u')') { ++i_; return {Token::RParen, u")"_s}; }
        if (c == u',') { ++i_; return {Token::Comma, u","_s}; }
        // A '#' counts only right before a quote. Anywhere else it reaches the operator loop and
        // throws as an unexpected character.
        const bool exact = c == u'#' && i_ + 1 < s_.size() && (s_[i_ + 1] == u'\'' || s_[i_ + 1] == u'"');
        if (exact)
            c = s_[++i_];
        // Either quote character opens a text, and that same character doubled stands for itself:
        // 'O''Brien' reads as O'Brien. A text with no closing quote throws.
        if (c == u'\'' || c == u'"') {
            QString text;
            ++i_;
            for (;;) {
                if (i_ >= s_.size())
                    throw DbError(u"Filtro invalido: texto sem aspas de fechamento"_s, DbErrorKind::Refused);
                if (s_[i_] == c) {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == c) {
                        text += c;
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                text += s_[i_++];
            }
            return {Token::String, text, exact};
        }
        // A bracketed name may hold spaces or operators: [Valor total] gives the name "Valor
        // total". A ']' cannot appear inside it.
        if (c == u'[') {
            const qsizetype end = s_.indexOf(u']', i_);
            if (end < 0)
                throw DbError(u"Filtro invalido: falta ]"_s, DbErrorKind::Refused);
            Token t{Token::Name, s_.mid(i_ + 1, end - i_ - 1)};
            i_ = end + 1;
            return t;
        }
        // A '-' or '.' starts a number only before a digit. Digits and dots run together, so 1.2.3
        // is one token, which operand() then rejects as an invalid number.
        if (c.isDigit() || ((c == u'-' || c == u'.') && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            const qsizetype start = i_++;
            while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == u'.'))
                ++i_;
            return {Token::Number, s_.mid(start, i_ - start)};
        }
        // Keywords (and, or, not, is, null) come out as Name tokens; the parser recognises them
        // with isWord, ignoring case.
        if (c.isLetter() || c == u'_') {
            const qsizetype start = i_;
            while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'_'))
                ++i_;
            return {Token::Name, s_.mid(start, i_ - start)};
        }
        // Two-character operators are tried first, so "<=" is not read as "<" followed by "=". The
        // token "!=" comes out as "<>".
        for (const QString& op : {u"<>"_s, u"<="_s, u">="_s, u"!="_s, u"="_s, u"<"_s, u">"_s})
            if (QStringView(s_).mid(i_).startsWith(op)) {
                i_ += op.size();
                return {Token::Op, op == u"!="_s ? u"<>"_s : op};
            }
        throw DbError(u"Filtro invalido: caractere inesperado '%1'"_s.arg(c), DbErrorKind::Refused);
    }

private:
    const QString& s_;
    qsizetype i_ = 0;
};

// field is set only for a bare field name. For upper(field) it stays null, so a literal compared
// with it is bound without conversion.
struct Operand {
    QString sql;                    // SQL text for a field or a function of one
    const FieldDef* field = nullptr;  // set when the operand is a plain field
    bool isLiteral = false;
    bool exact = false;
    QVariant literal;               // raw literal value (QString or number or null)
};

class Parser {
public:
    // The first token is read here, so every rule starts with tok_ already holding its token.
    Parser(const QString& text, const TableDef& table) : lex_(text), table_(table) { advance(); }

    SqlCondition parse()
    {
        QString sql = orExpr();
        // Text left after a full expression is refused, for example "a = 1 b".
        if (tok_.kind != Token::End)
            fail(u"texto inesperado '%1'"_s.arg(tok_.text));
        return {sql, params_};
    }

private:
    [[noreturn]] void fail(const QString& why) { throw DbError(u"Filtro invalido: "_s + why, DbErrorKind::Refused); }
    void advance() { tok_ = lex_.next(); }
    bool isWord(const char16_t* w) const
    {
        return tok_.kind == Token::Name && tok_.text.compare(QStringView(w), Qt::CaseInsensitive) == 0;
    }

    // Left-associative chain of `operand word operand ...`, each link bracketed.
    QString chain(const char16_t* word, const QString& sqlOp, QString (Parser::*operand)())
    {
        // Each further link wraps the whole chain so far. "a=1 and b=2 and c=3" becomes "((a = ?
        // AND b = ?) AND c = ?)", with each field written as quoted() gives it.
        QString s = (this->*operand)();
        while (isWord(word)) {
            advance();
            s = u"("_s + s + sqlOp + (this->*operand)() + u")"_s;
        }
        return s;
    }
    // OR binds loosest. "a=1 or b=2 and c=3" compiles as "(a = ? OR (b = ? AND c = ?))".
    QString orExpr() { return chain(u"or", u" OR "_s, &Parser::andExpr); }
    QString andExpr() { return chain(u"and", u" AND "_s, &Parser::notExpr); }
    QString notExpr()
    {
        // Each NOT wraps only the next unit, so "not a=1 and b=2" negates just a=1.
        if (isWord(u"not")) {
            advance();
            return u"(NOT "_s + notExpr() + u")"_s;
        }
        if (tok_.kind == Token::LParen) {
            advance();
            QString s = orExpr();
            if (tok_.kind != Token::RParen)
                fail(u"falta )"_s);
            advance();
            return u"("_s + s + u")"_s;
        }
        return comparison();
    }

    Operand operand()
    {
        Operand o;
        if (tok_.kind == Token::Number) {
            o.isLiteral = true;
            bool ok = false;
            // A number with a dot becomes a double, and any other number a qint64.
            o.literal = tok_.text.contains(u'.') ? QVariant(tok_.text.toDouble(&ok))
                                                  : QVariant(tok_.text.toLongLong(&ok));
            if (!ok)
                fail(u"numero invalido "_s + tok_.text);
            advance();
            return o;
        }
        if (tok_.kind == Token::String) {
            o.isLiteral = true;
            o.exact = tok_.exact;
            o.literal = tok_.text;
            advance();
            return o;
        }
        if (tok_.kind == Token::Name) {
            // The word null is a literal whose value is a null QVariant.
            if (isWord(u"null")) {
                o.isLiteral = true;
                advance();
                return o;
            }
            const QString name = tok_.text;
            advance();
            if (tok_.kind == Token::LParen) {  // upper(field) / lower(field)
                const QString fn = name.toLower();
                // The function name ignores case, but the SQL always spells it in lower case.
                // Nesting such as upper(lower(x)) is accepted.
                if (fn != u"upper"_s && fn != u"lower"_s)
                    fail(u"funcao desconhecida "_s + name);
                advance();
                Operand inner = operand();
                if (tok_.kind != Token::RParen)
                    fail(u"falta )"_s);
                advance();
                // Applied to a literal, the function folds the text here, so no SQL function is
                // emitted: upper('ab') is bound as AB.
                if (inner.isLiteral) {
                    inner.literal = fn == u"upper"_s ? inner.literal.toString().toUpper()
                                                     : inner.literal.toString().toLower();
                    return inner;
                }
                o.sql = fn + u"("_s + inner.sql + u")"_s;
                return o;
            }
            // An unknown name is refused, so every field that reaches the SQL comes from the
            // table's declaration.
            o.field = table_.findField(name);
            if (!o.field)
                fail(u"campo desconhecido "_s + name);
            o.sql = quoted(o.field->name);
            return o;
        }
        // fail() never returns, so this function needs no return after it.
        fail(u"valor esperado"_s);
    }

    // A literal compared with a field is converted to that field's stored form.
    QString bindLiteral(const Operand& lit, const FieldDef* against)
    {
        // The conversion uses only the field's name and type. A value the field would refuse, such
        // as text for a number, is re-thrown as a filter error with that message.
        QVariant v = lit.literal;
        if (against && !v.isNull()) {
            try {
                v = toStorage(*against, coerceForField(FieldDef{against->name, against->type, 0, {}, false}, v));
            } catch (const DbError& e) {
                fail(e.message());
            }
        }
        params_ << v;
        return u"?"_s;
    }

    // "x is null" and "x is not null" are handled first; any other form needs an operator and a
    // second operand.
    QString comparison()
    {
        Operand left = operand();
        if (isWord(u"is")) {
            advance();
            bool negate = false;
            if (isWord(u"not")) {
                negate = true;
                advance();
            }
            if (!isWord(u"null"))
                fail(u"esperado null"_s);
            advance();
            return sqlOf(left, nullptr) + (negate ? u" IS NOT NULL"_s : u" IS NULL"_s);
        }
        if (tok_.kind != Token::Op)
            fail(u"operador esperado"_s);
        const QString op = tok_.text;
        advance();
        Operand right = operand();
        // At least one side must be a field or a function of one.
        if (left.isLiteral && right.isLiteral)
            fail(u"comparacao sem campo"_s);
        QString effectiveOp = op;
        // A literal on the left is moved to the right and the operator mirrored: "5 < a" becomes
        // "a > 5". The operators =, <> are symmetric and stay as they are.
        if (left.isLiteral) {
            std::swap(left, right);
            if (op == u"<"_s) effectiveOp = u">"_s;
            else if (op == u">"_s) effectiveOp = u"<"_s;
            else if (op == u"<="_s) effectiveOp = u">="_s;
            else if (op == u">="_s) effectiveOp = u"<="_s;
        }
        if (right.isLiteral) {
            const bool blank = right.literal.isNull() ||
                               (right.literal.typeId() == QMetaType::QString && right.literal.toString().isEmpty());
            // Blanks are stored as NULL, so = '' or = null becomes IS NULL, and <> becomes IS NOT
            // NULL. With <, > and the like, a blank is bound as an ordinary value instead.
            if (blank && (effectiveOp == u"="_s || effectiveOp == u"<>"_s))
                return left.sql + (effectiveOp == u"="_s ? u" IS NULL"_s : u" IS NOT NULL"_s);
            const QString text = right.literal.toString();
            // With nome = 'SIL*' the prefix SIL is bound twice, once for length(?) and once for
            // the comparison, since the shared SQL takes plain "?" parameters. #'SIL*' is exact
            // and compares the asterisk too.
            if (effectiveOp == u"="_s && !right.exact && right.literal.typeId() == QMetaType::QString &&
                text.endsWith(u'*')) {
                // partial match: the text before the asterisk starts the field
                const QString prefix = text.left(text.size() - 1);
                params_ << prefix << prefix;
                return u"substr("_s + left.sql + u", 1, length(?)) = ?"_s;
            }
        }
        const QString lhs = left.sql;
        // A field on the right (field compared with field) goes in as SQL, with nothing bound.
        const QString rhs = right.isLiteral ? bindLiteral(right, left.field) : right.sql;
        return lhs + u' ' + effectiveOp + u' ' + rhs;
    }

    QString sqlOf(const Operand& o, const FieldDef* against)
    {
        // A literal is converted only when a field is passed in. "is null" passes none, so "5 is
        // null" binds 5 as it was written.
        return o.isLiteral ? bindLiteral(o, against) : o.sql;
    }

    // lex_ is declared first, so it is built before the constructor body calls advance().
    Lexer lex_;
    const TableDef& table_;
    Token tok_;
    QVariantList params_;
};

}  // namespace

// Doubling each single quote lets the Lexer read the text back unchanged, and the '#' makes it
// exact: O'B* becomes #'O''B*', which matches the asterisk literally.
QString literalExato(const QString& text)
{
    QString s = text;
    return u"#'"_s + s.replace(u'\'', u"''"_s) + u'\'';
}

SqlCondition compileFilter(const QString& text, const TableDef& table)
{
    // A blank or whitespace-only filter gives a default SqlCondition.
    if (text.trimmed().isEmpty())
        return {};
    return Parser(text, table).parse();
}

}  // namespace pcp
