// The report parameters and their filter terms: how the terms render into bound conditions, the
// two forms of a check list, and the rows they choose on both engines.
#include "YearTestSupport.h"
#include "data/MethodsReports.h"
#include "data/ReportParams.h"
#include "data/storage/TableNames.h"

namespace {

namespace V = Db::View_DisplaySaleFactor;

// The SQL text is compared whole, so spacing and brackets count. An empty In list renders as "1 =
// 0" and chooses no row, while an empty AnyOf renders as nothing and filters nothing.
TEST(ReportFilter, EachOperatorRendersWithItsValuesBound)
{
    const struct {
        TFilterTerm term;
        QString sql;
        QVariantList values;
    } cases[] = {
        {TFilterTerm::equals(TFilterRole::Number, 7), QStringLiteral("Sale_Code = ?"), {7}},
        {{TFilterRole::Number, TFilterOp::NotEqual, {7}}, QStringLiteral("Sale_Code <> ?"), {7}},
        {{TFilterRole::Number, TFilterOp::AtLeast, {7}}, QStringLiteral("Sale_Code >= ?"), {7}},
        {{TFilterRole::Number, TFilterOp::AtMost, {7}}, QStringLiteral("Sale_Code <= ?"), {7}},
        {TFilterTerm::between(TFilterRole::Number, 3, 9), QStringLiteral("Sale_Code BETWEEN ? AND ?"), {3, 9}},
        {TFilterTerm::in(TFilterRole::Number, {3, 5, 8}), QStringLiteral("Sale_Code IN (?, ?, ?)"), {3, 5, 8}},
        {TFilterTerm::in(TFilterRole::Number, {}), QStringLiteral("1 = 0"), {}},
        {{TFilterRole::Number, TFilterOp::AnyOf, {3, 5}}, QStringLiteral("(Sale_Code = ?) OR (Sale_Code = ?)"), {3, 5}},
        {{TFilterRole::Number, TFilterOp::NoneOf, {3, 5}}, QStringLiteral("(Sale_Code <> ?) AND (Sale_Code <> ?)"), {3, 5}},
        {{TFilterRole::Number, TFilterOp::AnyOf, {}}, QString(), {}},
        // A typed text matches as typed: its "%" is no wildcard.
        {TFilterTerm::search(TFilterRole::Number, QStringLiteral("5%"), 0),
         SqlCondition::like(QStringLiteral("Sale_Code"), QStringLiteral("5%"), SqlCondition::LikeMode::StartsWith).sql(),
         {QStringLiteral("5!%%")}},
        {TFilterTerm::search(TFilterRole::Number, QStringLiteral("5"), 1),
         SqlCondition::like(QStringLiteral("Sale_Code"), QStringLiteral("5"), SqlCondition::LikeMode::Contains).sql(),
         {QStringLiteral("%5%")}},
    };
    for (const auto &c : cases) {
        // For the search terms the expected text comes from SqlCondition::like itself, so what
        // those rows pin down is the mode and the bound value. "5%" with mode 0 binds "5!%%": "!"
        // escapes the typed percent, and the last "%" is the wildcard.
        const SqlCondition rendered = RenderTerm(c.term, QStringLiteral("Sale_Code"));
        EXPECT_EQ(rendered.sql(), c.sql);
        EXPECT_EQ(rendered.values(), c.values) << c.sql.toStdString();
    }
    EXPECT_EQ(SqlCondition::notIn(QStringLiteral("A"), {1, 2}).sql(), QStringLiteral("A NOT IN (?, ?)"));
    // Leaving out an empty list excludes nothing, so the condition is empty, the opposite of the
    // "1 = 0" of an empty In.
    EXPECT_TRUE(SqlCondition::notIn(QStringLiteral("A"), {}).isEmpty());
    // A column name stands in the SQL text and cannot be bound like a value, so one that is no
    // plain name has to throw.
    EXPECT_THROW(SqlCondition::atLeast(QStringLiteral("A; DROP TABLE X"), 1), std::invalid_argument);
}

// Of a list of nine items under its heading (ten rows), six ticked or more leave out the unticked
// ones; five or fewer keep the ticked ones. All ticked and none ticked filter nothing.
TEST(ReportFilter, ACheckListTakesTheShorterOfItsTwoForms)
{
    QStringList items;
    for (int i = 1; i <= 9; ++i)
        items << QStringLiteral("نوع %1").arg(i);
    // Six of nine ticked leaves three, so the term holds the unticked items 7 to 9 under NoneOf.
    const TFilterTerm six = TFilterTerm::checkList(TFilterRole::KindList, items.mid(0, 6), items);
    EXPECT_EQ(six.Op, TFilterOp::NoneOf);
    EXPECT_EQ(six.Values, (QVariantList{items[6], items[7], items[8]}));
    // Five stays with the ticked form although four unticked would be fewer: the half is taken of
    // ten rows, heading included. The ticks are passed out of order to show that the term sorts
    // them back.
    const TFilterTerm five = TFilterTerm::checkList(TFilterRole::KindList, {items[4], items[0], items[2], items[1], items[3]}, items);
    EXPECT_EQ(five.Op, TFilterOp::AnyOf);
    EXPECT_EQ(five.Values, (QVariantList{items[0], items[1], items[2], items[3], items[4]})); // in the list's order
    // Both ends must give an empty condition. If none ticked came out as an empty In, the report
    // would show no rows.
    EXPECT_EQ(RenderTerm(TFilterTerm::checkList(TFilterRole::KindList, items, items), QStringLiteral("K")).sql(), QString());
    EXPECT_EQ(RenderTerm(TFilterTerm::checkList(TFilterRole::KindList, {}, items), QStringLiteral("K")).sql(), QString());
}

TEST(ReportFilter, TheParametersBecomeTermsOnTheSourcesColumns)
{
    TReportParams params;
    params.ToDate = QStringLiteral("1403/06/31");
    // Equal bounds collapse into "Sale_Code = ?" with one value; different ones would need two.
    params.FromDocCode = params.ToDocCode = 12;
    params.Persons = {4, 9};
    params.Filter << TFilterTerm::equals(TFilterRole::Barcode, QStringLiteral("6260000000011"));
    const TFilterColumns columns{{TFilterRole::Date, V::Sale_Date},
                                 {TFilterRole::Number, V::Sale_Code},
                                 {TFilterRole::Person, V::Person_Code},
                                 {TFilterRole::Barcode, V::Barcode}};
    // Terms() gives date, number and persons first and the terms of Filter last. Each is joined to
    // what stands before it, which is where the nested brackets and the order of the values come
    // from.
    const SqlCondition where = RenderFilter(params.Terms(), columns);
    EXPECT_EQ(where.sql(), QStringLiteral("(((Sale_Date <= ?) AND (Sale_Code = ?)) AND (Person_Code IN (?, ?))) AND (Barcode = ?)"));
    EXPECT_EQ(where.values(), (QVariantList{QStringLiteral("1403/06/31"), 12LL, 4LL, 9LL, QStringLiteral("6260000000011")}));
    // A term the source has no column for is the declaration's mistake, not an unfiltered report.
    params.FromWarehouse = 2;
    // Setting the warehouse adds a term whose role is not among the four columns above.
    EXPECT_THROW(RenderFilter(params.Terms(), columns), std::invalid_argument);
}

class ReportTerms : public YearDataBase
{
protected:
    // Three sales of two rows each, dated the first of months 01, 02 and 03. Sale 2 belongs to the
    // other person, and each sale has an exit kind of its own, so a filter on any of the three can
    // be read off the invoice numbers.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(YearDataBase::SetUp());
        year.goods(4010001, QStringLiteral("برنج"), QStringLiteral("کیلوگرم"));
        buyer = year.person(QStringLiteral("مریم"), QStringLiteral("احمدی"));
        other = year.person(QStringLiteral("علی"), QStringLiteral("رضایی"));
        const QStringList kinds{QStringLiteral("فروش کالا"), QStringLiteral("فروش خدمات"), QStringLiteral("برگشت از فروش")};
        for (int code = 1; code <= 3; ++code) {
            year.sale(code, QStringLiteral("1403/0%1/01").arg(code), code == 2 ? other : buyer, {{1, 100}, {2, 50}});
            exec(QStringLiteral("UPDATE Jobs_Sale SET Exit_Type = ? WHERE Sale_Code = ?"), {kinds[code - 1], code});
        }
    }

    // The invoice numbers of the sale invoice rows the parameters choose, row by row.
    QStringList invoices(const TReportParams &params)
    {
        ReportQuery q;
        // A query that fails to open returns a marker, so it can't pass for a report without rows.
        if (!q.open(TMethods::SaleInvoiceRows(params)))
            return {QStringLiteral("failed")};
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1.%2").arg(q.field(V::Sale_Code).asInt64()).arg(q.field(V::Entry_No).asInt64());
        return out;
    }

    qint64 buyer = 0, other = 0;
};

TEST_P(ReportTerms, TermsChooseTheRowsOfTheSource)
{
    TReportParams params;
    EXPECT_EQ(invoices(params), (QStringList{"1.1", "1.2", "2.1", "2.2", "3.1", "3.2"}));
    params.FromDate = QStringLiteral("1403/02/01");
    EXPECT_EQ(invoices(params), (QStringList{"2.1", "2.2", "3.1", "3.2"}));
    // The date bound set before still holds, so the buyer's sale 1 of month 01 stays out and sale
    // 3 remains.
    params.Persons = {buyer};
    EXPECT_EQ(invoices(params), (QStringList{"3.1", "3.2"}));
    EXPECT_EQ(invoices(DocumentParams(DisplaySaleInvoice, 2)), (QStringList{"2.1", "2.2"}));

    // No sale has the fourth kind. It lengthens the list so that three ticks pass the half and one
    // tick does not.
    const QStringList kinds{QStringLiteral("فروش کالا"), QStringLiteral("فروش خدمات"), QStringLiteral("برگشت از فروش"),
                            QStringLiteral("فروش اقساطی")};
    TReportParams ticked;
    ticked.ExitKinds = {{kinds[0], kinds[2], kinds[3]}, kinds}; // three of four: the unticked one left out
    EXPECT_EQ(invoices(ticked), (QStringList{"1.1", "1.2", "3.1", "3.2"}));
    ticked.ExitKinds = {{kinds[1]}, kinds}; // one of four: the ticked one kept
    EXPECT_EQ(invoices(ticked), (QStringList{"2.1", "2.2"}));
}

INSTANTIATE_ON_BOTH_ENGINES(ReportTerms);

} // namespace
