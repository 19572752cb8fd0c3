/*
 * Holds the main window's fixed tables: the entry catalogue, the panel categories, the category
 * rows a user may be granted, the fixed entries per category and two ready-made permission sets.
 * catalogue, panelCategories and categoryRows are function-local statics built on first call and
 * returned by reference. fixedEntries and the module sets build a new list on every call.
 * entryByCode looks a code up in the catalogue, and fixedEntries ties captions to window names
 * from core/window_names.h.
 */
#include "app/catalogue.h"

#include "core/window_names.h"

namespace app {

const QList<CatalogueEntry>& catalogue()
{
    // Codes 46 (kExitCode) and 307 carry no category, so no category's list shows them. Codes 666
    // to 670 sit under 601, a number that neither panelCategories nor categoryRows has.
    static const QList<CatalogueEntry> list{
        {46, std::nullopt, {}},
        {101, 1, "Kasa Tanımları"},
        {110, 1, "Kasa Işlemleri"},
        {120, 1, "Kasiyer Devir Teslim"},
        {121, 1, "Özel Kasalar"},
        {201, 2, "Cari Tanımları"},
        {202, 2, "Cari işlem Detayları"},
        {205, 2, "Cari İşlemleri"},
        {225, 2, "Virman Girişi"},
        {301, 3, "Sipariş"},
        {302, 3, "Alış Faturası"},
        {303, 3, "Alış Irsaliyesi"},
        {305, 3, "Stok Giriş"},
        {306, 3, "Satış Faturası"},
        {307, std::nullopt, "Satış Irsaliyesi"},
        {437, 3, "Alış Hizmet Faturası"},
        {438, 3, "Satış Hizmet Faturası"},
        {410, 4, "Ödeme Tahsilat Planlama"},
        {430, 4, "Reel Zam Oranları"},
        {431, 4, "Stok Alış Teklifleri"},
        {432, 4, "Stok Satış Teklifleri"},
        {435, 4, "Stok Alış Siparişleri"},
        {436, 4, "Stok Satış Siparişleri"},
        {550, 6, "Yarımamul Tanımlama"},
        {555, 6, "Üretim Işlemleri"},
        {556, 6, "Üretim Listesi"},
        {559, 6, "Yarımamul Tüketim Zayi İşleme"},
        {560, 6, "Yarımamul Hareketleri"},
        {601, 8, "Salon Tanımları"},
        {602, 8, "Kullanıcı Tanımlama"},
        {603, 8, "Kur Girişi"},
        {604, 8, "Ödeme Tipleri"},
        {605, 8, "Kategori Tanımları"},
        {606, 8, "Tip Kodlama"},
        {607, 8, "Birim Kodlama"},
        {608, 8, "Bugs"},
        {609, 8, "Garson ve Kasiyer Mode"},
        {620, 8, "Cari Gruplar"},
        {631, 8, "Masraf Yerleri Tanımlama"},
        {640, 8, "Hit Ürünleri Ayarla(Satış İçin)"},
        {641, 8, "Kdv Hesaplama Oranı"},
        {666, 601, "Departman Tanımları"},
        {667, 601, "Sipariş Yazıcıları"},
        {668, 601, "Menü Tanımları ve Dizayn"},
        {670, 601, "Masaları Adlandır"},
        {9001, 0, "Grup Tanımları"},
        {9002, 0, "Stok Kartları"},
        {9010, 0, "Reçete Tanımları"},
        {9020, 0, "Asgari Stok Takibi"},
        {9030, 0, "Kullanılan ve Kullanılmayan Stoklar"},
        {9040, 0, "Zayi ve Tüketim İşleme"},
        {9042, 0, "Transfer Işlemleri"},
        {9065, 0, "Stok Hareketleri"},
        {9066, 0, "Ürün Hareketleri"},
        {9075, 0, "Stok Barkod Basım"},
        {9080, 0, "Stok İzleme"},
        {9090, 0, "El Terminali ile Stok Sayımı"},
        {9094, 0, "Son Kullanım Tarihi Girişi"},
        {9100, 0, "Stok Sayım Tablosu"},
        {9110, 0, "Bugün Satılabilir Ürünler"},
        {9501, 0, "Grafik Raporlar"},
        {9504, 0, "Fiyat Değerlendirmeleri"},
        {9506, 0, "Genel Cost"},
        {9515, 0, "Satış Analiz"},
        {9520, 0, "Sayıma Göre Durum Raporu"},
        {9521, 0, "Stok Maliyet Analizleri"},
        {9522, 0, "Genel Analizler"},
        {9530, 0, "Teorik / Gerçek Maliyet"},
        {9992, 0, "Ürün Adisyon Raporları"},
    };
    return list;
}

const CatalogueEntry* entryByCode(int code)
{
    // A linear scan that returns the first match. The pointer points into the static list, so it
    // stays valid for the program's lifetime; an unlisted code such as 47 gives nullptr.
    for (const auto& e : catalogue())
        if (e.code == code)
            return &e;
    return nullptr;
}

const QList<CategoryItem>& panelCategories()
{
    // Panel order is not number order: Cari (2) comes before Kasa (1), and categories 5 and 7 have
    // no item.
    static const QList<CategoryItem> list{
        {0, "Stok", "Stok", "stok"},
        {2, "Cari Kartlar", "Cari", "cari"},
        {1, "Kasa", "Kasa", "kasa"},
        {3, "Faturalar", "Faturalar", "satin"},
        {4, "Planlama", "Planlama", "plan"},
        {6, "Üretim", "Üretim", "uretim"},
        {8, "Yönetici ve Parametreler", "Parametreler", "yonet"},
    };
    return list;
}

const QList<QPair<int, QString>>& categoryRows()
{
    // Category 5, "Cost Control", can be granted here even though panelCategories gives it no
    // panel item.
    static const QList<QPair<int, QString>> list{
        {0, "Stok"},     {1, "Kasa"},         {2, "Cari Kartlar"}, {3, "Faturalar"},
        {4, "Planlama"}, {5, "Cost Control"}, {6, "Üretim"},       {8, "Yönetici ve Parametreler"}};
    return list;
}

QList<FixedEntry> fixedEntries(int category)
{
    // Categories 4, 5 and 6 fall to the default and get no fixed entries.
    switch (category) {
        case 0:
            return {{"Grup Cost Raporu", wn::foodcost_frm},
                    {"Depolar Giriş Çıkış Raporu", wn::stokgiriscikis2_frm},
                    {"Stok Mizan", wn::mizan_frm},
                    {"Kategori Cost Raporu", wn::mrp_frm},
                    {"Stok Ortalamaları", wn::stokortalama_frm},
                    {"Stok Satış Raporu", wn::rapor_frm},
                    {"Stok Sayım Onay", wn::sayimonay_frm}};
        case 2:
            return {{"Cari Adisyon Detayları", wn::adisyondokum_frm}, {"Toplu Cari İşlemleri", wn::about_frm}};
        case 1:
            return {{"Kasa Raporları", wn::kasarapor_frm}};
        case 3:
            return {{"Barkodlu Stok Giriş", wn::barkodlustokgiris_frm}};
        case 8:
            return {{"Barkodlu Terazi Parametreleri", wn::terazi_frm},
                    {"Merkezi Sistem Parametreleri", wn::merkez_frm}};
        default:
            return {};
    }
}

QList<int> lightModuleEntries()
{
    // The light set holds 29 codes, and each of them is also in the master set.
    return {9992, 110, 120, 9522, 225, 201, 202, 205, 9501, 9506, 9515, 601,  602,  603, 604,
            605,  606, 607, 608,  620, 631, 640, 666, 667,  668,  670,  9001, 9010, 9066};
}

QList<int> masterModuleEntries()
{
    // The master set is the light set's 29 codes plus 101, 9504, 609, 9040, 9110 and 641. Neither
    // set holds kExitCode 46 or kPrivateDesksCode 121.
    return {9992, 101, 110, 120, 9522, 225, 201, 202, 205, 9501, 9504, 9506, 9515, 601,  602,  603,  604, 605,
            606,  607, 608, 609, 620,  631, 640, 666, 667, 668,  670,  9001, 9010, 9040, 9066, 9110, 641};
}

}  // namespace app
