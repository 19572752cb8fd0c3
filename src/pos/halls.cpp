/*
 * Checks and writes point-of-sale halls. Two static column tables describe each hall field's type,
 * caption and length. save(), change() and checkChange() read the table count with tableCount()
 * and turn box values into stored values with convert(), which calls stored() per column and stops
 * at the first refusal. Only after every check passes does a transaction write Q_Admin, the hall's
 * "Kasa" account in Q_CUSTOMER and its numbered rows in Q_master_table. changeInGrid() writes only
 * the grid columns that were edited, and remove() deletes the three kinds of rows together.
 */
#include "pos/halls.h"

#include "core/display_format.h"
#include "core/text.h"
#include "db/locks.h"
#include "db/statements.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace pos {

namespace {

const QString kName = QStringLiteral("hall_name");
const QString kTableCount = QStringLiteral("table_count");
// The "Masa Aç" switch: save() compares its text with "1" to decide whether to write tables.
const QString kNoTables = QStringLiteral("masaac");
const QString kAccountGroup = QStringLiteral("Kasa");

// An information refusal under the hall caption, tied to `field` so the window can point at the
// box.
core::Outcome caution(const QString& message, const QString& field)
{
    return core::Outcome::refused(core::Refusal::information(kHallCaption, message, field));
}

QString notANumber(const HallColumn& c)
{
    return QString::fromUtf8(c.caption) + QStringLiteral(" Geçerli Bir Sayı Olmalı !!!");
}

// A box's or cell's value as its column stores it; nullopt when the column
// cannot take it. An empty box stores 0 (or an empty text).
std::optional<QVariant> stored(const HallColumn& c, const QVariant& v)
{
    // A value already marked unreadable is refused before any type handling.
    if (v.userType() == qMetaTypeId<core::UnreadableNumber>())
        return std::nullopt;
    // Text never fails here: null becomes an empty string, and convert() checks the length
    // afterwards.
    if (c.kind == HallValue::Text)
        return v.isNull() ? QString() : v.toString();
    // For every non-text kind a bool is stored as 1 or 0 before any number parsing.
    if (v.typeId() == QMetaType::Bool)
        return QVariant(v.toBool() ? 1 : 0);
    std::optional<double> n;
    if (v.isNull()) {
        n = 0;
    } else if (core::isNumeric(v)) {
        n = v.toDouble();
    } else {
        const QString text = v.toString().trimmed();
        // Empty or blank text counts as 0; otherwise parseNumber decides, so " 12 " gives 12 and
        // "abc" refuses.
        n = text.isEmpty() ? std::optional<double>(0) : core::parseNumber(text);
    }
    if (!n)
        return std::nullopt;
    switch (c.kind) {
        case HallValue::Switch:
            // What the switch boxes hold ("10", "11") is a bit: any number but 0 sets it.
            if (*n != std::floor(*n))
                return std::nullopt;
            return QVariant(*n != 0 ? 1 : 0);
        case HallValue::Integer:
            // 2147483647 is the largest 32-bit int: "12.0" stores 12, while "12.5" and
            // "3000000000" are refused.
            if (*n != std::floor(*n) || *n > 2147483647.0)
                return std::nullopt;
            return QVariant(qint64(*n));
        case HallValue::Number:
        case HallValue::Text:
            break;
    }
    // Number columns keep the double as it is; Text already returned above.
    return QVariant(*n);
}

// The values of `columns` read from `values`, or the refusal of the first
// that its column does not take.
core::Outcome convert(const QList<HallColumn>& columns, const std::function<QVariant(const QString&)>& value,
                      db::Params& out)
{
    // Stops at the first column that fails, so `out` may already hold earlier columns; callers
    // drop it on refusal. The refusal names the column so the window can mark it.
    for (const HallColumn& c : columns) {
        const QString column = QString::fromLatin1(c.column);
        const auto v = stored(c, value(column));
        if (!v)
            return core::Outcome::refused(notANumber(c), column);
        // Example: 51 characters in a column of length 50 are refused with the too-long message.
        if (c.kind == HallValue::Text && v->toString().size() > c.length)
            return core::Outcome::refused(core::tooLongMessage(QString::fromUtf8(c.caption), c.length), column);
        out.insert(column, *v);
    }
    return core::Outcome::done();
}

QStringList names(const QList<HallColumn>& columns)
{
    QStringList out;
    for (const HallColumn& c : columns)
        out << QString::fromLatin1(c.column);
    return out;
}

// Searches the box columns, then the grid columns. An unknown name gets a static empty Text column
// of length 0, so the returned reference stays valid.
const HallColumn& columnOf(const QString& column)
{
    for (const HallColumn& c : HallService::boxColumns())
        if (column == QLatin1String(c.column))
            return c;
    for (const HallColumn& c : HallService::gridColumns())
        if (column == QLatin1String(c.column))
            return c;
    static const HallColumn none{"", "", HallValue::Text, 0};
    return none;
}

// The number of tables in the boxes: refused when it is not a whole number or
// more than 99.
core::Outcome tableCount(const core::Record& boxes, int* count)
{
    // table_count is an Integer column: "50" gives 50, "100" meets the 99 limit caution, "12.5" is
    // refused as not a number. `count` is set only on success.
    const auto v = stored(columnOf(kTableCount), boxes.value(kTableCount));
    if (!v)
        return core::Outcome::refused(notANumber(columnOf(kTableCount)), kTableCount);
    if (v->toLongLong() > kMaxTables)
        return caution(QStringLiteral("En Fazla 99 Adet Masa Açılabilir"), kTableCount);
    *count = int(v->toLongLong());
    return core::Outcome::done();
}

}  // namespace

// The order matters: names(boxColumns()) is the insert's column list, and convert() fills values
// under the same names.
const QList<HallColumn>& HallService::boxColumns()
{
    using K = HallValue;
    static const QList<HallColumn> columns{
        {"cariadres", "Cari Adres Yazdır", K::Switch},
        {"kuversor", "Kuver Sor", K::Switch},
        {"DVZ", "Dövizli Adisyon", K::Switch},
        {"takeaway", "Paket Servis", K::Switch},
        {"fiyat_degisim", "Ürün Fiyatı Değiştir", K::Switch},
        {"fiyat_degisim_askpwd", "Fiyat Değişim", K::Switch},
        {"hall_name", "Salon Adı", K::Text, 50},
        {"hall_pwd", "Salon Şifresi", K::Text, 50},
        {"view_table", "Masa Bakış", K::Switch},
        {"caption1", "Adisyon Başlıkları", K::Text, 50},
        {"caption2", "Adisyon Başlıkları", K::Text, 50},
        {"caption3", "Adisyon Başlıkları", K::Text, 50},
        {"auto_print", "Auto Send", K::Switch},
        {"ask_del", "Silme", K::Switch},
        {"ask_back", "İade", K::Switch},
        {"ask_disc", "İndirim", K::Switch},
        {"ask_ser", "Servis", K::Switch},
        {"ask_mrs", "Marş", K::Switch},
        {"ask_bill_trnsfer", "Hesap Transfer", K::Switch},
        {"ask_item_trnsfer", "Ürün Transfer", K::Switch},
        {"ask_waiter_pwd", "Garson Değişim", K::Switch},
        {"auto_cust_ind", "Tanımlı Müşteri ind.", K::Switch},
        {"which_port", "Port", K::Text, 50},
        {"which_prnt", "Printer Seçimi", K::Integer},
        {"table_count", "Masa Sayısı", K::Integer},
        {"waiter_prim_percent", "Garson Prim Yüzde", K::Number},
        {"add_service_percent", "Auto Servis Yüzde", K::Number},
        {"odenmez_ikram", "Ödenmez İkram", K::Switch},
        {"adisyonyaz", "Adisyon Yaz", K::Switch},
        {"masaac", "Masa Aç", K::Switch},
    };
    return columns;
}

// Columns such as "sure", "RNK" or "pdakasa" appear only here, so only a grid edit writes them.
const QList<HallColumn>& HallService::gridColumns()
{
    using K = HallValue;
    static const QList<HallColumn> columns{
        {"hall_pwd", "Şifre", K::Text, 50},
        {"view_table", "Masa Bakış", K::Switch},
        {"caption1", "Üst Başlık", K::Text, 50},
        {"caption2", "Üst Başlık2", K::Text, 50},
        {"caption3", "Alt Başlık", K::Text, 50},
        {"auto_print", "Auto_print", K::Switch},
        {"ask_del", "Silme", K::Switch},
        {"ask_back", "Iade", K::Switch},
        {"ask_disc", "Ind.", K::Switch},
        {"ask_ser", "Servis", K::Switch},
        {"ask_mrs", "Marş", K::Switch},
        {"ask_bill_trnsfer", "Hesap Transfer", K::Switch},
        {"ask_item_trnsfer", "Urun Transfer", K::Switch},
        {"ask_waiter_pwd", "Garson Sıfresı", K::Switch},
        {"auto_cust_ind", "Auto Ind", K::Switch},
        {"which_port", "Port", K::Text, 50},
        {"which_prnt", "Printer", K::Integer},
        {"add_service_percent", "Servis yuzdesi", K::Number},
        {"fiyat_degisim", "Fiyat Değişim", K::Switch},
        {"fiyat_degisim_askpwd", "Fiyat Değişim Sifre sor", K::Switch},
        {"odenmez_ikram", "Odenmez_ikram", K::Switch},
        {"takeaway", "Paket", K::Switch},
        {"DVZ", "Döviz", K::Switch},
        {"kuversor", "Kuver Sor", K::Switch},
        {"cariadres", "Cari Adres", K::Switch},
        {"adisyonyaz", "Ads.Yaz", K::Switch},
        {"masaac", "Masa Yok", K::Switch},
        {"odenmezcari", "Odenmez_Cari", K::Switch},
        {"sure", "Süre", K::Number},
        {"RNK", "Renk", K::Text, 50},
        {"which_portad", "Resmi Yazıcı", K::Text, 50},
        {"pdahesapkapat", "Pda-Hes.Kapat", K::Switch},
        {"hesapkapanis", "Hesap Kapanış", K::Switch},
        {"pdakasa", "Pda-Kasa", K::Text, 80},
        {"kuverfiyat", "Kuver-Fiyat", K::Number},
        {"urunind", "Indirimsiz urunler", K::Switch},
        {"servisac", "Servis Aktif", K::Switch},
        {"serviskota", "Servis Kota", K::Number},
        {"dcolumn", "dcolumn", K::Number},
        {"drow", "drow", K::Number},
        {"onodeme", "Ön Ödeme Aktif", K::Switch},
        {"malifis", "Adisyonda Kdv Göster", K::Switch},
        {"harfsize", "Masa Adı Font", K::Number},
        {"harffontsize", "Grid Font", K::Number},
    };
    return columns;
}

// The loop gives text columns "" and all others "0"; table_count and which_port are set after it,
// so their values win.
core::Record HallService::defaults()
{
    core::Record r;
    for (const HallColumn& c : boxColumns())
        r.set(QString::fromLatin1(c.column), c.kind == HallValue::Text ? QString() : QStringLiteral("0"));
    r.set(kTableCount, QStringLiteral("50"));
    r.set(QStringLiteral("which_port"), QStringLiteral("Com1"));
    return r;
}

QString HallService::accountNumber(const QString& hallName)
{
    // Names of 19 characters or fewer are used whole; a 25-character name gives its first 19.
    return hallName.left(19);
}

db::RowSet HallService::halls()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_Admin ORDER BY hall_id"));
}

std::optional<db::Row> HallService::hall(qint64 id)
{
    return session_.selectOne(QStringLiteral("SELECT * FROM Q_Admin WHERE hall_id = :id"), {{"id", id}});
}

std::optional<db::Row> HallService::hallByName(const QString& name)
{
    return session_.selectOne(QStringLiteral("SELECT * FROM Q_Admin WHERE hall_name = :n ORDER BY hall_id"),
                              {{"n", name}});
}

QStringList HallService::hallNames()
{
    QStringList out;
    for (const auto& r : session_.select(QStringLiteral("SELECT hall_name FROM Q_Admin ORDER BY hall_name")))
        out << r.text(kName);
    return out;
}

// Order of checks: name, table count, then every box value, all before the transaction opens.
core::Outcome HallService::save(const core::Record& boxes)
{
    const QString name = boxes.text(kName);
    if (name.trimmed().isEmpty())
        return caution(QStringLiteral("Salon Adı Boş Olamaz"), kName);
    int count = 0;
    if (auto r = tableCount(boxes, &count); !r.ok())
        return r;
    db::Params values;
    if (auto r = convert(
            boxColumns(), [&](const QString& c) { return boxes.value(c); }, values);
        !r.ok())
        return r;
    // The raw text is compared, so only exactly "1" (after trimming) skips the tables, though
    // convert() stores any non-zero whole number as 1.
    const bool tables = boxes.text(kNoTables).trimmed() != QLatin1String("1");

    return db::runTransaction(session_, [&]() -> core::Outcome {
        // Taken before the duplicate count, so the count and the inserts that follow run after it.
        db::serializeWriters(session_, QStringLiteral("hall names"));
        // A hall is known by its name and books its takings to the account
        // numbered by the name's first 19 characters: a second hall under
        // either would share the first one's tables or takings.
        const qint64 taken =
            session_
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Q_CUSTOMER WHERE (Grup = :g AND HESADI = :n) OR HESNO = "
                                       ":no"),
                        {{"g", kAccountGroup}, {"n", name}, {"no", accountNumber(name)}})
                .toLongLong() +
            session_.scalar(QStringLiteral("SELECT COUNT(*) FROM Q_Admin WHERE hall_name = :n"), {{"n", name}})
                .toLongLong();
        if (taken > 0)
            return caution(QStringLiteral("Daha Önce Açılmış "), kName);
        // The insert yields the new hall_id, which becomes the outcome's key.
        const qint64 id = session_.insert(
            db::insertStatement(QStringLiteral("Q_Admin"), names(boxColumns()), QStringLiteral("hall_id")), values);
        session_.exec(QStringLiteral("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES (:no, :n, :g)"),
                      {{"no", accountNumber(name)}, {"n", name}, {"g", kAccountGroup}});
        if (tables) {
            db::Statement table(
                session_, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES (:h, :m, :s)"));
            // Tables 0..N inclusive: a count of 50 writes 51 rows, Masa "0".."50" with sira 0..50,
            // through one reused statement.
            for (int i = 0; i <= count; ++i)
                table.exec({{"h", name}, {"m", QString::number(i)}, {"s", i}});
        }
        return core::Outcome::done(id);
    });
}

namespace {

// The box columns without hall_name, so change() and checkChange() never write the name.
QList<HallColumn> changedColumns()
{
    QList<HallColumn> columns = HallService::boxColumns();
    columns.removeIf([](const HallColumn& c) { return QLatin1String(c.column) == QLatin1String("hall_name"); });
    return columns;
}

}  // namespace

// Runs the same checks as change() and discards the converted values, so nothing touches the
// database.
core::Outcome HallService::checkChange(const core::Record& boxes)
{
    int count = 0;
    if (auto r = tableCount(boxes, &count); !r.ok())
        return r;
    db::Params values;
    return convert(
        changedColumns(), [&](const QString& c) { return boxes.value(c); }, values);
}

core::Outcome HallService::change(qint64 id, const core::Record& boxes)
{
    int count = 0;
    if (auto r = tableCount(boxes, &count); !r.ok())
        return r;
    const QList<HallColumn> columns = changedColumns();
    db::Params values;
    if (auto r = convert(
            columns, [&](const QString& c) { return boxes.value(c); }, values);
        !r.ok())
        return r;

    return db::runTransaction(session_, [&]() -> core::Outcome {
        // The hall is the stored row: its name, not what a box may hold now,
        // names its account and tables.
        const auto stored =
            session_.selectOne(QStringLiteral("SELECT hall_name FROM Q_Admin WHERE hall_id = :id"), {{"id", id}});
        // A hall deleted meanwhile is refused inside the transaction, before anything is written.
        if (!stored)
            return caution(QStringLiteral("Salon Kaydı Bulunamadı"), kName);
        const QString name = stored->text(kName);
        db::Params p = values;
        p.insert(QStringLiteral("hall_id"), id);
        session_.exec(
            db::updateStatement(QStringLiteral("Q_Admin"), names(columns), QStringLiteral("hall_id = :hall_id")), p);

        // Only a missing "Kasa" account with that name is recreated; an existing account is left
        // as it is.
        if (session_
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Q_CUSTOMER WHERE Grup = :g AND HESADI = :n"),
                        {{"g", kAccountGroup}, {"n", name}})
                .toLongLong() == 0)
            session_.exec(QStringLiteral("INSERT INTO Q_CUSTOMER (HESNO, HESADI, Grup) VALUES (:no, :n, :g)"),
                          {{"no", accountNumber(name)}, {"n", name}, {"g", kAccountGroup}});

        // Tables 0..N: the numbers missing are added, the numbered tables
        // above N go unless they are open. Names, colours, order and the
        // running state of the tables that stay are theirs.
        QSet<int> present;
        QList<qint64> surplus;
        for (const auto& t :
             session_.select(QStringLiteral("SELECT Q_ID, Masa, subtotal FROM Q_master_table WHERE hall_name = :h"),
                             {{"h", name}})) {
            // Only a Masa text of 1 to 9 ASCII digits counts as numbered, which keeps toInt inside
            // int. "Bahçe 1" or an empty name is skipped and always stays.
            const QString masa = t.text(QStringLiteral("Masa")).trimmed();
            bool digits = !masa.isEmpty() && masa.size() <= 9;
            for (QChar c : masa)
                digits = digits && c.isDigit() && c.unicode() < 128;
            if (!digits)
                continue;
            const int number = masa.toInt();
            // "05" and "5" both mark number 5 as present, so neither causes a new 5.
            present.insert(number);
            // Example: count 20 with tables "0".."30" and "25" open (subtotal > 0) removes 21..30
            // except 25.
            if (number > count && t.number(QStringLiteral("subtotal")) <= 0)
                surplus << t.integer(QStringLiteral("Q_ID"));
        }
        // Deletes run only after the select has been read in full, by Q_ID, so named duplicates
        // are never hit.
        db::Statement drop(session_, QStringLiteral("DELETE FROM Q_master_table WHERE Q_ID = :id"));
        for (qint64 q : surplus)
            drop.exec({{"id", q}});
        db::Statement table(session_,
                            QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES (:h, :m, :s)"));
        // Example: count 30 with 0..20 present adds 21..30, with sira equal to the number.
        for (int i = 0; i <= count; ++i)
            if (!present.contains(i))
                table.exec({{"h", name}, {"m", QString::number(i)}, {"s", i}});
        return core::Outcome::done(id);
    });
}

core::Outcome HallService::remove(qint64 id)
{
    // The name is read before the hall row goes, because the account and table deletes match on
    // it.
    return db::runTransaction(session_, [&]() -> core::Outcome {
        const auto stored =
            session_.selectOne(QStringLiteral("SELECT hall_name FROM Q_Admin WHERE hall_id = :id"), {{"id", id}});
        if (!stored)
            return core::Outcome::done(id);
        const QString name = stored->text(kName);
        session_.exec(QStringLiteral("DELETE FROM Q_Admin WHERE hall_id = :id"), {{"id", id}});
        session_.exec(QStringLiteral("DELETE FROM Q_CUSTOMER WHERE HESADI = :n AND Grup = :g"),
                      {{"n", name}, {"g", kAccountGroup}});
        session_.exec(QStringLiteral("DELETE FROM Q_master_table WHERE hall_name = :n"), {{"n", name}});
        return core::Outcome::done(id);
    });
}

core::Outcome HallService::changeInGrid(qint64 id, const db::Row& row, const QStringList& changed)
{
    QList<HallColumn> columns;
    // Keeps grid order and takes each grid column at most once, matching edited field names
    // without regard to case. hall_name is not in the grid list, so it never matches.
    for (const HallColumn& c : gridColumns())
        for (const QString& f : changed)
            if (f.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0) {
                columns << c;
                break;
            }
    // Nothing matched: done without opening a transaction.
    if (columns.isEmpty())
        return core::Outcome::done(id);
    db::Params values;
    if (auto r = convert(
            columns, [&](const QString& c) { return row.has(c) ? row.value(c) : QVariant(); }, values);
        !r.ok())
        return r;
    values.insert(QStringLiteral("hall_id"), id);
    return db::runTransaction(session_, [&]() -> core::Outcome {
        session_.exec(
            db::updateStatement(QStringLiteral("Q_Admin"), names(columns), QStringLiteral("hall_id = :hall_id")),
            values);
        return core::Outcome::done(id);
    });
}

}  // namespace pos
