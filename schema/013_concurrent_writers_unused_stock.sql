-- Several point-of-sale terminals and workstations write the ledger at once.
--
-- PostgreSQL: the balances of a statement's ledger rows are changed by one
-- statement per ledger statement, item and department in key order. Two bills
-- that touch the same items in a different order used to lock the balance rows
-- in opposite order (one row-level trigger call per ledger row) and deadlock;
-- locks taken in one order cannot form a cycle. SQLite lets one writer in at a
-- time, so its row triggers stay.
-- @postgres
DROP TRIGGER tr_mov_balance ON Q_ITEMS_MOV;
DROP FUNCTION q_items_mov_balance();

-- Each branch names only the transition tables of its own event.
CREATE FUNCTION q_items_mov_balance() RETURNS trigger AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO Q_STOK_BAKIYE AS b (StokKodu, department, giren, cikan, zayi, satir)
    SELECT COALESCE(n.StokKodu, ''), COALESCE(n.department, ''), SUM(COALESCE(n.Giren, 0)),
           SUM(COALESCE(n.Cikan, 0)), SUM(COALESCE(n.Zayi, 0)), COUNT(*)
    FROM mov_new n
    WHERE COALESCE(n.urun, 0) = 0
    GROUP BY 1, 2
    ORDER BY 1, 2
    ON CONFLICT (StokKodu, department) DO UPDATE SET
      giren = b.giren + EXCLUDED.giren,
      cikan = b.cikan + EXCLUDED.cikan,
      zayi = b.zayi + EXCLUDED.zayi,
      satir = b.satir + EXCLUDED.satir;
    RETURN NULL;
  END IF;
  IF TG_OP = 'DELETE' THEN
    INSERT INTO Q_STOK_BAKIYE AS b (StokKodu, department, giren, cikan, zayi, satir)
    SELECT COALESCE(o.StokKodu, ''), COALESCE(o.department, ''), -SUM(COALESCE(o.Giren, 0)),
           -SUM(COALESCE(o.Cikan, 0)), -SUM(COALESCE(o.Zayi, 0)), -COUNT(*)
    FROM mov_old o
    WHERE COALESCE(o.urun, 0) = 0
    GROUP BY 1, 2
    ORDER BY 1, 2
    ON CONFLICT (StokKodu, department) DO UPDATE SET
      giren = b.giren + EXCLUDED.giren,
      cikan = b.cikan + EXCLUDED.cikan,
      zayi = b.zayi + EXCLUDED.zayi,
      satir = b.satir + EXCLUDED.satir;
  ELSE
    -- An updated row leaves its old balance and joins its new one, unless its
    -- item, department, quantities and kind stayed as they were.
    INSERT INTO Q_STOK_BAKIYE AS b (StokKodu, department, giren, cikan, zayi, satir)
    SELECT x.k, x.d, SUM(x.g), SUM(x.c), SUM(x.z), SUM(x.n)
    FROM (
      SELECT COALESCE(o.StokKodu, '') AS k, COALESCE(o.department, '') AS d, -COALESCE(o.Giren, 0) AS g,
             -COALESCE(o.Cikan, 0) AS c, -COALESCE(o.Zayi, 0) AS z, -1 AS n
      FROM mov_old o
      WHERE COALESCE(o.urun, 0) = 0
        AND NOT EXISTS (
          SELECT 1 FROM mov_new n
          WHERE n.S_ID = o.S_ID
            AND (n.StokKodu, n.department, n.Giren, n.Cikan, n.Zayi, n.urun)
                IS NOT DISTINCT FROM (o.StokKodu, o.department, o.Giren, o.Cikan, o.Zayi, o.urun))
      UNION ALL
      SELECT COALESCE(n.StokKodu, ''), COALESCE(n.department, ''), COALESCE(n.Giren, 0), COALESCE(n.Cikan, 0),
             COALESCE(n.Zayi, 0), 1
      FROM mov_new n
      WHERE COALESCE(n.urun, 0) = 0
        AND NOT EXISTS (
          SELECT 1 FROM mov_old o
          WHERE o.S_ID = n.S_ID
            AND (n.StokKodu, n.department, n.Giren, n.Cikan, n.Zayi, n.urun)
                IS NOT DISTINCT FROM (o.StokKodu, o.department, o.Giren, o.Cikan, o.Zayi, o.urun))
    ) x
    GROUP BY x.k, x.d
    ORDER BY x.k, x.d
    ON CONFLICT (StokKodu, department) DO UPDATE SET
      giren = b.giren + EXCLUDED.giren,
      cikan = b.cikan + EXCLUDED.cikan,
      zayi = b.zayi + EXCLUDED.zayi,
      satir = b.satir + EXCLUDED.satir;
  END IF;
  -- A balance whose last row is gone is removed (its row is locked already).
  DELETE FROM Q_STOK_BAKIYE b
  WHERE b.satir <= 0
    AND (b.StokKodu, b.department) IN (SELECT COALESCE(o.StokKodu, ''), COALESCE(o.department, '') FROM mov_old o);
  RETURN NULL;
END;
$$ LANGUAGE plpgsql;

CREATE TRIGGER tr_mov_balance_ins AFTER INSERT ON Q_ITEMS_MOV REFERENCING NEW TABLE AS mov_new
  FOR EACH STATEMENT EXECUTE FUNCTION q_items_mov_balance();
CREATE TRIGGER tr_mov_balance_del AFTER DELETE ON Q_ITEMS_MOV REFERENCING OLD TABLE AS mov_old
  FOR EACH STATEMENT EXECUTE FUNCTION q_items_mov_balance();
CREATE TRIGGER tr_mov_balance_upd AFTER UPDATE ON Q_ITEMS_MOV REFERENCING OLD TABLE AS mov_old NEW TABLE AS mov_new
  FOR EACH STATEMENT EXECUTE FUNCTION q_items_mov_balance();
-- @both

-- Bill numbers of the point-of-sale stand-in come from the database, so that
-- any number of terminals write distinct numbers: a sequence on PostgreSQL (a
-- terminal never waits for another), a counter row on SQLite (raised inside
-- the bill's own transaction). Both continue after every number in use.
-- @postgres
CREATE SEQUENCE q_adisyon_no;
SELECT setval('q_adisyon_no', GREATEST(x.m, 1), x.m >= 1)
FROM (SELECT CAST(FLOOR(COALESCE(GREATEST((SELECT MAX(adisyon) FROM Q_adisyon), (SELECT MAX(adsno) FROM Q_ITEMS_MOV),
                                          (SELECT MAX(Adsno) FROM Q_master_table)), 0)) AS BIGINT) AS m) x;
-- @sqlite
CREATE TABLE Q_ADISYON_NO (son BIGINT NOT NULL);
INSERT INTO Q_ADISYON_NO (son)
SELECT CAST(MAX(COALESCE((SELECT MAX(adisyon) FROM Q_adisyon), 0), COALESCE((SELECT MAX(adsno) FROM Q_ITEMS_MOV), 0),
                COALESCE((SELECT MAX(Adsno) FROM Q_master_table), 0)) AS INTEGER);
-- @both

-- Stock items (neither products nor semi-finished goods) that no recipe line
-- uses, with the category of their group.
CREATE VIEW Q_RECETE_KULLANILMAYAN AS
SELECT i.KODU AS KODU, i.ADI AS ADI, i.AFIYAT AS AFIYAT, i.BIRIM AS BIRIM, i.AMBMIKTAR AS AMBMIKTAR,
       i.BIRIMAGR AS BIRIMAGR,
       (SELECT g.CATEGORY FROM Q_GRUPS g WHERE g.GRUP = i.GRUP ORDER BY g.STOK DESC, g.GRUP_ID LIMIT 1) AS CATEGORY,
       i.GRUP AS GRUP
FROM Q_ITEMS i
WHERE COALESCE(i.URUN, 0) = 0 AND COALESCE(i.YARIMAMUL, 0) = 0
  AND NOT EXISTS (SELECT 1 FROM Q_ITEMS_DETAY d WHERE d.StokKodu = i.KODU);
