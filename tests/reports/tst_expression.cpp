/*
 * Tests of the report expression language: parsing text into a Node tree, evaluating it, and the
 * parser's error messages and limits on nesting and length. A local helper binds every name
 * directly to a parameter value from a map. Evaluation therefore runs against a context that
 * answers nothing for columns, variables, aggregates and dataset counts. Parsed trees are also
 * checked for their root's aggregate, scope and arguments, for the names they mention and for the
 * datasets they refer to.
 */
#include "reports/expression.h"

#include <QtTest>

using namespace reports::expr;

namespace {

// Names resolve to fixed values; no datasets.
class FixedContext : public Context {
public:
    // Every lookup returns an invalid QVariant and counts no datasets, so any shown value must
    // come from literals or the bound parameters.
    QVariant column(int, int) const override { return {}; }
    QVariant variable(int) const override { return {}; }
    QVariant aggregate(const Node&) override { return {}; }
    int datasetCount(int, Scope) override { return 0; }
};

// Visits children first and marks every Name node as a bound parameter. Its value is looked up
// under its parts joined with dots, so fatura.'sum(Tutar)' reads the key fatura.sum(Tutar). A name
// missing from the map gets an invalid QVariant and acts as null.
void bindLiterals(const Node& n, const QVariantMap& values)
{
    for (const auto& a : n.args)
        bindLiterals(*a, values);
    if (n.kind == Node::Kind::Name) {
        n.bound = Node::Bound::Parameter;
        n.parameter = values.value(n.parts.join(u'.'));
    }
}

QVariant eval(const QString& text, const QVariantMap& values = {})
{
    auto e = Expression::parse(text);
    // A failed parse is returned as text with the parser's message, so a bad values row fails its
    // comparison and shows why.
    if (!e->ok())
        return QStringLiteral("ERROR: ") + e->error();
    bindLiterals(*e->root(), values);
    FixedContext ctx;
    return evaluate(*e, ctx);
}

}  // namespace

class TstExpression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void values_data();
    void values();
    void errors_data();
    void errors();
    void aggregatesAndScopes();
};

void TstExpression::values_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");  // shown with toText
    QTest::newRow("arithmetic") << "1 + 2 * 3"
                                << "7";
    QTest::newRow("parentheses") << "(1 + 2) * 3"
                                 << "9";
    QTest::newRow("division") << "10 / 4"
                              << "2,5";
    // Division by zero yields 0 instead of an error.
    QTest::newRow("division by zero") << "10 / 0"
                                      << "0";
    QTest::newRow("unary") << "-3 + 5"
                           << "2";
    // 150 levels of parentheses and a 500-term chain stay within the parser's limits; the error
    // rows below use 20000 levels and a 2002-term chain.
    QTest::newRow("nested within bounds") << QString(150, u'(') + "1" + QString(150, u')') << "1";
    QTest::newRow("chain within bounds") << QString("1+").repeated(499) + "1"
                                         << "500";
    // + joins as text when either side is text, turning numbers into digits; & joins even two
    // numbers, so 1 & 2 gives 12.
    QTest::newRow("join") << "'Sayfa ' + 3 + ' / ' + 12"
                          << "Sayfa 3 / 12";
    QTest::newRow("join amp") << "1 & 2"
                              << "12";
    // fatura.Tutar is bound to 1250.5, so the first branch is taken.
    QTest::newRow("iif") << "iif(fatura.Tutar > 100, 'büyük', 'küçük')"
                         << "büyük";
    QTest::newRow("comparison text") << "iif(a = 'x', 1, 0)"
                                     << "1";
    QTest::newRow("and or not") << "iif(not (1 > 2) and (2 > 1 or 0), 'e', 'h')"
                                << "e";
    QTest::newRow("format") << "format(fatura.Tutar, '#,##0.00')"
                            << "1.250,50";
    // upper follows Turkish casing: dotted i becomes İ and dotless ı becomes I.
    QTest::newRow("upper turkish") << "upper('istanbul ılık')"
                                   << "İSTANBUL ILIK";
    // 2.345 at two places gives 2,35, so the half rounds up.
    QTest::newRow("round") << "round(2.345, 2)"
                           << "2,35";
    // mid counts from 1: start 2, length 3 on Manager gives ana.
    QTest::newRow("mid") << "mid('Manager', 2, 3)"
                         << "ana";
    // bos is bound to a null QVariant; added to 5 it gives 5.
    QTest::newRow("null plus") << "bos + 5"
                               << "5";
    QTest::newRow("coalesce") << "coalesce(bos, 'yok')"
                              << "yok";
    // gun is 7 December 2026: 7 + 12 * 100 = 1207.
    QTest::newRow("dates") << "day(gun) + month(gun) * 100"
                           << "1207";
    QTest::newRow("monthname") << "monthname(gun)"
                               << "Aralık";
    QTest::newRow("scalar min") << "min(3, 2)"
                                << "2";
    // Quoting a part lets a column name hold parentheses.
    QTest::newRow("quoted column") << "fatura.'sum(Tutar)'"
                                   << "9";
}

void TstExpression::values()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    // Every values row sees these same bindings; a name not listed here evaluates as null.
    const QVariantMap values{{"fatura.Tutar", 1250.5},
                             {"a", "x"},
                             {"gun", QDate(2026, 12, 7)},
                             {"fatura.sum(Tutar)", 9},
                             {"bos", QVariant()}};
    QCOMPARE(toText(eval(expression, values)), expected);
}

void TstExpression::errors_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing operand") << "1 +"
                                     << "ifade eksik";
    QTest::newRow("unclosed paren") << "(1 + 2"
                                    << "')' bekleniyor";
    QTest::newRow("unknown function") << "topla(1)"
                                      << "bilinmeyen işlev 'topla'";
    QTest::newRow("unclosed text") << "'abc"
                                   << "kapanmamış metin";
    QTest::newRow("trailing") << "1 2"
                              << "ifade fazla: '2'";
    // Nesting and chains past what any report needs end in a message, not in
    // an exhausted stack.
    QTest::newRow("deep parentheses") << QString(20000, u'(') + "1" + QString(20000, u')') << "ifade çok iç içe";
    QTest::newRow("deep signs") << QString(20000, u'-') + "1"
                                << "ifade çok iç içe";
    QTest::newRow("deep not") << QString("not ").repeated(20000) + "true"
                              << "ifade çok iç içe";
    // 5000 nested function calls reach the same depth limit through argument lists.
    QTest::newRow("deep arguments") << QString("abs(").repeated(5000) + "1" + QString(5000, u')') << "ifade çok iç içe";
    // A flat chain of 2002 terms has no nesting but is refused for its length, with a different
    // message from the depth rows.
    QTest::newRow("long chain") << QString("1+").repeated(2001) + "1"
                                << "ifade çok uzun";
}

void TstExpression::errors()
{
    QFETCH(QString, expression);
    QFETCH(QString, error);
    auto e = Expression::parse(expression);
    QVERIFY(!e->ok());
    QCOMPARE(e->error(), error);
}

void TstExpression::aggregatesAndScopes()
{
    // A trailing scope word is taken out of the argument list and stored as the node's scope,
    // leaving the single column argument.
    auto e = Expression::parse("sum(fdetay.Tutar, group)");
    QVERIFY(e->ok());
    QCOMPARE(e->root()->aggregate, Aggregate::Sum);
    QCOMPARE(e->root()->scope, Scope::Group);
    QCOMPARE(int(e->root()->args.size()), 1);
    // count() with no arguments still parses as a Count aggregate.
    auto c = Expression::parse("count()");
    QVERIFY(c->ok());
    QCOMPARE(c->root()->aggregate, Aggregate::Count);
    auto p = Expression::parse("Page + ' / ' + Pages");
    // mentions finds Pages from the lowercase pages, so the lookup ignores case.
    QVERIFY(p->mentions("pages"));
    QStringList ds;
    // collectDatasets gathers the dataset prefixes of dotted names in the order they appear.
    Expression::parse("fana.HESADI + fdetay.Tutar")->collectDatasets(ds);
    QCOMPARE(ds, QStringList({"fana", "fdetay"}));
}

QTEST_GUILESS_MAIN(TstExpression)
#include "tst_expression.moc"
