#include "pos_config.h"

#include <algorithm>

namespace pos {

PosConfig PosConfig::load(db::Session& s)
{
    PosConfig c;
    // The department with the lowest DEPO_ID becomes the default for halls whose group rows name
    // none; it is an empty string when Q_DEPARTMENT has no rows.
    const auto departments = s.select("SELECT DEPARTMENT FROM Q_DEPARTMENT ORDER BY DEPO_ID");
    const QString firstDepartment = departments.empty() ? QString() : departments[0].text("DEPARTMENT");

    // Halls are read in hall_id order, so the hall with the lowest id lands at index 0, and the
    // simulator picks that hall for most bills.
    for (const auto& h : s.select("SELECT hall_name, add_service_percent FROM Q_Admin ORDER BY hall_id")) {
        Hall hall;
        hall.name = h.text("hall_name");
        hall.servicePercent = h.number("add_service_percent");
        // The real tables in the terminals' order; "0" is the hall's own row.
        for (const auto& t : s.select("SELECT Masa FROM Q_master_table WHERE hall_name = :h AND Masa <> '0' ORDER BY "
                                      "sira, Q_ID",
                                      {{"h", hall.name}}))
            hall.tables << t.text("Masa");
        // A group listed twice keeps its last department in the hash, since insert replaces, but
        // appears only once in groups; the default department comes from the first row by D_ID.
        for (const auto& g : s.select("SELECT GRUP, DEPARTMENT FROM Q_Admin_Second WHERE hall_name = :h ORDER BY D_ID",
                                      {{"h", hall.name}})) {
            hall.departmentOfGroup.insert(g.text("GRUP"), g.text("DEPARTMENT"));
            if (!hall.groups.contains(g.text("GRUP")))
                hall.groups << g.text("GRUP");
            if (hall.defaultDepartment.isEmpty())
                hall.defaultDepartment = g.text("DEPARTMENT");
        }
        if (hall.defaultDepartment.isEmpty())
            hall.defaultDepartment = firstDepartment;
        // A hall without tables (a counter, take-away) sells over its own row.
        hall.hasTables = !hall.tables.isEmpty();
        // After this, tables holds exactly the single entry "0" for such a hall.
        if (!hall.hasTables)
            hall.tables << "0";
        c.halls.push_back(hall);
    }

    // Products with their recipe lines; an ingredient's card gives its units.
    const auto products = s.select(
        "SELECT KODU, ADI, GRUP, SFIYAT, KDV, MALIYET, BGNSAT FROM Q_ITEMS WHERE URUN = 1 AND SFIYAT > 0 ORDER BY "
        "URUN_ID");
    // Maps a product code to its index in c.products. The indices stay valid because nothing is
    // erased until every recipe line has been attached.
    QHash<QString, size_t> byCode;
    for (const auto& p : products) {
        Product product;
        product.code = p.text("KODU");
        product.name = p.text("ADI");
        product.group = p.text("GRUP");
        product.price = p.number("SFIYAT");
        product.vat = p.number("KDV");
        product.cost = p.number("MALIYET");
        // A BGNSAT of zero or less gives a weight of 1, so every product keeps a chance to be
        // ordered.
        product.weight = p.number("BGNSAT") > 0 ? p.number("BGNSAT") : 1.0;
        byCode.insert(product.code, c.products.size());
        c.products.push_back(product);
    }
    // The inner join keeps only lines that belong to a product card (URUN = 1). The left join
    // keeps an ingredient that has no stock card, so its group and units then come from a missing
    // row.
    const auto lines = s.select(
        "SELECT d.ReceteKodu, d.StokKodu, d.StokAdi, d.Miktar, d.Tutar, d.oran, d.AMBMIKTAR, i.GRUP, i.BIRIM, "
        "i.BIRIMAGR FROM Q_ITEMS_DETAY d JOIN Q_ITEMS p ON p.KODU = d.ReceteKodu AND p.URUN = 1 "
        "LEFT JOIN Q_ITEMS i ON i.KODU = d.StokKodu AND i.URUN = 0 ORDER BY d.U_ID");
    for (const auto& l : lines) {
        const auto it = byCode.constFind(l.text("ReceteKodu"));
        // This skips lines whose product was left out by the price condition above.
        if (it == byCode.constEnd())
            continue;
        RecipeLine line;
        line.code = l.text("StokKodu");
        line.name = l.text("StokAdi");
        line.group = l.text("GRUP");
        line.baseUnit = l.text("AMBMIKTAR").trimmed();
        line.purchaseUnit = l.text("BIRIM");
        line.factor = l.number("BIRIMAGR");
        line.quantity = l.number("Miktar");
        line.cost = l.number("Tutar");
        line.share = l.number("oran");
        c.products[*it].lines.push_back(line);
    }
    // A product without recipe lines moves no stock: the terminals do not sell it.
    c.products.erase(
        std::remove_if(c.products.begin(), c.products.end(), [](const Product& p) { return p.lines.empty(); }),
        c.products.end());

    // Only the roles Garson and Kasiyer are used; users with any other bolum are ignored.
    for (const auto& u : s.select("SELECT username, bolum FROM Q_userkontrol ORDER BY auto_no")) {
        if (u.text("bolum") == QLatin1String("Garson"))
            c.waiters << u.text("username");
        else if (u.text("bolum") == QLatin1String("Kasiyer"))
            c.cashiers << u.text("username");
    }
    // KREDI is left out because the simulator decides credit bills separately. The remaining types
    // keep their SIRA order, and the first two are the ones most bills are paid with.
    for (const auto& p : s.select("SELECT odemetipi FROM Q_ODEMETIPI ORDER BY SIRA, auto_no"))
        if (p.text("odemetipi") != QLatin1String("KREDI"))
            c.paymentTypes << p.text("odemetipi");
    // If no other payment type is configured, NAKIT is used so that a sale can still be paid.
    if (c.paymentTypes.isEmpty())
        c.paymentTypes << "NAKIT";
    // Customer accounts exclude the halls' own cash accounts and the suppliers; this list may be
    // empty, in which case no bill goes to credit.
    for (const auto& a : s.select("SELECT HESNO, HESADI, Grup FROM Q_CUSTOMER WHERE Grup <> 'Kasa' AND Grup <> "
                                  "'Tedarikçi' ORDER BY CARIHESAP_ID"))
        c.customers.push_back({a.text("HESNO"), a.text("HESADI"), a.text("Grup")});
    return c;
}

// The checks run in order and only the first failing one is reported. Cashiers, payment types and
// customers are not checked: an empty list of any of these is allowed.
QString PosConfig::problem() const
{
    if (halls.empty())
        return "Salon tanımı yok (Q_Admin).";
    if (products.empty())
        return "Satılacak ürün yok (Q_ITEMS, URUN = 1, fiyatlı).";
    if (waiters.isEmpty())
        return "Garson yok (Q_userkontrol, bolum = 'Garson').";
    return {};
}

}  // namespace pos
