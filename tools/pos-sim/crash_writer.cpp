/*
 * Runs a random mix of invoice, waste, stock count and cash commands through the program's
 * services, then checks a journal of reported outcomes against the database. runCrashWriter builds
 * a Writer and wraps its `say` callback so that every reported line also updates the Writer's
 * journal_. Before looping step(), it replays an earlier journal file into that same map. Each
 * step picks one command by a roll out of 100, and edits and deletes only pick documents the
 * journal last marked saved. checkJournal reads a journal on its own, keeps the last word on each
 * document, and asks exists() whether it is in the database.
 */
#include "crash_writer.h"

#include "stock_line.h"

#include "cash/cash_posting.h"
#include "documents/documents.h"
#include "inventory/stock_counts.h"
#include "inventory/waste.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTextStream>
#include <cmath>

namespace pos {

namespace {

// User name written on every invoice, waste document, count and cash removal this writer makes.
const QString kUser = QStringLiteral("yazici");
const QString kCategory = QStringLiteral("Yiyecek");

// One stock card as read from Q_ITEMS: factor is BIRIMAGR (base units per purchase unit), price
// AFIYAT and vat KDV.
struct Item {
    QString code, name, group, unit, baseUnit;
    double factor = 1, price = 0, vat = 0;
};

class Writer {
public:
    Writer(db::Session& s, quint32 seed, std::function<void(const QString&)> say)
        : s_(s), rnd_(seed), say_(std::move(say))
    {
        // Only plain stock items are kept: not products, not semi-finished goods, with a positive
        // unit factor and price. They are ordered by code so that an index drawn from the
        // generator always names the same card for the same data.
        for (const auto& r : s_.select(
                 "SELECT KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV FROM Q_ITEMS "
                 "WHERE COALESCE(URUN, 0) = 0 AND COALESCE(YARIMAMUL, 0) = 0 AND BIRIMAGR > 0 AND AFIYAT > 0 "
                 "ORDER BY KODU"))
            items_.push_back({r.text("KODU"), r.text("ADI"), r.text("GRUP"), r.text("BIRIM"), r.text("AMBMIKTAR"),
                              r.number("BIRIMAGR"), r.number("AFIYAT"), r.number("KDV")});
        for (const auto& r : s_.select("SELECT HESNO, HESADI, Grup FROM Q_CUSTOMER WHERE Grup <> 'Kasa' ORDER BY HESNO"))
            accounts_.push_back({r.text("HESNO"), r.text("HESADI"), r.text("Grup")});
        // Ordered by id; the first department is the one every invoice is booked to.
        for (const auto& r : s_.select("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID"))
            departments_ << r.text("DEPARTMENT");
        // The first desk by id; closed invoices and every cash entry use it.
        desk_ = s_.scalar("SELECT KASAADI FROM Q_KASA ORDER BY KASA_ID LIMIT 1").toString();
        // The pickers below index into these lists by a random draw, so an empty one stops the
        // writer here, before any unit runs.
        if (items_.empty() || accounts_.empty() || departments_.isEmpty() || desk_.isEmpty())
            throw db::Error(QStringLiteral("Kurulumda stok kartı, cari, depo veya kasa yok."), {});
    }

    void step()
    {
        // Shares out of 100: new invoice 22, edit invoice 12, delete invoice 8, new waste 16,
        // delete waste 6, new count 6, cancel count 3, new cash 15, change cash 6, delete cash 6.
        const int pick = int(rnd_.bounded(100));
        if (pick < 22)
            newInvoice();
        else if (pick < 34)
            editInvoice();
        else if (pick < 42)
            deleteOne(QStringLiteral("fatura"));
        else if (pick < 58)
            newWaste();
        else if (pick < 64)
            deleteOne(QStringLiteral("zayi"));
        else if (pick < 70)
            newCount();
        else if (pick < 73)
            cancelCount();
        else if (pick < 88)
            newCash();
        else if (pick < 94)
            changeCash();
        else
            deleteOne(QStringLiteral("kasa"));
    }

private:
    struct Account {
        QString code, name, group;
    };

    const Item& item() { return items_[size_t(rnd_.bounded(quint32(items_.size())))]; }
    const Account& account() { return accounts_[size_t(rnd_.bounded(quint32(accounts_.size())))]; }
    QString department() { return departments_[int(rnd_.bounded(quint32(departments_.size())))]; }
    // bounded(6) gives 0..5, so quantities are whole numbers from 1 to 6.
    double quantity() { return double(1 + rnd_.bounded(6)); }

    core::Record invoiceHeader(const Account& a, bool closed)
    {
        core::Record h;
        const QDateTime now = QDateTime::currentDateTime();
        h.set("tarih", now.date());
        // Milliseconds are dropped; the stored time has whole seconds.
        h.set("saat", QTime(now.time().hour(), now.time().minute(), now.time().second()));
        h.set("tur", documents::kPurchase);
        h.set("Department", departments_.first());
        h.set("HESADI", a.name);
        h.set("HESNO", a.code);
        // A random number from 0 to 999999, which may repeat across invoices.
        h.set("fatno", QStringLiteral("K%1").arg(rnd_.bounded(1000000)));
        h.set("Durum", closed ? documents::kClosed : documents::kOpen);
        // A closed invoice is paid in cash from the desk; an open one carries no desk or payment
        // type.
        h.set("KASAADI", closed ? desk_ : QString());
        h.set("odemetipi", closed ? QStringLiteral("NAKIT") : QString());
        h.set("Opsiyon", 30.0);
        h.set("iskonto", 0.0);
        return h;
    }

    core::Record invoiceLine(const core::Record& header)
    {
        const Item& c = item();
        const double adet = quantity();
        core::Record line = header;
        // The base quantity is purchase units times the card's factor, e.g. 3 units of a card with
        // factor 1000 give 3000 base units, priced per purchase unit.
        setStockLineItem(line, c, adet, adet * c.factor, c.price);
        line.set("vatIncluded", true);
        return line;
    }

    // Throws on any refused command; nothing in this file catches it, so the run ends there.
    static void ensure(const core::Outcome& o)
    {
        if (!o.ok())
            throw db::Error(QStringLiteral("Komut reddedildi: ") + o.message(), {});
    }

    void newInvoice()
    {
        const Account a = account();
        // One invoice in three is saved closed.
        const bool closed = rnd_.bounded(3) == 0;
        const core::Record h = invoiceHeader(a, closed);
        QList<core::Record> lines;
        for (int i = 0, n = 1 + int(rnd_.bounded(3)); i < n; ++i)
            lines << invoiceLine(h);
        documents::DocumentService d(s_, documents::DocumentClass::PurchaseInvoice);
        // Create, lines and header save form one transaction. "saved" is reported only after it
        // returns, so a kill before the commit leaves no journal line for the invoice.
        const QString key = db::runTransaction(s_, [&] {
            const QString k = d.create();
            for (const auto& l : lines)
                ensure(d.addLine(k, l));
            ensure(d.save(k, h, kUser).outcome);
            return k;
        });
        say_(QStringLiteral("saved fatura ") + key);
    }

    // A line taken off and another added, saved again as paid or open.
    void editInvoice()
    {
        // Only an invoice the journal shows saved is edited; with none, a new one is written
        // instead.
        const auto key = ours(QStringLiteral("fatura"));
        if (key.isEmpty())
            return newInvoice();
        const auto stored = s_.selectOne("SELECT HESNO, HESADI FROM Q_INVOICE WHERE Fno = :k", {{"k", key}});
        // If the stored row is not found, nothing is changed and nothing is reported.
        if (!stored)
            return;
        // The invoice keeps its stored supplier; the group is not read and stays empty.
        const Account a{stored->text("HESNO"), stored->text("HESADI"), {}};
        const core::Record h = invoiceHeader(a, rnd_.bounded(2) == 0);
        const core::Record extra = invoiceLine(h);
        // Drawn before the transaction. The removed line is `which` modulo the line count, e.g. 7
        // with 3 lines removes lines[1].
        const quint32 which = rnd_.generate();
        documents::DocumentService d(s_, documents::DocumentClass::PurchaseInvoice);
        db::runTransaction(s_, [&] {
            const auto lines = d.lines(key);
            // A single-line invoice keeps its line, so the edit never leaves the invoice without
            // lines.
            if (lines.size() > 1)
                ensure(d.removeLine(key, lines[int(which % quint32(lines.size()))].integer("S_ID")));
            ensure(d.addLine(key, extra));
            ensure(d.save(key, h, kUser).outcome);
        });
        say_(QStringLiteral("saved fatura ") + key);
    }

    void newWaste()
    {
        static const QStringList kinds{QStringLiteral("Zayi"), QStringLiteral("Tüketim"), QStringLiteral("Personel")};
        QList<core::Record> lines;
        const QString dept = department();
        for (int i = 0, n = 1 + int(rnd_.bounded(3)); i < n; ++i) {
            const Item& c = item();
            // Half of 1..6: from 0.5 to 3 purchase units.
            const double adet = quantity() / 2;
            // The waste line carries the net price derived from the card's VAT-included price and
            // its rate.
            const double price = inventory::wasteNetPrice(c.price, c.vat);
            core::Record r;
            r.set("tarih", QDate::currentDate());
            r.set("saat", QTime::currentTime());
            r.set("Islem", kinds[int(rnd_.bounded(3))]);
            r.set("department", dept);
            setStockLineItem(r, c, adet, adet * c.factor, price);
            lines << r;
        }
        inventory::WasteService w(s_);
        const QString number = db::runTransaction(s_, [&] {
            const QString fno = w.createDocument(kUser);
            for (const auto& l : lines)
                ensure(w.addLine(fno, kUser, l));
            return fno;
        });
        say_(QStringLiteral("saved zayi ") + number);
    }

    // A count of one department's food: a sheet, a few items counted off
    // their stock, approved.
    void newCount()
    {
        const QString dept = department();
        const QDateTime at = QDateTime::currentDateTime();
        // Whole seconds, so the sheet's end and the approval times match what is stored.
        const QDateTime now(at.date(), QTime(at.time().hour(), at.time().minute(), at.time().second()));
        // Its bits choose which sheet rows get a counted value.
        const quint32 salt = rnd_.generate();
        inventory::StockCountService counts(s_);
        const QString number = db::runTransaction(s_, [&]() -> QString {
            const auto last = counts.lastCount(dept, kCategory);
            // The sheet covers the time since the last count of this department and category, or
            // the last 60 days if there was none.
            inventory::SheetRequest request{last ? last->day : now.date().addDays(-60),
                                            last ? last->time : QTime(0, 0),
                                            now.date(),
                                            now.time(),
                                            dept,
                                            kCategory,
                                            {},
                                            kUser,
                                            std::nullopt};
            const core::Outcome built = counts.buildSheet(request);
            ensure(built);
            // Key 0 means no sheet was built; the empty number makes the caller report nothing.
            if (built.key == 0)
                return {};
            const auto rows = s_.select("SELECT C_ID, kalan FROM Q_ITEMS_INVENTORY ORDER BY C_ID");
            // Row i is counted when bit i % 32 of salt is set. The counted value is its rounded
            // balance plus one, never below zero, e.g. kalan 4.6 → 6 and kalan -3 → 0.
            for (int i = 0; i < rows.size(); ++i)
                if ((salt >> (i % 32)) & 1)
                    ensure(counts.saveCount(rows[i].integer("C_ID"),
                                            {std::max(0.0, std::round(rows[i].number("kalan")) + 1), std::nullopt},
                                            false));
            ensure(counts.fill(built.key, inventory::StockCountService::Fill::Manual));
            // The approval ends two seconds after the sheet's moment.
            const auto approved = counts.approve(built.key, {now, now.addSecs(2), kUser, kCategory});
            ensure(approved.outcome);
            return approved.number;
        });
        if (!number.isEmpty())
            say_(QStringLiteral("saved sayim ") + number);
    }

    void cancelCount()
    {
        // Only the newest count of all is cancelled, and only if the journal has any entry for it.
        const auto newest = s_.selectOne(
            "SELECT sayimno FROM Q_ITEMS_INVENTORY_ALL ORDER BY tarih DESC, Saat DESC, C_ID DESC LIMIT 1");
        if (!newest || !journal_.contains(QStringLiteral("sayim ") + newest->text("sayimno")))
            return;
        const QString number = newest->text("sayimno");
        // Reported before the cancel, so a kill during it leaves the count in a state checkJournal
        // does not judge.
        say_(QStringLiteral("deleting sayim ") + number);
        const auto cancelled = inventory::StockCountService(s_).cancelLastCount();
        // Reported as deleted under the number the service returns.
        if (cancelled)
            say_(QStringLiteral("deleted sayim ") + *cancelled);
    }

    ::cash::CashEntry cashEntry()
    {
        const Account& a = account();
        ::cash::CashEntry e;
        e.desk = desk_;
        e.account = a.code;
        e.accountName = a.name;
        e.accountGroup = a.group;
        e.paymentType = QStringLiteral("NAKIT");
        e.detail = QStringLiteral("Deneme");
        // A whole amount from 10 to 509.
        e.amount = double(10 + rnd_.bounded(500));
        return e;
    }

    void newCash()
    {
        const auto e = cashEntry();
        const auto kind = rnd_.bounded(2) ? ::cash::CashKind::Collection : ::cash::CashKind::Payment;
        const core::Outcome o = ::cash::CashPostingService(s_).enter(::cash::CashBook::General, kind, e);
        ensure(o);
        say_(QStringLiteral("saved kasa %1").arg(o.key));
    }

    // Replaces a reported cash row with a new collection. The old number is reported deleted and
    // the key of the new row saved.
    void changeCash()
    {
        const QString number = ours(QStringLiteral("kasa"));
        if (number.isEmpty())
            return newCash();
        const auto e = cashEntry();
        // Announced first: if the process dies during the change, the old row may still be there
        // or not.
        say_(QStringLiteral("deleting kasa ") + number);
        const core::Outcome o = ::cash::CashPostingService(s_).change(::cash::CashBook::General, number.toLongLong(),
                                                                      ::cash::CashKind::Collection, e);
        ensure(o);
        say_(QStringLiteral("deleted kasa ") + number);
        say_(QStringLiteral("saved kasa %1").arg(o.key));
    }

    void deleteOne(const QString& kind)
    {
        const QString key = ours(kind);
        if (key.isEmpty())
            return;
        // The "deleting" line goes out before the removal and the "deleted" line after it, so the
        // journal never claims a deletion that did not finish.
        say_(QStringLiteral("deleting %1 %2").arg(kind, key));
        if (kind == QLatin1String("fatura"))
            ensure(documents::DocumentService(s_, documents::DocumentClass::PurchaseInvoice).remove(key));
        else if (kind == QLatin1String("zayi"))
            inventory::WasteService(s_).deleteDocument(key);
        else
            ::cash::CashPostingService(s_).remove(::cash::CashBook::General, key.toLongLong(), kUser);
        say_(QStringLiteral("deleted %1 %2").arg(kind, key));
    }

    // One of the documents of `kind` this writer reported saved, at random.
    QString ours(const QString& kind)
    {
        // Keys whose last word was "saved". They are sorted because QHash iteration order is not
        // fixed between processes, and the pick must be by index.
        QStringList keys;
        for (auto it = journal_.cbegin(); it != journal_.cend(); ++it)
            if (it.value() && it.key().startsWith(kind + QLatin1Char(' ')))
                keys << it.key().mid(kind.size() + 1);
        if (keys.isEmpty())
            return {};
        keys.sort();
        return keys[int(rnd_.bounded(quint32(keys.size())))];
    }

public:
    // What this run reported: "kind key" -> there.
    void note(const QString& line)
    {
        // Only lines of exactly three words count. "saved" maps to true, while "deleted" and
        // "deleting" map to false, so a document under deletion is never picked again.
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 3)
            journal_[parts[1] + QLatin1Char(' ') + parts[2]] = parts[0] == QLatin1String("saved");
    }

private:
    // The session must outlive the writer.
    db::Session& s_;
    QRandomGenerator rnd_;
    std::function<void(const QString&)> say_;
    std::vector<Item> items_;
    std::vector<Account> accounts_;
    QStringList departments_;
    QString desk_;
    // Keyed "kind key", e.g. "zayi 12".
    QHash<QString, bool> journal_;
};

// Any kind other than fatura, zayi or sayim is looked up as a cash row by its numeric key.
bool exists(db::Session& s, const QString& kind, const QString& key)
{
    if (kind == QLatin1String("fatura"))
        return s.scalar("SELECT COUNT(*) FROM Q_INVOICE WHERE Fno = :k", {{"k", key}}).toInt() > 0;
    if (kind == QLatin1String("zayi"))
        return s.scalar("SELECT COUNT(*) FROM Q_TUKETIM_MAS WHERE Fno = :k", {{"k", key}}).toInt() > 0;
    if (kind == QLatin1String("sayim"))
        return s.scalar("SELECT COUNT(*) FROM Q_ITEMS_INVENTORY_ALL WHERE sayimno = :k", {{"k", key}}).toInt() > 0;
    return s.scalar("SELECT COUNT(*) FROM Q_KASA_DETAY WHERE KAYIT_NO = :k", {{"k", key.toLongLong()}}).toInt() > 0;
}

}  // namespace

void runCrashWriter(db::Session& session, quint32 seed, int units, const QString& journalFile,
                    const std::function<void(const QString&)>& say)
{
    // The callback needs the writer it is handed to. The constructor only reads and never calls
    // it, so self is set before the first use.
    Writer* self = nullptr;
    Writer writer(session, seed, [&](const QString& line) {
        self->note(line);
        say(line);
    });
    self = &writer;
    // The documents earlier runs reported: the ones to change and delete.
    QFile f(journalFile);
    // With an empty path or an unreadable file, the run starts with an empty journal. Replayed
    // lines go to note() only and are not echoed again.
    if (!journalFile.isEmpty() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        while (!in.atEnd())
            writer.note(in.readLine());
    }
    // Zero units loops until the process is killed or a command throws.
    for (int i = 0; units == 0 || i < units; ++i)
        writer.step();
}

JournalCheck checkJournal(db::Session& session, const QString& journalFile)
{
    JournalCheck c;
    QFile f(journalFile);
    // An unreadable journal gives all-zero counts and no problems.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return c;
    // The last word on each document: saved, deleted, or a delete under way.
    QHash<QString, QString> last;
    // Keeps first-seen order, so problems are listed in journal order.
    QStringList order;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '));
        if (parts.size() != 3)
            continue;  // a line cut short by the kill
        const QString doc = parts[1] + QLatin1Char(' ') + parts[2];
        if (!last.contains(doc))
            order << doc;
        // The last word wins. saved, deleting, deleted ends as deleted; saved, deleting ends as
        // deleting and is counted under neither.
        last[doc] = parts[0];
    }
    for (const QString& doc : order) {
        const QString state = last.value(doc);
        const QString kind = doc.section(QLatin1Char(' '), 0, 0);
        // The key is everything after the first space.
        const QString key = doc.section(QLatin1Char(' '), 1);
        if (state == QLatin1String("saved")) {
            ++c.saved;
            if (!exists(session, kind, key)) {
                ++c.missing;
                c.problems << QStringLiteral("kayıp: ") + doc;
            }
        } else if (state == QLatin1String("deleted")) {
            ++c.deleted;
            if (exists(session, kind, key)) {
                ++c.resurrected;
                c.problems << QStringLiteral("silinmişken duruyor: ") + doc;
            }
        }
    }
    return c;
}

}  // namespace pos
