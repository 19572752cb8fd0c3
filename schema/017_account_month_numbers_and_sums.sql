-- The monthly account views carry the month's number beside its name, so
-- that lists order their months Ocak … Aralık instead of by the name's
-- letters.
DROP VIEW Q_CUSTOMER_MONTHLY;
DROP VIEW Q_INVOICE_OPEN;

CREATE VIEW Q_CUSTOMER_MONTHLY AS
SELECT Ay, yil, ayno, HESNO, HESADI, Q_odemetipi,
       SUM(Borc) AS Borc, SUM(Alacak) AS Alacak, SUM(indirim) AS indirim, SUM(Borc) - SUM(Alacak) AS Bakiye
FROM (SELECT {MONTHNAME(Tarih)} AS Ay, {YEAR(Tarih)} AS yil, {MONTH(Tarih)} AS ayno, HESNO, HESADI, Q_odemetipi,
             COALESCE(Borc, 0) AS Borc, COALESCE(Alacak, 0) AS Alacak, COALESCE(indirim, 0) AS indirim
      FROM Q_CUSTOMER_DETAILS) t
GROUP BY yil, ayno, Ay, HESNO, HESADI, Q_odemetipi;

-- Open invoices (state 'Açık', any kind) summed per account and due month;
-- an invoice without a due date is due on its date.
CREATE VIEW Q_INVOICE_OPEN AS
SELECT Ay, yil, ayno, HESNO, HESADI, SUM(Toplam) AS Borc
FROM (SELECT CASE {MONTH(COALESCE(vadetar, tarih))}
               WHEN 1 THEN 'OCAK' WHEN 2 THEN 'SUBAT' WHEN 3 THEN 'MART' WHEN 4 THEN 'NISAN'
               WHEN 5 THEN 'MAYIS' WHEN 6 THEN 'HAZIRAN' WHEN 7 THEN 'TEMMUZ' WHEN 8 THEN 'AGUSTOS'
               WHEN 9 THEN 'EYLUL' WHEN 10 THEN 'EKIM' WHEN 11 THEN 'KASIM' WHEN 12 THEN 'ARALIK' END AS Ay,
             {YEAR(COALESCE(vadetar, tarih))} AS yil, {MONTH(COALESCE(vadetar, tarih))} AS ayno,
             HESNO, HESADI, COALESCE(Toplam, 0) AS Toplam
      FROM Q_INVOICE
      WHERE Durum = 'Açık') t
GROUP BY yil, ayno, Ay, HESNO, HESADI;

-- The account movements' index by code carries the amounts, so that the
-- balance refresh sums each card's rows from the index alone. It replaces
-- the index of the code alone, whose look-ups it serves as well.
DROP INDEX ix_custdet_hesno;
CREATE INDEX ix_custdet_hesno ON Q_CUSTOMER_DETAILS (HESNO, Borc, Alacak);
