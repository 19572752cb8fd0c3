-- Views of the report centre's period reports on sales, bills, waste and
-- consumption. Only the report templates read their columns; the statements
-- of the report centre filter them by the period column each one keeps:
-- zaman (the moment: a date and its "hh:mm:ss" together), tarih or Tarih.
--
-- The views that stand on the ledger or on the bills keep the table's own
-- zaman (or tarih) column, not an expression of it, so that a period filter
-- reads the table's index on it (ix_mov_zaman, ix_mov_tarih,
-- ix_adisyon_zaman, ix_adisyon_tarih, ix_custdet_zaman). Most of them are
-- one row per table row; the templates group and sum.

-- ---------------------------------------------------------------------------
-- Waste and consumption

-- Products wasted at the point of sale (Q_ITEMS_ZAYI). tarih is the moment
-- of the row, its day and time together, so that a business day from 07:00
-- to 05:59 holds that night's waste; gun is the day alone.
CREATE VIEW Q_URUN_ZAYI AS
SELECT S_ID, {ZAMAN(tarih, Saat)} AS tarih, tarih AS gun, Saat, waiter, Islem, StokKodu, StokAdi, Grup, department,
       Adet, Zayi, Maliyet, Fiyat, Tutar, Kdv, pers, PC_NAME
FROM Q_ITEMS_ZAYI;

-- Waste and consumption documents' ledger rows: Zayi and Tuketim are the
-- quantities of the kinds "Zayi" and "Tüketim" (both kept in the ledger's
-- Zayi column). The ledger's tuketim column, which links a row to its
-- document line, is not shown here.
CREATE VIEW Q_ZAYI_TUKETIM AS
SELECT m.S_ID, m.zaman, m.tarih, m.Saat, m.Islem, m.StokKodu, m.StokAdi, m.Grup, m.department, m.Olcu, m.Birim,
       m.Adet, m.Fiyat, m.Tutar, m.ack,
       CASE WHEN m.Islem = 'Zayi' THEN COALESCE(m.Zayi, 0) ELSE 0 END AS Zayi,
       CASE WHEN m.Islem = 'Tüketim' THEN COALESCE(m.Zayi, 0) ELSE 0 END AS Tuketim
FROM Q_ITEMS_MOV m
WHERE m.Islem IN ('Zayi', 'Tüketim');

-- Staff meals: ledger rows of the kind "Personel", the quantity in Miktar.
CREATE VIEW Q_ZAYIPERSONEL AS
SELECT m.S_ID, m.zaman, m.tarih, m.Saat, m.Islem, m.StokKodu, m.StokAdi, m.Grup, m.department, m.Olcu, m.Birim,
       m.Adet, COALESCE(m.Zayi, 0) AS Miktar, m.Fiyat, m.Tutar, m.ack
FROM Q_ITEMS_MOV m
WHERE m.Islem = 'Personel';

-- ---------------------------------------------------------------------------
-- Product sales (ledger rows of products, urun = 1, sold)

-- Each sold product row by its day (Tarih, a day without time of day): the
-- template averages the price per product as Σ Tutar / Σ Adet. The kind is
-- compared as an expression so that a filter on Tarih reads the index of
-- the day (ix_mov_tarih), not every sale through the index of the kind.
CREATE VIEW Q_CIKAN_URUN_ORT AS
SELECT m.S_ID, m.tarih AS Tarih, m.StokKodu, m.StokAdi, m.Grup, m.department, COALESCE(m.Cikan, 0) AS Adet,
       m.Fiyat, COALESCE(m.Tutar, 0) AS Tutar, COALESCE(m.Maliyet, 0) AS Maliyet
FROM Q_ITEMS_MOV m
WHERE m.urun = 1 AND m.Islem || '' = 'Satış';

-- Sold product rows with the group's category (food, drinks, ...).
CREATE VIEW Q_YIYECEK_ICECEK_GRUP AS
SELECT m.zaman, m.tarih, COALESCE(m.Tutar, 0) AS Tutar, g.CATEGORY, m.Grup AS GRUP, m.department
FROM Q_ITEMS_MOV m
LEFT JOIN (SELECT GRUP, MAX(CATEGORY) AS CATEGORY FROM Q_GRUPS GROUP BY GRUP) g ON g.GRUP = m.Grup
WHERE m.urun = 1 AND m.Islem = 'Satış';

-- Sold product rows with their VAT apart: KdvsizTutar = Tutar - KdvTutari.
CREATE VIEW Q_URUN_SAT_KDV AS
SELECT m.S_ID, m.zaman, m.tarih, m.Saat, m.StokKodu, m.StokAdi, m.Grup, m.department, m.hall_name,
       COALESCE(m.Cikan, 0) AS Adet, m.Fiyat, COALESCE(m.Tutar, 0) AS Tutar, COALESCE(m.Kdv, 0) AS Kdv,
       COALESCE(m.KdvTutari, 0) AS KdvTutari, COALESCE(m.Tutar, 0) - COALESCE(m.KdvTutari, 0) AS KdvsizTutar
FROM Q_ITEMS_MOV m
WHERE m.urun = 1 AND m.Islem = 'Satış';

-- ---------------------------------------------------------------------------
-- Bills (Q_adisyon: one row per payment; the first row of a bill carries its
-- covers, discount and service charge)

-- Covers of the bills by day (tarih, a day without time of day).
CREATE VIEW Q_KUVER AS
SELECT ADS_NO, tarih, saat, hall_name, masa, islem, adisyon, garson, COALESCE(kuver, 0) AS kuver,
       COALESCE(tutar, 0) AS tutar
FROM Q_adisyon;

-- Payments by payment type with the VAT they hold: the bill's VAT share
-- (Σ KdvTutari / Σ Tutar of its product rows) of each payment.
CREATE VIEW Q_ODEMETIPLERI_KDV AS
SELECT a.ADS_NO, a.zaman, a.tarih, a.saat, a.islem, a.adisyon, a.hall_name, COALESCE(a.tutar, 0) AS tutar,
       COALESCE(a.tutar, 0) * COALESCE((SELECT SUM(m.KdvTutari) / NULLIF(SUM(m.Tutar), 0)
                                        FROM Q_ITEMS_MOV m
                                        WHERE m.adsno = a.adisyon AND m.urun = 1), 0) AS kdv
FROM Q_adisyon a;

-- Payments by waiter and payment type.
CREATE VIEW Q_ADS_WAI_ISLEM AS
SELECT ADS_NO, zaman, tarih, garson, islem, adisyon, hall_name, COALESCE(tutar, 0) AS tutar, COALESCE(ind, 0) AS ind,
       COALESCE(servis, 0) AS servis, COALESCE(kuver, 0) AS kuver
FROM Q_adisyon;

-- Complimentary (IKRAM) and unpaid (ODENMEZ) bills: Islem the kind, HESADI
-- the person they were given to, adsno the bill number.
CREATE VIEW Q_ODENMEZ_IKRAMS AS
SELECT ADS_NO, zaman, tarih, saat, islem AS Islem, cari AS HESADI, adisyon AS adsno, COALESCE(tutar, 0) AS Tutar,
       garson, kasiyer, hall_name, masa, COALESCE(kuver, 0) AS kuver
FROM Q_adisyon
WHERE islem IN ('IKRAM', 'ODENMEZ');

-- Items taken back from bills, as the point-of-sale program logs them in the
-- audit table (iade '1'), with the moment of the log row.
CREATE VIEW Q_IADELER AS
SELECT S_ID, {ZAMAN(GUN, ZAMAN)} AS zaman, GUN AS tarih, ZAMAN AS saat, garson, username, hall_name, masa, adisyon,
       URUN_ADI, ADET, total, sebep, PCNAME
FROM Q_bugs
WHERE iade = '1';

-- Bills per day of the week over all days (gun: Monday 1 .. Sunday 7): bills,
-- covers, takings and takings per bill; complimentary and unpaid rows left out.
CREATE VIEW Q_ADSGUN AS
SELECT gun,
       CASE gun WHEN 1 THEN 'Pazartesi' WHEN 2 THEN 'Salı' WHEN 3 THEN 'Çarşamba' WHEN 4 THEN 'Perşembe'
                WHEN 5 THEN 'Cuma' WHEN 6 THEN 'Cumartesi' ELSE 'Pazar' END AS gunadi,
       COUNT(DISTINCT adisyon) AS adisyon, SUM(kuver) AS kuver, SUM(tutar) AS tutar,
       SUM(tutar) / NULLIF(COUNT(DISTINCT adisyon), 0) AS ortalama
FROM (SELECT {WEEKDAY(zaman)} AS gun, CASE WHEN adisyon <> 0 THEN adisyon END AS adisyon,
             COALESCE(kuver, 0) AS kuver, COALESCE(tutar, 0) AS tutar
      FROM Q_adisyon
      WHERE COALESCE(islem, '') NOT IN ('ODENMEZ', 'IKRAM')) t
GROUP BY gun;

-- Bill rows with their day of the week (Monday 1 .. Sunday 7) and hour.
CREATE VIEW Q_ADSGUN2 AS
SELECT ADS_NO, zaman, tarih, {WEEKDAY(zaman)} AS gun, {HOUR(zaman)} AS saat, islem, adisyon, hall_name,
       COALESCE(kuver, 0) AS kuver, COALESCE(tutar, 0) AS tutar
FROM Q_adisyon;

-- ---------------------------------------------------------------------------
-- Stock, products and cash

-- Stock on hand per item and department from the kept balances, valued at
-- the purchase price (per purchase unit, hence divided by the factor).
CREATE VIEW Q_STOCK_ANALIZ AS
SELECT b.StokKodu, i.ADI, i.GRUP, g.CATEGORY, b.department, b.giren, b.cikan, b.zayi,
       b.giren - b.cikan - b.zayi AS kalan, i.AMBMIKTAR, i.BIRIM, i.BIRIMAGR, i.AFIYAT,
       (b.giren - b.cikan - b.zayi) / NULLIF(i.BIRIMAGR, 0) * i.AFIYAT AS deger
FROM Q_STOK_BAKIYE b
JOIN Q_ITEMS i ON i.KODU = b.StokKodu AND COALESCE(i.URUN, 0) = 0
LEFT JOIN (SELECT GRUP, MAX(CATEGORY) AS CATEGORY FROM Q_GRUPS GROUP BY GRUP) g ON g.GRUP = i.GRUP;

-- Products by recipe cost, the dearest first; COST is the cost in percent of
-- the sale price without VAT.
CREATE VIEW Q_URUNLER_MALDESC AS
SELECT i.ADI, i.GRUP, i.KODU, i.KDV, i.MALIYET, i.SFIYAT,
       i.MALIYET * 100 / NULLIF(i.SFIYAT / NULLIF(1 + COALESCE(i.KDV, 0) * 0.01, 0), 0) AS COST
FROM Q_ITEMS i
WHERE i.URUN = 1
ORDER BY i.MALIYET DESC, i.ADI;

-- The general cash book per day, desk and payment type: in, out and net.
CREATE VIEW Q_KASANET AS
SELECT Tarih, HESADI, Q_odemetipi, SUM(COALESCE(Alacak, 0)) AS Alacak, SUM(COALESCE(Borc, 0)) AS Borc,
       SUM(COALESCE(Alacak, 0)) - SUM(COALESCE(Borc, 0)) AS Net
FROM Q_KASA_DETAY
GROUP BY Tarih, HESADI, Q_odemetipi;

-- The sales reports filter the ledger by kind and period together
-- (Islem = 'Satış' AND zaman BETWEEN ...): the index of the kind also orders
-- each kind's rows by moment, so that a business day of sales is one range of
-- it. It replaces the index of the kind alone, whose look-ups it serves as
-- well.
DROP INDEX ix_mov_islem;
CREATE INDEX ix_mov_islem ON Q_ITEMS_MOV (Islem, zaman);
