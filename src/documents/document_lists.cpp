/*
 * Builds the SQL text and named parameters for the document list windows, the invoice and waybill
 * reports, the account look-ups and the waybill picker, and checks the reports' dates. Each query
 * function reads the document's kinds from profileOf and adds conditions only for the filters it
 * is given. It returns a db::Query whose values all travel as bound parameters. The report queries
 * build a WHERE text from fixed fragments and insert it into their SELECT with arg(). The two
 * check functions stand apart from the queries and refuse with the BasTarih box as the refusal's
 * field.
 */
#include "documents/document_lists.h"

namespace documents {

db::Query invoicesQuery(DocumentClass documentClass, const QString& branch, const QVariantMap&)
{
    // A purchase invoice lists "Alış" and "İade Gelen", a sales invoice "Satış" and "İade Edilen",
    // bound as :k1 and :k2.
    const DocumentProfile& p = profileOf(documentClass);
    db::Query q;
    QString sql = QStringLiteral("SELECT * FROM Q_INVOICE WHERE tur IN (:k1, :k2)");
    q.params.insert(QStringLiteral("k1"), p.listKinds.value(0));
    q.params.insert(QStringLiteral("k2"), p.listKinds.value(1));
    // Only a purchase header is stamped with a branch; the sales list is read whole.
    if (p.stampsBranch && branch != QLatin1String("0")) {
        sql += QStringLiteral(" AND sube = :sube");
        q.params.insert(QStringLiteral("sube"), branch);
    }
    // ORDER BY is appended last, after any branch condition, so the optional AND stays inside the
    // WHERE clause.
    q.sql = sql + QStringLiteral(" ORDER BY SiraNo");
    return q;
}

const QStringList& invoiceReportKinds()
{
    // The order matters: invoiceReportQuery maps whatever entry is last to kReturnSent, so a kind
    // appended after "İade Giden" would take over that mapping.
    static const QStringList kinds{kPurchase, kSale, kReturnReceived, QStringLiteral("İade Giden")};
    return kinds;
}

db::Query invoiceReportQuery(const QVariantMap& params)
{
    db::Query q;
    q.params.insert(QStringLiteral("BasTarih"), params.value(QStringLiteral("BasTarih")).toDate());
    q.params.insert(QStringLiteral("SonTarih"), params.value(QStringLiteral("SonTarih")).toDate());
    // An absent or unreadable date parameter reaches the query as an invalid QDate.
    QString where = QStringLiteral("m.tarih BETWEEN :BasTarih AND :SonTarih");
    const QString account = params.value(QStringLiteral("HESADI")).toString();
    if (!account.isEmpty()) {
        where += QStringLiteral(" AND i.HESADI = :hesadi");
        q.params.insert(QStringLiteral("hesadi"), account);
    }
    // No kind chosen lists nothing. "İade Giden" is the kind the invoices
    // keep as "İade Edilen": the choice would otherwise list nothing either.
    QString kind = params.value(QStringLiteral("tur")).toString();
    // For example, tur "İade Giden" is bound as "İade Edilen", while "Alış", "Satış" and "İade
    // Gelen" pass through unchanged.
    if (kind == invoiceReportKinds().last())
        kind = kReturnSent;
    where += QStringLiteral(" AND i.tur = :tur");
    q.params.insert(QStringLiteral("tur"), kind);
    const QString department = params.value(QStringLiteral("Department")).toString();
    if (!department.isEmpty()) {
        where += QStringLiteral(" AND i.Department = :dep");
        q.params.insert(QStringLiteral("dep"), department);
    }
    // Lines join their invoice on m.fno = i.Fno. The fixed WHERE text goes in as %1, and every
    // value stays a named parameter. Rows come by account code, then invoice number, then line id.
    q.sql = QStringLiteral(
                "SELECT i.fatno, m.tarih, m.HESNO, m.HESADI, m.Giren AS giren, m.Birim, m.department AS Department, "
                "m.StokAdi, m.Grup, m.Adet, m.Olcu, m.Kdv, i.KDVTutar, i.Toplam, "
                "m.KdvTutari * (1 + m.Kdv * 0.01) AS KdvTuT, "
                "m.KdvTutari * (1 + m.Kdv * 0.01) + m.Tutar * (1 + m.Kdv * 0.01) AS genTop, "
                "m.Tutar, m.Fiyat, m.KdvTutari "
                "FROM Q_INVOICE i JOIN Q_ITEMS_MOV m ON m.fno = i.Fno WHERE %1 "
                "ORDER BY i.HESNO, i.fatno, m.S_ID")
                .arg(where);
    return q;
}

core::Outcome checkInvoiceReport(const QVariantMap& params)
{
    if (!params.value(QStringLiteral("BasTarih")).toDate().isValid() &&
        !params.value(QStringLiteral("SonTarih")).toDate().isValid())
        return core::Outcome::refused(core::Refusal::information(
            kDocumentCaption, QStringLiteral("Başlangıç ve Bitiş Tarihi Boş Olamaz !!!"), QStringLiteral("BasTarih")));
    return core::Outcome::done();
}

db::Query waybillsQuery(const QVariantMap&)
{
    // This always uses the waybill profile's two kinds, bound as :k1 and :k2 in a single
    // initializer.
    const DocumentProfile& p = profileOf(DocumentClass::Waybill);
    return {QStringLiteral("SELECT * FROM Q_WAYBIL_LIST WHERE tur IN (:k1, :k2) ORDER BY sira"),
            {{QStringLiteral("k1"), p.listKinds.value(0)}, {QStringLiteral("k2"), p.listKinds.value(1)}}};
}

db::Query waybillReportQuery(const QVariantMap& params)
{
    db::Query q;
    q.params.insert(QStringLiteral("BasTarih"), params.value(QStringLiteral("BasTarih")).toDate());
    q.params.insert(QStringLiteral("SonTarih"), params.value(QStringLiteral("SonTarih")).toDate());
    // It has the same shape as the invoice report, but it filters the account by its code HESNO
    // rather than its name, and it binds the kind as given, with no mapping.
    QString where = QStringLiteral("m.tarih BETWEEN :BasTarih AND :SonTarih");
    const QString account = params.value(QStringLiteral("HESNO")).toString();
    if (!account.isEmpty()) {
        where += QStringLiteral(" AND w.HESNO = :hesno");
        q.params.insert(QStringLiteral("hesno"), account);
    }
    // No kind chosen lists nothing; "İade Giden" is no kind a waybill keeps.
    where += QStringLiteral(" AND w.tur = :tur");
    q.params.insert(QStringLiteral("tur"), params.value(QStringLiteral("tur")).toString());
    const QString department = params.value(QStringLiteral("Department")).toString();
    if (!department.isEmpty()) {
        where += QStringLiteral(" AND w.Department = :dep");
        q.params.insert(QStringLiteral("dep"), department);
    }
    // Lines join on m.irsno = w.irs_key, the waybill's key column in its profile.
    q.sql = QStringLiteral(
                "SELECT w.irsno, m.tarih, m.HESNO, m.HESADI, m.department AS Department, m.StokAdi, m.Grup, m.Adet, "
                "m.Olcu, m.Kdv, w.KDVTutar, w.Toplam, m.KdvTutari, m.Tutar, m.Tutar - m.KdvTutari AS genTop "
                "FROM Q_WAYBIL w JOIN Q_ITEMS_MOV m ON m.irsno = w.irs_key WHERE %1 "
                "ORDER BY w.HESNO, w.irsno, m.S_ID")
                .arg(where);
    return q;
}

core::Outcome checkWaybillReport(const QVariantMap& params)
{
    // A missing or invalid value in either date refuses.
    if (!params.value(QStringLiteral("BasTarih")).toDate().isValid() ||
        !params.value(QStringLiteral("SonTarih")).toDate().isValid())
        return core::Outcome::refused(core::Refusal::information(
            kDocumentCaption, QStringLiteral("Başlangıç ve Bitiş Tarihi Boş Olamaz !!!"), QStringLiteral("BasTarih")));
    return core::Outcome::done();
}

db::Query accountsByCodeQuery(const QVariantMap&)
{
    // These are the same columns as accountsByNameQuery, sorted by code, with CARIHESAP_ID
    // breaking ties between equal codes.
    return {QStringLiteral("SELECT HESNO, HESADI, Grup FROM Q_CUSTOMER ORDER BY HESNO, CARIHESAP_ID"), {}};
}

db::Query waybillsToPullQuery(DocumentClass documentClass, const QVariantMap&)
{
    const QStringList& kinds = profileOf(documentClass).pullKinds;
    // An empty pullKinds (the purchase invoice, the waybill, offers and orders) offers every
    // waybill, with no kind condition.
    if (kinds.isEmpty())
        return {QStringLiteral("SELECT * FROM Q_WAYBIL_FAST ORDER BY sira"), {}};
    db::Query q;
    QStringList marks;
    // Each kind gets one placeholder. A sales invoice's {"Satış", "İade Edilen"} gives "TRIM(tur)
    // IN (:k0, :k1)" with k0 and k1 bound, and TRIM lets a space-padded tur still match.
    for (int i = 0; i < kinds.size(); ++i) {
        marks << QStringLiteral(":k%1").arg(i);
        q.params.insert(QStringLiteral("k%1").arg(i), kinds[i]);
    }
    q.sql = QStringLiteral("SELECT * FROM Q_WAYBIL_FAST WHERE TRIM(tur) IN (%1) ORDER BY sira").arg(marks.join(", "));
    return q;
}

db::Query accountsByNameQuery(const QVariantMap&)
{
    // Ties between equal names fall back on CARIHESAP_ID, so equal names keep a fixed order.
    return {QStringLiteral("SELECT HESNO, HESADI, Grup FROM Q_CUSTOMER ORDER BY HESADI, CARIHESAP_ID"), {}};
}

}  // namespace documents
