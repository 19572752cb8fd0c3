/*
 * Parses report expression text into a tree of Node values and evaluates that tree against a
 * Context. The Lexer turns the text into tokens on demand, and the Parser pulls them one at a time
 * in a recursive descent whose levels set precedence: or, and, not, comparisons, + - &, * / mod
 * div, signs, then literals, names, calls and parentheses. Expression::parse runs the Parser,
 * keeps the first error with its offset and drops the tree when there is one. evaluate() walks the
 * tree. It reads each Name through the bound kind and slot stored on the node, passes aggregates
 * and dataset counts to the Context, and runs every other call through callFunction.
 */
#include "reports/expression.h"
#include "core/text.h"

#include "db/values.h"
#include "reports/display_format.h"

#include <QLocale>
#include <QSet>
#include <cfloat>
#include <cmath>

namespace reports::expr {

namespace {

enum class Tok { End, Number, String, Ident, QuotedIdent, Op, LParen, RParen, Comma, Dot, Error };

struct Token {
    Tok kind = Tok::End;
    QString text;
    QVariant value;
    int pos = 0;
};

// Splits an expression into tokens one call at a time. It keeps only a read position and whether
// the last token was a dot, so it can never look back.
class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}

    // Returns the next token. At the end of the text it returns an End token, and it keeps
    // returning one on every later call. A Number or String token carries its converted value in
    // `value`, and an Error token carries its message in `text`.
    Token next()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
        Token t;
        t.pos = int(pos_);
        if (pos_ >= s_.size())
            return t;
        const QChar c = s_[pos_];
        // Digits followed by '.' and at least one more digit make a double: "3.14" gives 3.14, "7"
        // gives the integer 7. "12." gives 12 and then a Dot token, so a dot with nothing after it
        // is left for the parser.
        if (c.isDigit()) {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && s_[pos_].isDigit())
                ++pos_;
            bool isDouble = false;
            if (pos_ + 1 < s_.size() && s_[pos_] == u'.' && s_[pos_ + 1].isDigit()) {
                isDouble = true;
                ++pos_;
                while (pos_ < s_.size() && s_[pos_].isDigit())
                    ++pos_;
            }
            t.kind = Tok::Number;
            t.text = s_.mid(start, pos_ - start);
            if (isDouble)
                t.value = t.text.toDouble();
            else
                t.value = t.text.toLongLong();
            return t;
        }
        // Inside single quotes a doubled quote is a literal quote, so 'it''s' gives it's. Inside
        // double quotes both "" and a backslash escape work, so "a\"b" gives a"b. A backslash
        // means nothing special inside single quotes.
        if (c == u'\'' || c == u'"') {
            // 'text' with '' for a quote; "text" likewise (also \").
            QString out;
            ++pos_;
            while (pos_ < s_.size()) {
                const QChar d = s_[pos_];
                if (d == u'\\' && c == u'"' && pos_ + 1 < s_.size()) {
                    out += s_[pos_ + 1];
                    pos_ += 2;
                    continue;
                }
                if (d == c) {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == c) {
                        out += c;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    // A quoted string right after a dot is a field name rather than a text value,
                    // so ds.'unit price' can name a field whose name has spaces.
                    t.kind = prevWasDot_ ? Tok::QuotedIdent : Tok::String;
                    t.text = out;
                    t.value = out;
                    prevWasDot_ = false;
                    return t;
                }
                out += d;
                ++pos_;
            }
            // Reaching the end of the text before the closing quote is an error rather than an
            // open string.
            t.kind = Tok::Error;
            t.text = QStringLiteral("kapanmamış metin");
            return t;
        }
        // Identifiers start with a letter or underscore. Keywords such as and, or, not, mod, true
        // and null also come back as Ident tokens, and the parser tells them apart.
        if (c.isLetter() || c == u'_') {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == u'_'))
                ++pos_;
            t.kind = Tok::Ident;
            t.text = s_.mid(start, pos_ - start);
            prevWasDot_ = false;
            return t;
        }
        // Every punctuation token clears the after-dot flag; only '.' sets it again below.
        prevWasDot_ = false;
        ++pos_;
        switch (c.unicode()) {
            case '(':
                t.kind = Tok::LParen;
                return t;
            case ')':
                t.kind = Tok::RParen;
                return t;
            case ',':
                t.kind = Tok::Comma;
                return t;
            case '.':
                t.kind = Tok::Dot;
                prevWasDot_ = true;
                return t;
            case '+':
            case '-':
            case '*':
            case '/':
            case '&':
                t.kind = Tok::Op;
                t.text = QString(c);
                return t;
            // Both "=" and "==" become the single operator "=".
            case '=':
                t.kind = Tok::Op;
                t.text = QStringLiteral("=");
                if (pos_ < s_.size() && s_[pos_] == u'=')
                    ++pos_;
                return t;
            // "!=" is turned into "<>", so the parser has one spelling for not-equal. A '!' on its
            // own falls through to the unexpected-character error.
            case '!':
                if (pos_ < s_.size() && s_[pos_] == u'=') {
                    ++pos_;
                    t.kind = Tok::Op;
                    t.text = QStringLiteral("<>");
                    return t;
                }
                break;
            // '<' may join the next character to make "<=" or "<>"; any other character after it
            // is left for the next token.
            case '<':
                t.kind = Tok::Op;
                if (pos_ < s_.size() && (s_[pos_] == u'=' || s_[pos_] == u'>')) {
                    t.text = QString(c) + s_[pos_];
                    ++pos_;
                } else {
                    t.text = QStringLiteral("<");
                }
                return t;
            case '>':
                t.kind = Tok::Op;
                if (pos_ < s_.size() && s_[pos_] == u'=') {
                    t.text = QStringLiteral(">=");
                    ++pos_;
                } else {
                    t.text = QStringLiteral(">");
                }
                return t;
            default:
                break;
        }
        t.kind = Tok::Error;
        t.text = QStringLiteral("beklenmeyen karakter '%1'").arg(c);
        return t;
    }

private:
    // The lexer holds a reference to the text rather than a copy, so the string must live at least
    // as long as the lexer does.
    const QString& s_;
    qsizetype pos_ = 0;
    // Set only by a Dot token and cleared by identifiers, quoted strings and punctuation; it
    // decides whether the next quoted string is a String or a QuotedIdent.
    bool prevWasDot_ = false;
};

// Names of every accepted function, in lower case, built once on first use. parseCall looks up the
// lower-cased name, and isKnownFunction lower-cases its argument before the lookup.
const QSet<QString>& functionNames()
{
    static const QSet<QString> names = {
        QStringLiteral("iif"),   QStringLiteral("if"),       QStringLiteral("format"),    QStringLiteral("str"),
        QStringLiteral("text"),  QStringLiteral("num"),      QStringLiteral("val"),       QStringLiteral("upper"),
        QStringLiteral("lower"), QStringLiteral("trim"),     QStringLiteral("len"),       QStringLiteral("length"),
        QStringLiteral("left"),  QStringLiteral("right"),    QStringLiteral("mid"),       QStringLiteral("substr"),
        QStringLiteral("copy"),  QStringLiteral("replace"),  QStringLiteral("pos"),       QStringLiteral("round"),
        QStringLiteral("trunc"), QStringLiteral("int"),      QStringLiteral("abs"),       QStringLiteral("floor"),
        QStringLiteral("ceil"),  QStringLiteral("coalesce"), QStringLiteral("nz"),        QStringLiteral("isnull"),
        QStringLiteral("empty"), QStringLiteral("date"),     QStringLiteral("day"),       QStringLiteral("month"),
        QStringLiteral("year"),  QStringLiteral("now"),      QStringLiteral("today"),     QStringLiteral("monthname"),
        QStringLiteral("sum"),   QStringLiteral("count"),    QStringLiteral("avg"),       QStringLiteral("min"),
        QStringLiteral("max"),   QStringLiteral("contains"), QStringLiteral("startswith")};
    return names;
}

// Maps the five aggregate names to their kind. min and max may still be turned back into plain
// functions by parseCall when they get two values.
Aggregate aggregateOf(const QString& f)
{
    if (f == QLatin1String("sum"))
        return Aggregate::Sum;
    if (f == QLatin1String("count"))
        return Aggregate::Count;
    if (f == QLatin1String("avg"))
        return Aggregate::Avg;
    if (f == QLatin1String("min"))
        return Aggregate::Min;
    if (f == QLatin1String("max"))
        return Aggregate::Max;
    return Aggregate::None;
}

// Reads a trailing scope argument. Only a one-part name spelled group, band, report or page, in
// any letter case, counts; anything else gives no scope.
std::optional<Scope> scopeOf(const Node& n)
{
    if (n.kind != Node::Kind::Name || n.parts.size() != 1)
        return std::nullopt;
    const QString s = n.parts[0].toLower();
    if (s == QLatin1String("group"))
        return Scope::Group;
    if (s == QLatin1String("band"))
        return Scope::Band;
    if (s == QLatin1String("report"))
        return Scope::Report;
    if (s == QLatin1String("page"))
        return Scope::Page;
    return std::nullopt;
}

// A recursive-descent parser that keeps one token of lookahead in tok_. Each parse method stops at
// the first token it cannot use and leaves that token for its caller. Once error_ is set the loops
// stop taking operators, so the parse winds down quickly.
class Parser {
public:
    // Reads the first token at once, so tok_ is always the token the parser is looking at.
    explicit Parser(const QString& text) : lexer_(text) { advance(); }

    std::unique_ptr<Node> parseAll()
    {
        auto n = parseOr();
        if (!error_.isEmpty())
            return nullptr;
        // A complete expression followed by more tokens is an error, for example "a b" or a name
        // with a second dot, as in a.b.c.
        if (tok_.kind != Tok::End) {
            fail(QStringLiteral("ifade fazla: '%1'").arg(tok_.text.isEmpty() ? QStringLiteral("?") : tok_.text));
            return nullptr;
        }
        return n;
    }
    // Holds only the first error message, because fail() ignores later ones. It stays empty when
    // the parse succeeds.
    QString error_;
    int errorPos_ = 0;

private:
    // An Error token from the lexer becomes the parse error at once, and its message is the
    // lexer's text.
    void advance()
    {
        tok_ = lexer_.next();
        if (tok_.kind == Tok::Error)
            fail(tok_.text);
    }
    // Only the first message counts, and its position is that of the current token, so later
    // errors caused by the first one never replace it.
    void fail(const QString& message)
    {
        if (error_.isEmpty()) {
            error_ = message;
            errorPos_ = tok_.pos;
        }
    }
    // Keywords are compared without regard to case, so AND, And and and are the same operator.
    bool isWord(const char* w) const
    {
        return tok_.kind == Tok::Ident && tok_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char* op) const { return tok_.kind == Tok::Op && tok_.text == QLatin1String(op); }

    // Each nesting (parentheses, arguments, "not" and signs) is a level of
    // recursion here and in every later walk of the tree, and so is each
    // operator of a chain: a template cannot nest deeper or chain longer than
    // any report needs, so that a damaged or hostile one ends in a message
    // instead of exhausting the stack.
    static constexpr int kMaxNesting = 200;
    static constexpr int kMaxOperators = 2000;
    // Current recursion depth, raised and lowered by Nesting.
    int depth_ = 0;
    // Count of binary nodes built so far across the whole expression. Unlike depth_, it is never
    // lowered.
    int operators_ = 0;
    // A guard that raises depth_ when it is created and lowers it when it goes out of scope. `ok`
    // is false once the limit is passed; the caller then returns an empty node and the error is
    // already recorded.
    struct Nesting {
        explicit Nesting(Parser& p) : parser(p)
        {
            ok = ++parser.depth_ <= kMaxNesting;
            if (!ok)
                parser.fail(QStringLiteral("ifade çok iç içe"));
        }
        ~Nesting() { --parser.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        Parser& parser;
        bool ok = true;
    };

    // Counts each binary operator before building its node. Past the limit the node is still
    // built, but fail() has set error_, so the surrounding loops stop.
    std::unique_ptr<Node> binary(Op op, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        if (++operators_ > kMaxOperators)
            fail(QStringLiteral("ifade çok uzun"));
        auto n = std::make_unique<Node>();
        n->kind = Node::Kind::Binary;
        n->op = op;
        n->args.push_back(std::move(l));
        n->args.push_back(std::move(r));
        return n;
    }

    // The entry point for the whole expression, for each parenthesised group and for each call
    // argument. Because the Nesting guard sits here, each of these counts as one level of depth.
    std::unique_ptr<Node> parseOr()
    {
        const Nesting nesting(*this);
        if (!nesting.ok)
            return std::make_unique<Node>();
        auto l = parseAnd();
        while (error_.isEmpty() && isWord("or")) {
            advance();
            l = binary(Op::Or, std::move(l), parseAnd());
        }
        return l;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto l = parseNot();
        while (error_.isEmpty() && isWord("and")) {
            advance();
            l = binary(Op::And, std::move(l), parseNot());
        }
        return l;
    }
    std::unique_ptr<Node> parseNot()
    {
        if (isWord("not")) {
            const Nesting nesting(*this);
            if (!nesting.ok)
                return std::make_unique<Node>();
            advance();
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::Unary;
            n->op = Op::Not;
            n->args.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }
    // Comparisons group from the left like the other binary levels: a = b = c compares the
    // true/false result of a = b with c.
    std::unique_ptr<Node> parseCompare()
    {
        auto l = parseAdd();
        while (error_.isEmpty() && tok_.kind == Tok::Op) {
            Op op;
            if (isOp("="))
                op = Op::Eq;
            else if (isOp("<>"))
                op = Op::Ne;
            else if (isOp("<"))
                op = Op::Lt;
            else if (isOp("<="))
                op = Op::Le;
            else if (isOp(">"))
                op = Op::Gt;
            else if (isOp(">="))
                op = Op::Ge;
            else
                break;
            advance();
            l = binary(op, std::move(l), parseAdd());
        }
        return l;
    }
    std::unique_ptr<Node> parseAdd()
    {
        auto l = parseMul();
        while (error_.isEmpty() && (isOp("+") || isOp("-") || isOp("&"))) {
            // "&" always joins as text, while "+" joins only when one side is text (see evaluate).
            const Op op = isOp("+") ? Op::Add : isOp("-") ? Op::Sub : Op::Join;
            advance();
            l = binary(op, std::move(l), parseMul());
        }
        return l;
    }
    std::unique_ptr<Node> parseMul()
    {
        auto l = parseUnary();
        while (error_.isEmpty() && (isOp("*") || isOp("/") || isWord("mod") || isWord("div"))) {
            // The word "div" gives the same Op::Div as "/", so it divides as a double too.
            const Op op = isOp("*") ? Op::Mul : isOp("/") ? Op::Div : isWord("mod") ? Op::Mod : Op::Div;
            advance();
            l = binary(op, std::move(l), parseUnary());
        }
        return l;
    }
    std::unique_ptr<Node> parseUnary()
    {
        // A unary plus gives back its operand unchanged. A minus wraps it in a Neg node, so "--x"
        // becomes Neg(Neg(x)). Each sign adds one level of depth.
        if (isOp("-") || isOp("+")) {
            const Nesting nesting(*this);
            if (!nesting.ok)
                return std::make_unique<Node>();
            const bool neg = isOp("-");
            advance();
            auto operand = parseUnary();
            if (!neg)
                return operand;
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::Unary;
            n->op = Op::Neg;
            n->args.push_back(std::move(operand));
            return n;
        }
        return parsePrimary();
    }
    std::unique_ptr<Node> parsePrimary()
    {
        auto n = std::make_unique<Node>();
        switch (tok_.kind) {
            case Tok::Number:
            case Tok::String:
                n->literal = tok_.value;
                advance();
                return n;
            case Tok::LParen: {
                advance();
                auto inner = parseOr();
                if (tok_.kind != Tok::RParen)
                    fail(QStringLiteral("')' bekleniyor"));
                else
                    advance();
                return inner;
            }
            case Tok::Ident: {
                const QString word = tok_.text;
                const QString lower = word.toLower();
                advance();
                // true, false and null are words in any case. They become literals before the
                // check for '(' and so can never be function names.
                if (lower == QLatin1String("true") || lower == QLatin1String("false")) {
                    n->literal = lower == QLatin1String("true");
                    return n;
                }
                if (lower == QLatin1String("null")) {
                    n->literal = QVariant();
                    return n;
                }
                // An identifier directly followed by '(' is a call; the name goes on in lower
                // case.
                if (tok_.kind == Tok::LParen)
                    return parseCall(lower);
                n->kind = Node::Kind::Name;
                n->parts << word;
                // A name has at most one dot: "dataset.field" gives two parts. After the dot a
                // plain identifier, a quoted name or a string is accepted.
                if (tok_.kind == Tok::Dot) {
                    advance();
                    if (tok_.kind == Tok::Ident || tok_.kind == Tok::QuotedIdent || tok_.kind == Tok::String) {
                        n->parts << tok_.text;
                        advance();
                    } else {
                        fail(QStringLiteral("'.' sonrası alan adı bekleniyor"));
                    }
                }
                return n;
            }
            case Tok::End:
                fail(QStringLiteral("ifade eksik"));
                return n;
            default:
                fail(QStringLiteral("beklenmeyen '%1'").arg(tok_.text));
                return n;
        }
    }
    // Parses the argument list after the name. It checks the name against functionNames() only
    // after the closing ')', and then takes a trailing scope argument off aggregates.
    std::unique_ptr<Node> parseCall(const QString& name)
    {
        const int at = tok_.pos;
        advance();  // (
        auto n = std::make_unique<Node>();
        n->kind = Node::Kind::Call;
        n->function = name;
        if (tok_.kind != Tok::RParen) {
            for (;;) {
                n->args.push_back(parseOr());
                // Stops at the first error inside an argument and leaves the rest of the list
                // unread.
                if (!error_.isEmpty())
                    return n;
                if (tok_.kind == Tok::Comma) {
                    advance();
                    continue;
                }
                break;
            }
        }
        if (tok_.kind != Tok::RParen) {
            fail(QStringLiteral("')' bekleniyor"));
            return n;
        }
        advance();
        if (!functionNames().contains(name)) {
            // Set directly rather than through fail(), so the message points at the call's '(' and
            // not at the token after ')'.
            error_ = QStringLiteral("bilinmeyen işlev '%1'").arg(name);
            errorPos_ = at;
            return n;
        }
        n->aggregate = aggregateOf(name);
        if (n->aggregate != Aggregate::None) {
            if (!n->args.empty()) {
                // A scope name as the last argument is taken off only when it leaves a single
                // value, as in sum(x, group), or for count, where count(group) leaves no value at
                // all.
                if (auto s = scopeOf(*n->args.back()); s && (n->args.size() == 2 || n->aggregate == Aggregate::Count)) {
                    n->scope = *s;
                    n->args.pop_back();
                }
            }
            // After the scope is taken off, min(a, b) and max(a, b) become plain two-value
            // functions. sum, avg and count with two values are errors, and so are sum(), avg(),
            // min() and max() with none.
            if (n->args.size() > 1) {
                // min(a, b) / max(a, b): plain functions of two values.
                if (n->aggregate == Aggregate::Min || n->aggregate == Aggregate::Max)
                    n->aggregate = Aggregate::None;
                else
                    fail(QStringLiteral("%1() tek değer alır").arg(name));
            } else if (n->args.empty() && n->aggregate != Aggregate::Count) {
                fail(QStringLiteral("%1() bir değer ister").arg(name));
            }
        }
        return n;
    }

    Lexer lexer_;
    Token tok_;
};

// Looks for a one-part name equal to `lower`, which the caller passes already lower-cased.
// Function names and two-part names are not matched.
bool mentionsIn(const Node* n, const QString& lower)
{
    if (!n)
        return false;
    if (n->kind == Node::Kind::Name && n->parts.size() == 1 && n->parts[0].toLower() == lower)
        return true;
    for (const auto& a : n->args)
        if (mentionsIn(a.get(), lower))
            return true;
    return false;
}

// Appends the lower-cased dataset part of each two-part name to `out`, skipping any already there.
// Names keep the order in which they are first found.
void datasetsIn(const Node* n, QStringList& out)
{
    if (!n)
        return;
    if (n->kind == Node::Kind::Name && n->parts.size() == 2) {
        const QString ds = n->parts[0].toLower();
        if (!out.contains(ds))
            out << ds;
    }
    for (const auto& a : n->args)
        datasetsIn(a.get(), out);
}

// Only QString and QChar count as text; other types reach text only through toText().
bool isTextual(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar;
}

bool isDateTyped(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// Returns -1, 0 or 1. Two nulls are equal. Dates compare as dates when both sides convert. If
// either side is numeric or bool, both compare as numbers, and a null facing a number counts as 0,
// so null < 5. Otherwise the texts are compared with case sensitivity.
int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() && b.isNull())
        return 0;
    if (isDateTyped(a) || isDateTyped(b)) {
        const auto da = dateTimeOf(a);
        const auto dbt = dateTimeOf(b);
        if (da && dbt)
            return *da < *dbt ? -1 : (*da > *dbt ? 1 : 0);
    }
    const bool na = isNumeric(a) || a.typeId() == QMetaType::Bool || (a.isNull() && isNumeric(b));
    const bool nb = isNumeric(b) || b.typeId() == QMetaType::Bool || (b.isNull() && isNumeric(a));
    if (na || nb) {
        const auto x = a.isNull() ? std::optional<double>(0) : numberOf(a);
        const auto y = b.isNull() ? std::optional<double>(0) : numberOf(b);
        if (x && y)
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    const int c = QString::compare(toText(a), toText(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Wraps results in a double QVariant, so rounding functions always give a Double even for whole
// numbers.
QVariant numberResult(double d)
{
    return d;
}

// Runs the plain (non-aggregate) functions by name. An argument that is not given evaluates to
// null, and a name not handled here gives null.
QVariant callFunction(const Node& n, Context& ctx)
{
    const QString& f = n.function;
    // Each call of arg(i) evaluates that argument again, so iif() evaluates only the branch it
    // returns.
    auto arg = [&](size_t i) { return i < n.args.size() ? evaluate(*n.args[i], ctx) : QVariant(); };
    const size_t argc = n.args.size();
    if (f == QLatin1String("iif") || f == QLatin1String("if"))
        return truthy(arg(0)) ? arg(1) : arg(2);
    if (f == QLatin1String("format"))
        return formatValue(arg(0), toText(arg(1)));
    if (f == QLatin1String("str") || f == QLatin1String("text"))
        return toText(arg(0));
    if (f == QLatin1String("num") || f == QLatin1String("val"))
        return toNumber(arg(0));
    if (f == QLatin1String("upper"))
        return QLocale(QLocale::Turkish).toUpper(toText(arg(0)));
    if (f == QLatin1String("lower"))
        return core::turkishLower(toText(arg(0)));
    if (f == QLatin1String("trim"))
        return toText(arg(0)).trimmed();
    if (f == QLatin1String("len") || f == QLatin1String("length"))
        return qint64(toText(arg(0)).size());
    if (f == QLatin1String("left"))
        return toText(arg(0)).left(qMax(0, int(toNumber(arg(1)))));
    if (f == QLatin1String("right"))
        return toText(arg(0)).right(qMax(0, int(toNumber(arg(1)))));
    if (f == QLatin1String("mid") || f == QLatin1String("substr") || f == QLatin1String("copy")) {
        const QString s = toText(arg(0));
        // Positions are 1-based and clamped to at least 1: mid("abcdef", 2, 3) starts at index 1
        // and gives "bcd". Without a length it returns the rest of the text.
        const int from = qMax(1, int(toNumber(arg(1)))) - 1;
        return argc > 2 ? s.mid(from, qMax(0, int(toNumber(arg(2))))) : s.mid(from);
    }
    if (f == QLatin1String("replace"))
        return toText(arg(0)).replace(toText(arg(1)), toText(arg(2)));
    // The text to find comes first and the text to search second. The result is 1-based, and 0
    // when the text is not found, because indexOf's -1 plus one is 0.
    if (f == QLatin1String("pos"))
        return qint64(toText(arg(1)).indexOf(toText(arg(0))) + 1);
    if (f == QLatin1String("contains"))
        return toText(arg(0)).contains(toText(arg(1)), Qt::CaseInsensitive);
    if (f == QLatin1String("startswith"))
        return toText(arg(0)).startsWith(toText(arg(1)), Qt::CaseInsensitive);
    if (f == QLatin1String("round")) {
        // p is 10 to the power of the digit count. The tiny upward nudge makes a product that lies
        // just below .5 in binary, as 2.675 * 100 does, round up: round(2.675, 2) gives 268 / 100
        // = 2.68.
        const double p = std::pow(10.0, argc > 1 ? toNumber(arg(1)) : 0.0);
        const double v = toNumber(arg(0));
        return numberResult(std::round(v * p * (1.0 + 4 * DBL_EPSILON)) / p);
    }
    if (f == QLatin1String("trunc") || f == QLatin1String("int"))
        return numberResult(std::trunc(toNumber(arg(0))));
    if (f == QLatin1String("abs"))
        return numberResult(std::fabs(toNumber(arg(0))));
    if (f == QLatin1String("floor"))
        return numberResult(std::floor(toNumber(arg(0))));
    if (f == QLatin1String("ceil"))
        return numberResult(std::ceil(toNumber(arg(0))));
    if (f == QLatin1String("coalesce") || f == QLatin1String("nz")) {
        for (size_t i = 0; i < argc; ++i) {
            const QVariant v = arg(i);
            // Skips nulls and empty texts, but whitespace-only text counts as a value here, unlike
            // isnull().
            if (!v.isNull() && !(isTextual(v) && v.toString().isEmpty()))
                return v;
        }
        // nz(x) with a single argument falls back to 0; coalesce, or nz with more arguments, falls
        // back to null.
        return f == QLatin1String("nz") && argc == 1 ? QVariant(0) : QVariant();
    }
    if (f == QLatin1String("isnull") || f == QLatin1String("empty")) {
        const QVariant v = arg(0);
        return v.isNull() || (isTextual(v) && v.toString().trimmed().isEmpty());
    }
    if (f == QLatin1String("min") || f == QLatin1String("max")) {
        const QVariant a = arg(0);
        const QVariant b = arg(1);
        const int c = compareValues(a, b);
        // Compares with compareValues. On a tie min and max both return the first argument.
        return (f == QLatin1String("min")) == (c <= 0) ? a : b;
    }
    if (f == QLatin1String("now"))
        return QDateTime::currentDateTime();
    if (f == QLatin1String("today"))
        return QDate::currentDate();
    if (f == QLatin1String("date")) {
        const auto dt = dateTimeOf(arg(0));
        return dt ? QVariant(dt->date()) : QVariant();
    }
    if (f == QLatin1String("day") || f == QLatin1String("month") || f == QLatin1String("year")) {
        const auto dt = dateTimeOf(arg(0));
        if (!dt)
            return {};
        const QDate d = dt->date();
        return qint64(f == QLatin1String("day") ? d.day() : f == QLatin1String("month") ? d.month() : d.year());
    }
    if (f == QLatin1String("monthname")) {
        const QVariant v = arg(0);
        int m = 0;
        // Takes either a date or a month number. Anything outside 1 to 12, including unparsable
        // input that becomes 0, gives an empty string.
        if (const auto dt = dateTimeOf(v))
            m = dt->date().month();
        else
            m = int(toNumber(v));
        if (m < 1 || m > 12)
            return QString();
        return QLocale(QLocale::Turkish).standaloneMonthName(m);
    }
    return {};
}

}  // namespace

// Always returns an Expression. On failure the tree is dropped and the message and offset are
// kept, so callers must check the error before evaluating.
std::shared_ptr<Expression> Expression::parse(const QString& text)
{
    auto e = std::make_shared<Expression>();
    e->text_ = text;
    Parser p(text);
    e->root_ = p.parseAll();
    if (!p.error_.isEmpty()) {
        e->error_ = p.error_;
        e->errorOffset_ = p.errorPos_;
        e->root_.reset();
    }
    return e;
}

bool Expression::mentions(const QString& name) const
{
    return mentionsIn(root_.get(), name.toLower());
}

void Expression::collectDatasets(QStringList& out) const
{
    datasetsIn(root_.get(), out);
}

bool isKnownFunction(const QString& name)
{
    return functionNames().contains(name.toLower());
}

// Null is false. Bools are themselves, and numbers are true when non-zero. Text is false when it
// is empty after trimming, "0" or "false" in any case. Every other type, dates included, is true.
bool truthy(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumeric(v))
        return v.toDouble() != 0.0;
    if (isTextual(v)) {
        const QString s = v.toString().trimmed();
        return !s.isEmpty() && s != QLatin1String("0") && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    return true;
}

// Null gives 0. Values that numberOf() accepts are used as they are. Other text is read in Turkish
// style by removing every '.' and turning ',' into the decimal point, so "1.234,5" gives 1234.5.
// Anything still unreadable gives 0.
double toNumber(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    if (auto n = numberOf(v))
        return *n;
    if (isTextual(v)) {
        // Turkish-style typed numbers: "1.234,5".
        QString s = v.toString().trimmed();
        s.remove(u'.');
        s.replace(u',', u'.');
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? d : 0.0;
    }
    return 0.0;
}

QString toText(const QVariant& v)
{
    return defaultText(v);
}

// Evaluates a node depth-first with plain recursion. The parser's depth and operator limits keep
// that recursion bounded.
QVariant evaluate(const Node& n, Context& ctx)
{
    switch (n.kind) {
        case Node::Kind::Literal:
            return n.literal;
        case Node::Kind::Name:
            // Names are read through the binding stored on the node. A bare dataset name gives its
            // report-wide row count, and an unbound name gives null.
            switch (n.bound) {
                case Node::Bound::Column:
                    return ctx.column(n.slot, n.column);
                case Node::Bound::Variable:
                    return ctx.variable(n.slot);
                case Node::Bound::Parameter:
                    return n.parameter;
                case Node::Bound::Dataset:
                    return qint64(ctx.datasetCount(n.slot, Scope::Report));
                default:
                    return {};
            }
        case Node::Kind::Unary: {
            const QVariant v = evaluate(*n.args[0], ctx);
            if (n.op == Op::Not)
                return !truthy(v);
            // Negation keeps non-double numbers as integers, so -(5) gives the integer -5;
            // anything else becomes a double through toNumber.
            if (isNumeric(v) && v.typeId() != QMetaType::Double)
                return -v.toLongLong();
            return -toNumber(v);
        }
        case Node::Kind::Binary: {
            // and and or evaluate the right side only when the left side does not already decide
            // the result.
            if (n.op == Op::And)
                return truthy(evaluate(*n.args[0], ctx)) && truthy(evaluate(*n.args[1], ctx));
            if (n.op == Op::Or)
                return truthy(evaluate(*n.args[0], ctx)) || truthy(evaluate(*n.args[1], ctx));
            const QVariant a = evaluate(*n.args[0], ctx);
            const QVariant b = evaluate(*n.args[1], ctx);
            switch (n.op) {
                case Op::Join:
                    return toText(a) + toText(b);
                case Op::Add:
                    // If either side is text, + joins texts, so "No " + 5 gives "No 5". The &
                    // operator always joins.
                    if (isTextual(a) || isTextual(b))
                        return toText(a) + toText(b);
                    // A date plus a number adds that many days, converted to seconds: date + 1.5
                    // adds 129600 seconds.
                    if (isDateTyped(a) && !isDateTyped(b))
                        return dateTimeOf(a)->addSecs(qint64(std::llround(toNumber(b) * 86400.0)));
                    // Two integer-typed operands stay integers; any double, or anything else that
                    // is not text or a date, goes through toNumber and gives a double.
                    if (isNumeric(a) && isNumeric(b) && a.typeId() != QMetaType::Double &&
                        b.typeId() != QMetaType::Double)
                        return a.toLongLong() + b.toLongLong();
                    return toNumber(a) + toNumber(b);
                case Op::Sub:
                    if (isDateTyped(a) && isDateTyped(b))
                        return double(dateTimeOf(b)->secsTo(*dateTimeOf(a))) / 86400.0;
                    if (isNumeric(a) && isNumeric(b) && a.typeId() != QMetaType::Double &&
                        b.typeId() != QMetaType::Double)
                        return a.toLongLong() - b.toLongLong();
                    return toNumber(a) - toNumber(b);
                case Op::Mul:
                    if (isNumeric(a) && isNumeric(b) && a.typeId() != QMetaType::Double &&
                        b.typeId() != QMetaType::Double)
                        return a.toLongLong() * b.toLongLong();
                    return toNumber(a) * toNumber(b);
                case Op::Div: {
                    const double d = toNumber(b);
                    if (d == 0.0)
                        return 0.0;  // a report prints a zero, not an error
                    return toNumber(a) / d;
                }
                case Op::Mod: {
                    // Both sides are cut to integers first, so 7.9 mod 2 is 7 % 2 = 1. Modulo by
                    // zero gives 0.
                    const qint64 d = qint64(toNumber(b));
                    return d == 0 ? qint64(0) : qint64(toNumber(a)) % d;
                }
                case Op::Eq:
                    return compareValues(a, b) == 0;
                case Op::Ne:
                    return compareValues(a, b) != 0;
                case Op::Lt:
                    return compareValues(a, b) < 0;
                case Op::Le:
                    return compareValues(a, b) <= 0;
                case Op::Gt:
                    return compareValues(a, b) > 0;
                case Op::Ge:
                    return compareValues(a, b) >= 0;
                default:
                    return {};
            }
        }
        case Node::Kind::Call:
            if (n.aggregate != Aggregate::None) {
                // count(dataset), with or without a scope, is answered by the dataset's row count
                // in that scope. All other aggregates are handed to the Context with the whole
                // node.
                if (n.aggregate == Aggregate::Count && n.args.size() == 1 && n.args[0]->kind == Node::Kind::Name &&
                    n.args[0]->bound == Node::Bound::Dataset)
                    return qint64(ctx.datasetCount(n.args[0]->slot, n.scope));
                return ctx.aggregate(n);
            }
            return callFunction(n, ctx);
    }
    return {};
}

}  // namespace reports::expr
