/*
 * Writes simulated point-of-sale traffic into the database: bills with their payments, account,
 * stock ledger and audit rows, daily waste, and tables left open. The constructor refuses an
 * unusable PosConfig, moves the bill counter past every number already in use, prepares the
 * statements and builds a cumulative-weight menu for each hall. writeDays and writeBill each open
 * a transaction and call writeBillRows, which draws every choice from one seeded generator. The
 * generator is copied before each transaction and restored at the start of each attempt, so a
 * retried unit redraws exactly the same choices. checkBills reads the tables independently of the
 * simulator to count numbering conflicts and stock-balance mismatches.
 */
#include "simulator.h"

#include "db/values.h"

#include <algorithm>
#include <cmath>

namespace pos {

// Rounds to whole cents: 3.14159 becomes 314.159, which rounds to 314, giving 3.14.
double money(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// firstBill is taken from the other result only while this one is still 0, and lastBill is taken
// whenever the other has one. Summing results in order therefore keeps the first number of the
// earliest and the last number of the latest. Counts and revenue simply add.
SimResult& SimResult::operator+=(const SimResult& o)
{
    if (!firstBill)
        firstBill = o.firstBill;
    if (o.lastBill)
        lastBill = o.lastBill;
    bills += o.bills;
    payments += o.payments;
    ledgerRows += o.ledgerRows;
    accountRows += o.accountRows;
    auditRows += o.auditRows;
    wasteRows += o.wasteRows;
    revenue += o.revenue;
    return *this;
}

// Statements prepared once per Simulator and reused for every bill. The number statement reads the
// Postgres sequence, or raises and returns the counter row on other engines.
struct Simulator::Statements {
    explicit Statements(db::Session& s)
        : billNumber(s, s.engine() == db::Engine::Postgres
                            ? QStringLiteral("SELECT nextval('q_adisyon_no')")
                            : QStringLiteral("UPDATE Q_ADISYON_NO SET son = son + 1 RETURNING son")),
          // The two statements of every bill take their values in column order.
          bill(s,
               "INSERT INTO Q_adisyon (tarih, saat, islem, adisyon, kasiyer, garson, cari, detay, tutar, ind, servis, "
               "hall_name, masa, kuver, pax, PC_NAME, PC_USER, PC_TARIHI) VALUES "
               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          account(s,
                  "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, HESADI, Grup, Saat, Tarih, ads, Detay, Islem, Q_odemetipi, "
                  "Borc, Alacak, Garson, Salon, Pax, indirim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
          audit(s,
                "INSERT INTO Q_bugs (GUN, ZAMAN, garson, username, indirim, servis, hall_name, total, adisyon, sebep, "
                "item_trans, bill_trans, silindi, iade, URUN_ADI, ADET, deta, masa, PCNAME) VALUES (:gun, :zaman, "
                ":garson, :user, :ind, :servis, :hall, :total, :adisyon, :sebep, :itemtr, :billtr, :silindi, :iade, "
                ":urun, :adet, :deta, :masa, :pc)"),
          waste(s,
                "INSERT INTO Q_ITEMS_ZAYI (tarih, Saat, waiter, Islem, StokKodu, StokAdi, Grup, department, Adet, "
                "Zayi, urun, Maliyet, Fiyat, Tutar, Kdv, PC_NAME) VALUES (:tarih, :saat, :waiter, 'Zayi', :kod, :adi, "
                ":grup, :dept, :adet, :adet, 1, :maliyet, :fiyat, :tutar, :kdv, :pc)")
    {
    }
    db::Statement billNumber;
    db::Statement bill;
    db::Statement account;
    db::Statement audit;
    db::Statement waste;
};

// The configuration is checked first, so an unusable one throws db::Error before anything is
// written. The counter is also advanced before any statement that hands out numbers is prepared.
Simulator::Simulator(db::Session& session, PosConfig config, quint32 seed)
    : session_(session), config_(std::move(config)), rnd_(seed)
{
    const QString problem = config_.problem();
    if (!problem.isEmpty())
        throw db::Error(problem);
    continueBillNumbers();
    // The halls' own cash accounts are keyed by account name. writeBillRows looks them up by hall
    // name and falls back to the hall name when no account matches.
    for (const auto& r : session_.select("SELECT HESNO, HESADI FROM Q_CUSTOMER WHERE Grup = 'Kasa'"))
        hallAccount_.insert(r.text("HESADI"), r.text("HESNO"));
    st_ = std::make_unique<Statements>(session_);
    // What each hall sells: the products of its groups (all of them when it names none).
    for (const Hall& hall : config_.halls) {
        std::vector<const Product*> menu;
        for (const Product& p : config_.products)
            if (hall.groups.isEmpty() || hall.groups.contains(p.group))
                menu.push_back(&p);
        // A hall whose groups match no product sells every product, so no menu is left empty;
        // problem() has already ensured that the product list is not empty.
        if (menu.empty())
            for (const Product& p : config_.products)
                menu.push_back(&p);
        // Cumulative weights: product weights 2, 1 and 3 become 2, 3 and 6, and pickProduct
        // searches this list.
        std::vector<double> weights;
        for (const Product* p : menu)
            weights.push_back((weights.empty() ? 0.0 : weights.back()) + p->weight);
        menus_.push_back(std::move(menu));
        menuWeights_.push_back(std::move(weights));
    }
}

Simulator::~Simulator() = default;

// Bill numbers continue after every number already in use, also those written
// by other means than the counter (an older installation, another program).
// The counter only ever moves forward, so that a terminal starting while
// another one writes never hands out that one's numbers again.
void Simulator::continueBillNumbers()
{
    // The whole adjustment is one transaction. On Postgres an advisory lock, released when the
    // transaction ends, makes terminals that start at the same time do this one after another.
    db::runTransaction(session_, [&] {
        const bool pg = session_.engine() == db::Engine::Postgres;
        if (pg)
            session_.scalar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('q_adisyon_no'))"));
        const double used = std::max({session_.scalar("SELECT MAX(adisyon) FROM Q_adisyon").toDouble(),
                                      session_.scalar("SELECT MAX(adsno) FROM Q_ITEMS_MOV").toDouble(),
                                      session_.scalar("SELECT MAX(Adsno) FROM Q_master_table").toDouble()});
        // Numbers are stored as doubles; floor turns 1041.0 into 1041.
        const qint64 last = qint64(std::floor(used));
        if (pg) {
            // setval runs only when the highest used number is at least the value nextval would
            // return next. For example, with last_value 1000 and is_called true the next value is
            // 1001: a used maximum of 1000 leaves the sequence as it is, while 1500 sets it so the
            // next bill gets 1501.
            session_.exec(QStringLiteral("SELECT setval('q_adisyon_no', :m) FROM q_adisyon_no "
                                         "WHERE :m2 >= last_value + CASE WHEN is_called THEN 1 ELSE 0 END"),
                          {{"m", last}, {"m2", last}});
            return;
        }
        // On SQLite the counter row is created at 0 when the table is empty, and then raised only
        // when it is below the highest used number, so it never moves back.
        session_.exec(
            QStringLiteral("INSERT INTO Q_ADISYON_NO (son) SELECT 0 WHERE NOT EXISTS "
                           "(SELECT 1 FROM Q_ADISYON_NO)"));
        session_.exec(QStringLiteral("UPDATE Q_ADISYON_NO SET son = :m WHERE son < :m2"), {{"m", last}, {"m2", last}});
    });
}

// Consumes one number through the prepared statement; every row of a bill or an open table carries
// the value returned here.
qint64 Simulator::takeBillNumber()
{
    return st_->billNumber.insert();
}

// Reads the number takeBillNumber would hand out next, without consuming it; on Postgres that is
// last_value, plus one once the sequence has been called.
qint64 Simulator::nextBillNumber()
{
    if (session_.engine() == db::Engine::Postgres)
        return session_
            .scalar(QStringLiteral("SELECT last_value + CASE WHEN is_called THEN 1 ELSE 0 END FROM q_adisyon_no"))
            .toLongLong();
    return session_.scalar(QStringLiteral("SELECT son + 1 FROM Q_ADISYON_NO")).toLongLong();
}

// The multi-row ledger insert for `rows` rows, prepared once per row count.
db::Statement& Simulator::ledgerStatement(int rows)
{
    // The cache is keyed by row count. Statements are held through unique_ptr, so a returned
    // reference stays valid when later inserts grow the map.
    auto it = ledgerStatements_.find(rows);
    if (it != ledgerStatements_.end())
        return *it->second;
    QString sql = QStringLiteral(
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, waiter, Islem, HESADI, StokKodu, StokAdi, Grup, department, Olcu, "
        "Birim, BIRIMMIK, Adet, Cikan, urun, Maliyet, Fiyat, Tutar, Kdv, KdvTutari, hall_name, adsno, PC_NAME) "
        "VALUES ");
    // 23 placeholders per row, matching the 23 columns above and the 23 values that ledgerRow
    // appends in the same order.
    const QString one = QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < rows; ++i)
        sql += (i ? QStringLiteral(",") : QString()) + one;
    auto st = std::make_unique<db::Statement>(session_, sql);
    auto& ref = *st;
    ledgerStatements_.emplace(rows, std::move(st));
    return ref;
}

double Simulator::pick()
{
    // A uniform draw in [0, 1) from the seeded generator; every random choice goes through rnd_,
    // so the same seed gives the same run.
    return rnd_.generateDouble();
}

// A product of the hall's menu, the popular ones more often.
const Product* Simulator::pickProduct(size_t hall)
{
    const auto& weights = menuWeights_[hall];
    // The draw is scaled to the total weight and the first cumulative entry above it is chosen.
    // With cumulative weights 2, 3 and 6, a draw of 3.0 selects the third product and 1.9 the
    // first; the min keeps the index inside the menu.
    const auto it = std::upper_bound(weights.begin(), weights.end(), pick() * weights.back());
    return menus_[hall][std::min(size_t(it - weights.begin()), weights.size() - 1)];
}

int Simulator::between(int low, int high)
{
    // Both bounds are inclusive: between(1, 6) draws bounded(6), which gives 0 to 5, so the result
    // is 1 to 6.
    return low + int(rnd_.bounded(quint32(high - low + 1)));
}

QString Simulator::departmentFor(const Hall& hall, const Product& product) const
{
    // The department of the product's group in this hall, or the hall's default department when
    // its group is not listed.
    return hall.departmentOfGroup.value(product.group, hall.defaultDepartment);
}

// Times of the bills of one business day, in order from 07:00 to 05:59 the
// next morning; a time before 07:00 belongs to the next calendar day.
QList<QTime> Simulator::dayTimes(int count, bool boundary)
{
    QList<int> seconds;  // seconds after 07:00:00 of the business day
    // Boundary bills use five fixed moments, turned into seconds after 07:00 modulo a day. For
    // example, 00:00:00 becomes 0 - 25200 + 86400 = 61200, and 05:59:30 becomes 82770. These times
    // are taken out of the count, and they are added only when at least five bills are asked for.
    if (boundary && count >= 5) {
        for (const QTime t : {QTime(7, 0, 0), QTime(23, 59, 30), QTime(0, 0, 0), QTime(5, 59, 0), QTime(5, 59, 30)})
            seconds << (t.msecsSinceStartOfDay() / 1000 - 7 * 3600 + 86400) % 86400;
        count -= 5;
    }
    for (int i = 0; i < count; ++i) {
        const double r = pick();
        int from, to;  // minutes after 07:00
        // Bands of the draw: 10% breakfast, 40% lunch, 10% afternoon, 32% dinner and 8% late
        // night; the time is then uniform within the band.
        if (r < 0.10) {
            from = 0;
            to = 4 * 60;  // breakfast 07:00-11:00
        } else if (r < 0.50) {
            from = 4 * 60 + 30;
            to = 8 * 60;  // lunch 11:30-15:00
        } else if (r < 0.60) {
            from = 8 * 60;
            to = 11 * 60 + 30;  // afternoon
        } else if (r < 0.92) {
            from = 11 * 60 + 30;
            to = 16 * 60 + 30;  // dinner 18:30-23:30
        } else {
            from = 16 * 60 + 30;
            to = 19 * 60 + 30;  // late night 23:30-02:30
        }
        // A second within the band. For lunch the band starts at 270 minutes, or 16200 s, and the
        // draw adds 0 to 12599 s, so the time stays before 15:00.
        seconds << from * 60 + between(0, (to - from) * 60 - 1);
    }
    // Sorting puts the bills in order within the business day; addSecs wraps past midnight, so
    // 61200 s after 07:00 gives 00:00.
    std::sort(seconds.begin(), seconds.end());
    QList<QTime> out;
    for (int s : seconds)
        out << QTime(7, 0, 0).addSecs(s);
    return out;
}

SimResult Simulator::writeDays(const SimOptions& options)
{
    SimResult total;
    for (int d = 0; d < options.days; ++d) {
        const QDate day = options.firstDay.addDays(d);
        // A day run again after a deadlock is the same day.
        const QRandomGenerator start = rnd_;
        // Each business day is one transaction. The generator is reset at the start of every
        // attempt, so a retry writes the same bills and waste again.
        total += db::runTransaction(session_, [&] {
            rnd_ = start;
            SimResult result;
            for (const QTime& t : dayTimes(options.billsPerDay, options.boundaryBills)) {
                // A time before 07:00 carries the next calendar date: a bill at 00:30 on business
                // day D is dated D plus one.
                const QDate calendar = t < QTime(7, 0, 0) ? day.addDays(1) : day;
                writeBillRows(QDateTime(calendar, t), options.pcName, result);
            }
            // A few portions wasted at the bar or in the kitchen each day.
            const int wasted = between(0, 3);
            for (int i = 0; i < wasted; ++i) {
                // Waste may name any product in any hall; the hall's menu is not consulted here.
                const Product& p = config_.products[rnd_.bounded(quint32(config_.products.size()))];
                const Hall& hall = config_.halls[rnd_.bounded(quint32(config_.halls.size()))];
                // The number of portions is written both as Adet and as Zayi.
                const double portions = between(1, 2);
                st_->waste.exec({{"tarih", day},
                                 {"saat", db::timeText(QTime(between(11, 22), between(0, 59), between(0, 59)))},
                                 {"waiter", config_.waiters[rnd_.bounded(quint32(config_.waiters.size()))]},
                                 {"kod", p.code},
                                 {"adi", p.name},
                                 {"grup", p.group},
                                 {"dept", departmentFor(hall, p)},
                                 {"adet", portions},
                                 {"maliyet", money(p.cost * portions)},
                                 {"fiyat", p.price},
                                 {"tutar", money(p.price * portions)},
                                 {"kdv", p.vat},
                                 {"pc", options.pcName}});
                ++result.wasteRows;
            }
            return result;
        });
    }
    // Tables are opened once, after all days, at 13:00 on the day after the last business day, in
    // a transaction of their own.
    if (options.openTables > 0 && options.days > 0)
        openTables(options.openTables, QDateTime(options.firstDay.addDays(options.days), QTime(13, 0)));
    return total;
}

SimResult Simulator::writeBill(const QDateTime& moment, const QString& pcName)
{
    // A bill run again after a deadlock is the same bill (under a new number).
    const QRandomGenerator start = rnd_;
    return db::runTransaction(session_, [&] {
        rnd_ = start;
        SimResult result;
        writeBillRows(moment, pcName, result);
        return result;
    });
}

// Runs inside the caller's transaction. It writes the payment rows, the account rows of sales, one
// multi-row ledger insert and any audit rows, and adds their counts to result.
void Simulator::writeBillRows(const QDateTime& moment, const QString& pcName, SimResult& result)
{
    // The first hall is the busiest.
    const Hall& hall = config_.halls[pick() < 0.55 ? 0 : rnd_.bounded(quint32(config_.halls.size()))];
    const QString table = hall.tables[rnd_.bounded(quint32(hall.tables.size()))];
    const QString waiter = config_.waiters[rnd_.bounded(quint32(config_.waiters.size()))];
    const QString cashier =
        config_.cashiers.isEmpty() ? QString() : config_.cashiers[rnd_.bounded(quint32(config_.cashiers.size()))];
    const int covers = between(1, 6);

    // The hall's index is recovered from its position in config_.halls, so it also indexes menus_
    // and menuWeights_.
    const size_t hallIndex = size_t(&hall - config_.halls.data());

    std::vector<BillLine> lines;
    const int count = between(1, 5);
    for (int i = 0; i < count; ++i)
        lines.push_back({pickProduct(hallIndex), pick() < 0.75 ? 1.0 : double(between(2, 3))});
    // Each line is rounded to cents before summing, and the sum is rounded once more.
    double gross = 0;
    for (const auto& l : lines)
        gross += money(l.product->price * l.portions);
    gross = money(gross);

    // Kind of the bill.
    const double r = pick();
    QString kind;  // ledger kind: "Satış", "IKRAM", "ODENMEZ"
    QString person;
    bool credit = false;
    const Customer* customer =
        config_.customers.empty() ? nullptr : &config_.customers[rnd_.bounded(quint32(config_.customers.size()))];
    // Below 0.04 the bill is a treat (IKRAM), below 0.08 it is unpaid (ODENMEZ), and otherwise it
    // is a sale. A sale goes to credit only when a customer exists and r is below 0.11, which is
    // about 3% of bills.
    if (r < 0.04) {
        kind = "IKRAM";
        person = customer ? customer->name : waiter;
    } else if (r < 0.08) {
        kind = "ODENMEZ";
        person = customer ? customer->name : waiter;
    } else {
        kind = "Satış";
        credit = customer && r < 0.11;
    }
    const bool sale = kind == QStringLiteral("Satış");
    // Discounts apply to 12% of sales, at 5 to 15% of gross; service is the hall's percent of
    // gross. For example, gross 200 with a 10% discount and 10% service gives 200 - 20 + 20 = 200.
    const double discount = sale && pick() < 0.12 ? money(gross * between(5, 15) / 100.0) : 0.0;
    const double service = sale && hall.servicePercent > 0 ? money(gross * hall.servicePercent / 100.0) : 0.0;
    const double net = money(gross - discount + service);

    // One number per bill, shared by every payment, ledger, account and audit row written for it.
    const qint64 bill = takeBillNumber();
    const QDate day = moment.date();
    const QString dayText = db::toDbText(day);
    const QString time = db::timeText(moment.time());
    if (!result.firstBill)
        result.firstBill = bill;
    result.lastBill = bill;
    ++result.bills;

    // Payments: one row each; split bills share the number.
    struct Payment {
        QString kind;
        double amount;
    };
    QList<Payment> payments;
    if (!sale) {
        payments << Payment{kind, gross};
    } else if (credit) {
        payments << Payment{"KREDI", net};
    } else {
        // Cash and card carry most bills; the other types share the rest.
        const double w = pick();
        const int n = int(config_.paymentTypes.size());
        // With fewer than three types the choice is uniform. Otherwise the first type gets 45%,
        // the second 43%, and the remaining 12% are spread evenly over the rest.
        const int index = n < 3 ? int(rnd_.bounded(quint32(n))) : w < 0.45 ? 0 : w < 0.88 ? 1 : between(2, n - 1);
        const QString first = config_.paymentTypes[index];
        // A split needs a second type, a net of at least 20 and a 12% draw. The loop redraws until
        // the second type differs, and the second part is net minus the first, so the two add up
        // to net: for example, 85.50 at 40% gives 34.20 and 51.30.
        if (config_.paymentTypes.size() > 1 && net >= 20 && pick() < 0.12) {
            QString second = first;
            while (second == first)
                second = config_.paymentTypes[rnd_.bounded(quint32(config_.paymentTypes.size()))];
            const double part = money(net * between(30, 70) / 100.0);
            payments << Payment{first, part} << Payment{second, money(net - part)};
        } else {
            payments << Payment{first, net};
        }
    }
    for (int i = 0; i < payments.size(); ++i) {
        const Payment& p = payments[i];
        // customer is never null on a KREDI row, because credit is only chosen when a customer
        // exists.
        const QString cari = !sale ? person : (p.kind == QLatin1String("KREDI") ? customer->name : QString());
        // Covers, discount and service go only on the first payment row, so summing the rows of a
        // split bill counts them once.
        const double kuver = i == 0 ? double(covers) : 0.0;
        st_->bill.execValues({dayText, time, p.kind, double(bill), cashier, waiter, cari,
                              i == 0 ? QString() : QStringLiteral("Bölünmüş ödeme"), p.amount, i == 0 ? discount : 0.0,
                              i == 0 ? service : 0.0, hall.name, table, kuver, kuver, pcName,
                              cashier.isEmpty() ? waiter : cashier, db::toDbText(moment)});
        ++result.payments;
        if (sale)
            result.revenue += p.amount;
        // Account rows: the hall's own account takes every payment, a customer
        // account the bills charged to it.
        if (!sale)
            continue;
        const bool toCustomer = p.kind == QLatin1String("KREDI");
        st_->account.execValues({toCustomer ? customer->code : hallAccount_.value(hall.name, hall.name),
                                 toCustomer ? customer->name : hall.name,
                                 toCustomer ? customer->group : QStringLiteral("Kasa"), time, dayText, double(bill),
                                 p.kind, QStringLiteral("Adisyon"), p.kind, p.amount, waiter, hall.name,
                                 i == 0 ? double(covers) : 0.0, i == 0 ? discount : 0.0});
        ++result.accountRows;
    }

    // Stock rows: the product itself (urun = 1), then one row per recipe
    // line; all rows of the bill go in one statement, as a terminal sends them.
    QVariantList values;
    int rows = 0;
    auto ledgerRow = [&](const QString& code, const QString& name, const QString& group, const QString& dept,
                         const QString& olcu, const QString& birim, double quantity, double adet, int urun, double cost,
                         double price, double amount, double vat) {
        // KdvTutari is the VAT contained in a VAT-inclusive amount: 118 at 18% gives 118 - 100 =
        // 18.
        values << dayText << time << waiter << kind << person << code << name << group << dept << olcu << birim
               << quantity << adet << quantity << urun << cost << price << amount << vat
               << (vat > 0 ? amount - amount / (1.0 + vat / 100.0) : 0.0) << hall.name << double(bill) << pcName;
        ++rows;
    };
    for (const auto& l : lines) {
        const Product& p = *l.product;
        const QString dept = departmentFor(hall, p);
        const double amount = money(p.price * l.portions);
        // The product's own row has urun = 1 and PORSIYON as its unit; its cost is the card cost
        // times the portions, not rounded.
        ledgerRow(p.code, p.name, p.group, dept, QStringLiteral("PORSIYON"), QStringLiteral("PORSIYON"), l.portions,
                  l.portions, 1, p.cost * l.portions, p.price, amount, p.vat);
        for (const RecipeLine& line : p.lines) {
            const double quantity = line.quantity * l.portions;
            // A recipe line receives its share of the product amount. For example, an amount of 50
            // with a share of 40 gives 20, and its unit price is 20 divided by the quantity. In
            // purchase units, 250 base units with a factor of 1000 give 0.25; a zero quantity or
            // factor gives 0.
            const double lineAmount = amount * line.share / 100.0;
            ledgerRow(line.code, line.name, line.group, dept, line.baseUnit, line.purchaseUnit, quantity,
                      line.factor > 0 ? quantity / line.factor : 0.0, 0, line.cost * l.portions,
                      quantity > 0 ? lineAmount / quantity : 0.0, lineAmount, p.vat);
        }
    }
    // The whole bill's ledger goes in one statement, prepared once for each distinct row count.
    ledgerStatement(rows).execValues(values);
    result.ledgerRows += rows;

    // Audit rows of the sensitive operations on the bill.
    auto auditRow = [&](const QString& reason, const QString& flagColumn, const QString& item, double qty) {
        // Every audit row starts with all flags empty and zero discount and service; the named
        // flag column is then set to "1".
        db::Params p{{"gun", day},           {"zaman", time},       {"garson", waiter},
                     {"user", cashier},      {"ind", 0.0},          {"servis", 0.0},
                     {"hall", hall.name},    {"total", gross},      {"adisyon", double(bill)},
                     {"sebep", reason},      {"itemtr", QString()}, {"billtr", QString()},
                     {"silindi", QString()}, {"iade", QString()},   {"urun", item},
                     {"adet", qty},          {"deta", QString()},   {"masa", table},
                     {"pc", pcName}};
        if (!flagColumn.isEmpty())
            p[flagColumn] = QStringLiteral("1");
        if (reason == QStringLiteral("İndirim"))
            p["ind"] = discount;
        if (reason == QLatin1String("Servis"))
            p["servis"] = service;
        st_->audit.exec(p);
        ++result.auditRows;
    };
    // A discount is always audited and service on 20% of such bills. On top of that, at most one
    // item or bill operation is audited, chosen by bands of a single draw.
    if (discount > 0)
        auditRow("İndirim", {}, {}, 0);
    if (service > 0 && pick() < 0.2)
        auditRow("Servis", {}, {}, 0);
    const double a = pick();
    if (a < 0.03)
        auditRow("Ürün Silme", "silindi", lines.front().product->name, 1);
    else if (a < 0.04)
        auditRow("İade", "iade", lines.front().product->name, 1);
    else if (a < 0.05)
        auditRow("Hesap Transfer", "billtr", {}, 0);
    else if (a < 0.06)
        auditRow("Ürün Transfer", "itemtr", lines.front().product->name, 1);
}

// Opened tables take turns over the halls that have tables. The i-th goes to seated[i % k] at
// table (i / k) modulo that hall's table count, where k is the number of such halls. With two
// halls and a count of 3, this gives hall A table 1, hall B table 1, then hall A table 2.
void Simulator::openTables(int count, const QDateTime& moment)
{
    const QRandomGenerator start = rnd_;
    db::runTransaction(session_, [&] {
        rnd_ = start;
        db::Statement detail(session_,
                             "INSERT INTO Q_master_detay (hall_name, Masa, Adsno, StokKodu, StokAdi, Grup, department, "
                             "Adet, Fiyat, Tutar, waiter, saat, today, gonderildi) VALUES (:hall, :masa, :adsno, :kod, "
                             ":adi, :grup, :dept, :adet, :fiyat, :tutar, :waiter, :saat, :today, 1)");
        // Only halls with tables keep a table open; each one's order is off its own menu.
        std::vector<size_t> seated;
        for (size_t h = 0; h < config_.halls.size(); ++h)
            if (config_.halls[h].hasTables)
                seated.push_back(h);
        for (int i = 0; i < count && !seated.empty(); ++i) {
            const size_t hallIndex = seated[size_t(i) % seated.size()];
            const Hall& hall = config_.halls[hallIndex];
            const QString table = hall.tables[size_t(i / int(seated.size())) % size_t(hall.tables.size())];
            const QString waiter = config_.waiters[rnd_.bounded(quint32(config_.waiters.size()))];
            // Each open table takes its own new bill number from the same counter as the bills.
            const qint64 bill = takeBillNumber();
            double total = 0;
            const int n = between(1, 4);
            for (int k = 0; k < n; ++k) {
                const Product& p = *pickProduct(hallIndex);
                const double qty = between(1, 2);
                total += money(p.price * qty);
                detail.exec({{"hall", hall.name},
                             {"masa", table},
                             {"adsno", double(bill)},
                             {"kod", p.code},
                             {"adi", p.name},
                             {"grup", p.group},
                             {"dept", departmentFor(hall, p)},
                             {"adet", qty},
                             {"fiyat", p.price},
                             {"tutar", money(p.price * qty)},
                             {"waiter", waiter},
                             {"saat", db::timeText(moment.time())},
                             {"today", moment.date()}});
            }
            // The table's own row takes the bill number, waiter, covers and arrival time; total
            // and subtotal both receive the rounded sum of the detail rows.
            session_.exec(
                "UPDATE Q_master_table SET Adsno = :adsno, waiter = :waiter, pax = :pax, gelissaat = :saat, "
                "today = :today, total = :total, subtotal = :total WHERE hall_name = :hall AND Masa = :masa",
                {{"adsno", double(bill)},
                 {"waiter", waiter},
                 {"pax", double(between(1, 6))},
                 {"saat", db::timeText(moment.time())},
                 {"today", moment.date()},
                 {"total", money(total)},
                 {"hall", hall.name},
                 {"masa", table}});
        }
    });
}

// Counts cover only bill numbers above after; lastBill is the only value read over every number.
BillCheck checkBills(db::Session& session, qint64 after)
{
    BillCheck c;
    const db::Params from{{"a", double(after)}};
    // Bills count distinct numbers among the payment rows, and ledgerBills count distinct numbers
    // that have a product row (urun = 1).
    c.bills = session.scalar("SELECT COUNT(DISTINCT adisyon) FROM Q_adisyon WHERE adisyon > :a", from).toLongLong();
    c.ledgerBills = session.scalar("SELECT COUNT(DISTINCT adsno) FROM Q_ITEMS_MOV WHERE urun = 1 AND adsno > :a", from)
                        .toLongLong();
    // A number written under more than one PC_NAME counts once per table, so a number shared in
    // both tables adds 2.
    c.sharedNumbers = session
                          .scalar(
                              "SELECT COUNT(*) FROM (SELECT adisyon FROM Q_adisyon WHERE adisyon > :a "
                              "GROUP BY adisyon HAVING COUNT(DISTINCT PC_NAME) > 1) x",
                              from)
                          .toLongLong() +
                      session
                          .scalar(
                              "SELECT COUNT(*) FROM (SELECT adsno FROM Q_ITEMS_MOV WHERE adsno > :a "
                              "GROUP BY adsno HAVING COUNT(DISTINCT PC_NAME) > 1) x",
                              from)
                          .toLongLong();
    // The kept balances against the ledger summed afresh, both ways round.
    const QString ledger = QStringLiteral(
        "SELECT COALESCE(StokKodu, '') AS k, COALESCE(department, '') AS d, SUM(COALESCE(Giren, 0)) AS g, "
        "SUM(COALESCE(Cikan, 0)) AS c, SUM(COALESCE(Zayi, 0)) AS z, COUNT(*) AS n FROM Q_ITEMS_MOV "
        "WHERE COALESCE(urun, 0) = 0 GROUP BY COALESCE(StokKodu, ''), COALESCE(department, '')");
    // The first count finds ingredient groups with no balance row, a different row count, or sums
    // that differ by more than 1e-6. The second finds balance rows that no ingredient ledger row
    // supports.
    c.balanceMismatches =
        session
            .scalar("SELECT COUNT(*) FROM (" + ledger +
                    ") l LEFT JOIN Q_STOK_BAKIYE b ON b.StokKodu = l.k AND b.department = l.d "
                    "WHERE b.StokKodu IS NULL OR b.satir <> l.n OR abs(b.giren - l.g) > 1e-6 "
                    "OR abs(b.cikan - l.c) > 1e-6 OR abs(b.zayi - l.z) > 1e-6")
            .toLongLong() +
        session
            .scalar(
                "SELECT COUNT(*) FROM Q_STOK_BAKIYE b WHERE NOT EXISTS (SELECT 1 FROM Q_ITEMS_MOV m "
                "WHERE COALESCE(m.StokKodu, '') = b.StokKodu AND COALESCE(m.department, '') = b.department "
                "AND COALESCE(m.urun, 0) = 0)")
            .toLongLong();
    // The highest number in use across bills, ledger and open tables, the same three sources that
    // continueBillNumbers reads.
    c.lastBill = qint64(std::max({session.scalar("SELECT MAX(adisyon) FROM Q_adisyon").toDouble(),
                                  session.scalar("SELECT MAX(adsno) FROM Q_ITEMS_MOV").toDouble(),
                                  session.scalar("SELECT MAX(Adsno) FROM Q_master_table").toDouble()}));
    return c;
}

}  // namespace pos
