-- Views of the cash reports. The general book's collections, expenses and
-- balance rows carry their desk's name and note and their moment; each row's
-- Bakiye is its own Alacak − Borc (the book stores no balance), so that a
-- report sums the rows it prints into a desk's balance.
DROP VIEW Q_KASIYER_ISLEM_TAHSIL;
DROP VIEW Q_KASIYER_ISLEM_MASRAF;
DROP VIEW Q_KASIYER_BAKIYE;

-- Collections: Borc 0 and not an expense (the receiving row of a transfer
-- and an invoice's incoming settlement included).
CREATE VIEW Q_KASIYER_ISLEM_TAHSIL AS
SELECT {ZAMAN(d.Tarih, d.Saat)} AS zaman, CAST(COALESCE(k.KASAADI, d.HESADI) AS VARCHAR(80)) AS KASAADI,
       k.ACIKLAMA, d.HESADI, d.Tarih, d.Saat, d.Detay, d.Islem, d.Q_odemetipi, d.Borc, d.Alacak,
       COALESCE(d.Alacak, 0) - COALESCE(d.Borc, 0) AS Bakiye,
       d.CARIHESAP_ID, d.AHESAP, d.AADI, d.AGRUP, d.KAYIT_NO
FROM Q_KASA_DETAY d
LEFT JOIN (SELECT KASAADI, MIN(ACIKLAMA) AS ACIKLAMA FROM Q_KASA GROUP BY KASAADI) k ON k.KASAADI = d.HESADI
WHERE d.Borc = 0 AND d.CARIHESAP_ID IS NULL;

-- Expenses: the rows with CARIHESAP_ID set (0).
CREATE VIEW Q_KASIYER_ISLEM_MASRAF AS
SELECT {ZAMAN(d.Tarih, d.Saat)} AS zaman, CAST(COALESCE(k.KASAADI, d.HESADI) AS VARCHAR(80)) AS KASAADI,
       k.ACIKLAMA, d.HESADI, d.Tarih, d.Saat, d.Detay, d.Islem, d.Q_odemetipi, d.Borc, d.Alacak,
       COALESCE(d.Alacak, 0) - COALESCE(d.Borc, 0) AS Bakiye,
       d.CARIHESAP_ID, d.AHESAP, d.AADI, d.AGRUP, d.KAYIT_NO
FROM Q_KASA_DETAY d
LEFT JOIN (SELECT KASAADI, MIN(ACIKLAMA) AS ACIKLAMA FROM Q_KASA GROUP BY KASAADI) k ON k.KASAADI = d.HESADI
WHERE d.CARIHESAP_ID IS NOT NULL;

-- Every row of the general book: a desk's balance is the sum of its rows'
-- Bakiye.
CREATE VIEW Q_KASIYER_BAKIYE AS
SELECT {ZAMAN(d.Tarih, d.Saat)} AS zaman, CAST(COALESCE(k.KASAADI, d.HESADI) AS VARCHAR(80)) AS KASAADI,
       k.ACIKLAMA, d.HESADI, d.Tarih, d.Saat, d.Detay, d.Islem, d.Q_odemetipi, d.Borc, d.Alacak,
       COALESCE(d.Alacak, 0) - COALESCE(d.Borc, 0) AS Bakiye,
       d.CARIHESAP_ID, d.AHESAP, d.AADI, d.AGRUP, d.KAYIT_NO
FROM Q_KASA_DETAY d
LEFT JOIN (SELECT KASAADI, MIN(ACIKLAMA) AS ACIKLAMA FROM Q_KASA GROUP BY KASAADI) k ON k.KASAADI = d.HESADI;
