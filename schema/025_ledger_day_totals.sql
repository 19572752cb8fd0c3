-- Running totals of the ledger per stock code and day (gun: the day number
-- yyyymmdd of the ledger date, an integer), kept by the database on
-- every ledger insert, delete and update (whoever writes: this program or the
-- point-of-sale terminals), so that the sums of any run of days are two
-- look-ups per code instead of re-adding every row of the period:
--   sums of the days d1..d2 = totals of the last day <= d2 - totals of the last day < d1.
-- A row holds, for its code, Σ Giren, Σ Cikan, Σ Zayi, Σ Maliyet, Σ Tutar and
-- Σ KdvTutari of every ledger row dated up to the end of its day, transfers
-- (and rows without a kind or a date) left out; satir counts the ledger rows of
-- that day alone. A day whose last row is gone is removed; the days after it
-- keep their totals. A back-dated row adds itself to its day and to every
-- later day of its code; a point-of-sale row of today changes one row.
-- @sqlite
CREATE TABLE Q_STOK_GUNLUK (
  StokKodu VARCHAR(20) NOT NULL,
  gun INTEGER NOT NULL,
  giren DOUBLE PRECISION NOT NULL DEFAULT 0,
  cikan DOUBLE PRECISION NOT NULL DEFAULT 0,
  zayi DOUBLE PRECISION NOT NULL DEFAULT 0,
  maliyet DOUBLE PRECISION NOT NULL DEFAULT 0,
  tutar DOUBLE PRECISION NOT NULL DEFAULT 0,
  kdv DOUBLE PRECISION NOT NULL DEFAULT 0,
  satir BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (StokKodu, gun)
) WITHOUT ROWID;
-- @postgres
CREATE TABLE Q_STOK_GUNLUK (
  StokKodu VARCHAR(20) NOT NULL,
  gun INTEGER NOT NULL,
  giren DOUBLE PRECISION NOT NULL DEFAULT 0,
  cikan DOUBLE PRECISION NOT NULL DEFAULT 0,
  zayi DOUBLE PRECISION NOT NULL DEFAULT 0,
  maliyet DOUBLE PRECISION NOT NULL DEFAULT 0,
  tutar DOUBLE PRECISION NOT NULL DEFAULT 0,
  kdv DOUBLE PRECISION NOT NULL DEFAULT 0,
  satir BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (StokKodu, gun)
);
-- @both

-- The day number: the first ten characters of the ledger date without their
-- dashes on SQLite, the date formatted so on PostgreSQL.
-- @sqlite
INSERT INTO Q_STOK_GUNLUK (StokKodu, gun, giren, cikan, zayi, maliyet, tutar, kdv, satir)
SELECT x.k, x.d,
       SUM(x.g) OVER w, SUM(x.c) OVER w, SUM(x.z) OVER w, SUM(x.m) OVER w, SUM(x.t) OVER w, SUM(x.v) OVER w, x.n
FROM (
  SELECT COALESCE(StokKodu, '') AS k, CAST(replace(substr(tarih, 1, 10), '-', '') AS INTEGER) AS d,
         SUM(COALESCE(Giren, 0)) AS g, SUM(COALESCE(Cikan, 0)) AS c,
         SUM(COALESCE(Zayi, 0)) AS z, SUM(COALESCE(Maliyet, 0)) AS m, SUM(COALESCE(Tutar, 0)) AS t,
         SUM(COALESCE(KdvTutari, 0)) AS v, COUNT(*) AS n
  FROM Q_ITEMS_MOV
  WHERE Islem <> 'Transfer' AND tarih IS NOT NULL
  GROUP BY COALESCE(StokKodu, ''), CAST(replace(substr(tarih, 1, 10), '-', '') AS INTEGER)
) x
WINDOW w AS (PARTITION BY x.k ORDER BY x.d ROWS UNBOUNDED PRECEDING);
-- @postgres
INSERT INTO Q_STOK_GUNLUK (StokKodu, gun, giren, cikan, zayi, maliyet, tutar, kdv, satir)
SELECT x.k, x.d,
       SUM(x.g) OVER w, SUM(x.c) OVER w, SUM(x.z) OVER w, SUM(x.m) OVER w, SUM(x.t) OVER w, SUM(x.v) OVER w, x.n
FROM (
  SELECT COALESCE(StokKodu, '') AS k, CAST(to_char(tarih, 'YYYYMMDD') AS INTEGER) AS d,
         SUM(COALESCE(Giren, 0)) AS g, SUM(COALESCE(Cikan, 0)) AS c,
         SUM(COALESCE(Zayi, 0)) AS z, SUM(COALESCE(Maliyet, 0)) AS m, SUM(COALESCE(Tutar, 0)) AS t,
         SUM(COALESCE(KdvTutari, 0)) AS v, COUNT(*) AS n
  FROM Q_ITEMS_MOV
  WHERE Islem <> 'Transfer' AND tarih IS NOT NULL
  GROUP BY COALESCE(StokKodu, ''), CAST(to_char(tarih, 'YYYYMMDD') AS INTEGER)
) x
WINDOW w AS (PARTITION BY x.k ORDER BY x.d ROWS UNBOUNDED PRECEDING);
-- @sqlite
-- A row adds itself to its day's totals; a day it is the first row of starts
-- from the totals of the code's last day before it (changes() inside a
-- trigger counts the rows of the trigger's previous statement). Then the
-- row adds itself to every later day of its code, none for a row of today.
-- An update whose row keeps its code, day, kind and figures (a document saved
-- again) changes nothing here.
CREATE TRIGGER tr_mov_days_ins AFTER INSERT ON Q_ITEMS_MOV WHEN NEW.Islem <> 'Transfer' AND NEW.tarih IS NOT NULL
BEGIN
  UPDATE Q_STOK_GUNLUK SET
    giren = giren + COALESCE(NEW.Giren, 0),
    cikan = cikan + COALESCE(NEW.Cikan, 0),
    zayi = zayi + COALESCE(NEW.Zayi, 0),
    maliyet = maliyet + COALESCE(NEW.Maliyet, 0),
    tutar = tutar + COALESCE(NEW.Tutar, 0),
    kdv = kdv + COALESCE(NEW.KdvTutari, 0),
    satir = satir + 1
  WHERE StokKodu = COALESCE(NEW.StokKodu, '') AND gun = CAST(replace(substr(NEW.tarih, 1, 10), '-', '') AS INTEGER);
  INSERT INTO Q_STOK_GUNLUK (StokKodu, gun, giren, cikan, zayi, maliyet, tutar, kdv, satir)
  SELECT COALESCE(NEW.StokKodu, ''), CAST(replace(substr(NEW.tarih, 1, 10), '-', '') AS INTEGER),
         COALESCE(p.giren, 0) + COALESCE(NEW.Giren, 0),
         COALESCE(p.cikan, 0) + COALESCE(NEW.Cikan, 0),
         COALESCE(p.zayi, 0) + COALESCE(NEW.Zayi, 0), COALESCE(p.maliyet, 0) + COALESCE(NEW.Maliyet, 0),
         COALESCE(p.tutar, 0) + COALESCE(NEW.Tutar, 0), COALESCE(p.kdv, 0) + COALESCE(NEW.KdvTutari, 0), 1
  FROM (SELECT 1 AS one) o
  LEFT JOIN Q_STOK_GUNLUK p ON p.StokKodu = COALESCE(NEW.StokKodu, '') AND p.gun = (
    SELECT MAX(x.gun) FROM Q_STOK_GUNLUK x
    WHERE x.StokKodu = COALESCE(NEW.StokKodu, '')
      AND x.gun < CAST(replace(substr(NEW.tarih, 1, 10), '-', '') AS INTEGER))
  WHERE changes() = 0;
  UPDATE Q_STOK_GUNLUK SET
    giren = giren + COALESCE(NEW.Giren, 0),
    cikan = cikan + COALESCE(NEW.Cikan, 0),
    zayi = zayi + COALESCE(NEW.Zayi, 0),
    maliyet = maliyet + COALESCE(NEW.Maliyet, 0),
    tutar = tutar + COALESCE(NEW.Tutar, 0),
    kdv = kdv + COALESCE(NEW.KdvTutari, 0)
  WHERE StokKodu = COALESCE(NEW.StokKodu, '') AND gun > CAST(replace(substr(NEW.tarih, 1, 10), '-', '') AS INTEGER);
END;
CREATE TRIGGER tr_mov_days_del AFTER DELETE ON Q_ITEMS_MOV WHEN OLD.Islem <> 'Transfer' AND OLD.tarih IS NOT NULL
BEGIN
  UPDATE Q_STOK_GUNLUK SET
    giren = giren - COALESCE(OLD.Giren, 0),
    cikan = cikan - COALESCE(OLD.Cikan, 0),
    zayi = zayi - COALESCE(OLD.Zayi, 0),
    maliyet = maliyet - COALESCE(OLD.Maliyet, 0),
    tutar = tutar - COALESCE(OLD.Tutar, 0),
    kdv = kdv - COALESCE(OLD.KdvTutari, 0),
    satir = satir - 1
  WHERE StokKodu = COALESCE(OLD.StokKodu, '') AND gun = CAST(replace(substr(OLD.tarih, 1, 10), '-', '') AS INTEGER);
  DELETE FROM Q_STOK_GUNLUK
  WHERE StokKodu = COALESCE(OLD.StokKodu, '') AND gun = CAST(replace(substr(OLD.tarih, 1, 10), '-', '') AS INTEGER)
    AND satir <= 0;
  UPDATE Q_STOK_GUNLUK SET
    giren = giren - COALESCE(OLD.Giren, 0),
    cikan = cikan - COALESCE(OLD.Cikan, 0),
    zayi = zayi - COALESCE(OLD.Zayi, 0),
    maliyet = maliyet - COALESCE(OLD.Maliyet, 0),
    tutar = tutar - COALESCE(OLD.Tutar, 0),
    kdv = kdv - COALESCE(OLD.KdvTutari, 0)
  WHERE StokKodu = COALESCE(OLD.StokKodu, '') AND gun > CAST(replace(substr(OLD.tarih, 1, 10), '-', '') AS INTEGER);
END;
CREATE TRIGGER tr_mov_days_upd_old AFTER UPDATE OF StokKodu, tarih, Islem, Giren, Cikan, Zayi, Maliyet, Tutar,
  KdvTutari ON Q_ITEMS_MOV
WHEN OLD.Islem <> 'Transfer' AND OLD.tarih IS NOT NULL
  AND (OLD.StokKodu IS NOT NEW.StokKodu OR substr(OLD.tarih, 1, 10) IS NOT substr(NEW.tarih, 1, 10)
       OR OLD.Islem IS NOT NEW.Islem OR OLD.Giren IS NOT NEW.Giren OR OLD.Cikan IS NOT NEW.Cikan
       OR OLD.Zayi IS NOT NEW.Zayi OR OLD.Maliyet IS NOT NEW.Maliyet OR OLD.Tutar IS NOT NEW.Tutar
       OR OLD.KdvTutari IS NOT NEW.KdvTutari)
BEGIN
  UPDATE Q_STOK_GUNLUK SET
    giren = giren - COALESCE(OLD.Giren, 0),
    cikan = cikan - COALESCE(OLD.Cikan, 0),
    zayi = zayi - COALESCE(OLD.Zayi, 0),
    maliyet = maliyet - COALESCE(OLD.Maliyet, 0),
    tutar = tutar - COALESCE(OLD.Tutar, 0),
    kdv = kdv - COALESCE(OLD.KdvTutari, 0),
    satir = satir - 1
  WHERE StokKodu = COALESCE(OLD.StokKodu, '') AND gun = CAST(replace(substr(OLD.tarih, 1, 10), '-', '') AS INTEGER);
  DELETE FROM Q_STOK_GUNLUK
  WHERE StokKodu = COALESCE(OLD.StokKodu, '') AND gun = CAST(replace(substr(OLD.tarih, 1, 10), '-', '') AS INTEGER)
    AND satir <= 0;
  UPDATE Q_STOK_GUNLUK SET
    giren = giren - COALESCE(OLD.Giren, 0),
    cikan = cikan - COALESCE(OLD.Cikan, 0),
    zayi = zayi - COALESCE(OLD.Zayi, 0),
    maliyet = maliyet - COALESCE(OLD.Maliyet, 0),
    tutar = tutar - COALESCE(OLD.Tutar, 0),
    kdv = kdv - COALESCE(OLD.KdvTutari, 0)
  WHERE StokKodu = COALESCE(OLD.StokKodu, '') AND gun > CAST(replace(substr(OLD.tarih, 1, 10), '-', '') AS INTEGER);
END;
CREATE TRIGGER tr_mov_days_upd_new AFTER UPDATE OF StokKodu, tarih, Islem, Giren, Cikan, Zayi, Maliyet, Tutar,
  KdvTutari ON Q_ITEMS_MOV
WHEN NEW.Islem <> 'Transfer' AND NEW.tarih IS NOT NULL
  AND (OLD.StokKodu IS NOT NEW.StokKodu OR substr(OLD.tarih, 1, 10) IS NOT substr(NEW.tarih, 1, 10)
       OR OLD.Islem IS NOT NEW.Islem OR OLD.Giren IS NOT NEW.Giren OR OLD.Cikan IS NOT NEW.Cikan
       OR OLD.Zayi IS NOT NEW.Zayi OR OLD.Maliyet IS NOT NEW.Maliyet OR OLD.Tutar IS NOT NEW.Tutar
       OR OLD.KdvTutari IS NOT NEW.KdvTutari)
BEGIN
  UPDATE Q_STOK_GUNLUK SET
    giren = giren + COALESCE(NEW.Giren, 0),
    cikan = cikan + COALESCE(NEW.Cikan, 0),
    zayi = zayi + COALESCE(NEW.Zayi, 0),
    maliyet = maliyet + COALESCE(NEW.Maliyet, 0),
    tutar = tutar + COALESCE(NEW.Tutar, 0),
    kdv = kdv + COALESCE(NEW.KdvTutari, 0),
    satir = satir + 1
  WHERE StokKodu = COALESCE(NEW.StokKodu, '') AND gun = CAST(replace(substr(NEW.tarih, 1, 10), '-', '') AS INTEGER);
  INSERT INTO Q_STOK_GUNLUK (StokKodu, gun, giren, cikan, zayi, maliyet, tutar, kdv, satir)
  SELECT COALESCE(NEW.StokKodu, ''), CAST(replace(substr(NEW.tarih, 1, 10), '-', '') AS INTEGER),
         COALESCE(p.giren, 0) + COALESCE(NEW.Giren, 0),
         COALESCE(p.cikan, 0) + COALESCE(NEW.Cikan, 0),
         COALESCE(p.zayi, 0) + COALESCE(NEW.Zayi, 0), COALESCE(p.maliyet, 0) + COALESCE(NEW.Maliyet, 0),
         COALESCE(p.tutar, 0) + COALESCE(NEW.Tutar, 0), COALESCE(p.kdv, 0) + COALESCE(NEW.KdvTutari, 0), 1
  FROM (SELECT 1 AS one) o
  LEFT JOIN Q_STOK_GUNLUK p ON p.StokKodu = COALESCE(NEW.StokKodu, '') AND p.gun = (
    SELECT MAX(x.gun) FROM Q_STOK_GUNLUK x
    WHERE x.StokKodu = COALESCE(NEW.StokKodu, '')
      AND x.gun < CAST(replace(substr(NEW.tarih, 1, 10), '-', '') AS INTEGER))
  WHERE changes() = 0;
  UPDATE Q_STOK_GUNLUK SET
    giren = giren + COALESCE(NEW.Giren, 0),
    cikan = cikan + COALESCE(NEW.Cikan, 0),
    zayi = zayi + COALESCE(NEW.Zayi, 0),
    maliyet = maliyet + COALESCE(NEW.Maliyet, 0),
    tutar = tutar + COALESCE(NEW.Tutar, 0),
    kdv = kdv + COALESCE(NEW.KdvTutari, 0)
  WHERE StokKodu = COALESCE(NEW.StokKodu, '') AND gun > CAST(replace(substr(NEW.tarih, 1, 10), '-', '') AS INTEGER);
END;
-- @postgres
-- One change per code and day and ledger statement, in key order.
CREATE TYPE q_stok_gunluk_fark AS (
  k VARCHAR(20), d INTEGER, g DOUBLE PRECISION, c DOUBLE PRECISION, z DOUBLE PRECISION,
  m DOUBLE PRECISION, t DOUBLE PRECISION, v DOUBLE PRECISION, n BIGINT
);

-- Statement-level, over the statement's transition tables, like the balance
-- triggers (and fired after them): the day rows of a statement are locked in
-- key order (code, then day), so two bills listing the same items in a
-- different order cannot deadlock here either.
CREATE FUNCTION q_items_mov_days() RETURNS trigger AS $$
DECLARE
  fark q_stok_gunluk_fark[];
BEGIN
  -- Each branch names only the transition tables of its own event.
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(ROW(x.k, x.d, x.g, x.c, x.z, x.m, x.t, x.v, x.n)::q_stok_gunluk_fark ORDER BY x.k, x.d)
    INTO fark
    FROM (
      SELECT COALESCE(n.StokKodu, '') AS k, CAST(to_char(n.tarih, 'YYYYMMDD') AS INTEGER) AS d,
             SUM(COALESCE(n.Giren, 0)) AS g,
             SUM(COALESCE(n.Cikan, 0)) AS c, SUM(COALESCE(n.Zayi, 0)) AS z, SUM(COALESCE(n.Maliyet, 0)) AS m,
             SUM(COALESCE(n.Tutar, 0)) AS t, SUM(COALESCE(n.KdvTutari, 0)) AS v, COUNT(*) AS n
      FROM mov_new n
      WHERE n.Islem <> 'Transfer' AND n.tarih IS NOT NULL
      GROUP BY 1, 2
    ) x;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(ROW(x.k, x.d, x.g, x.c, x.z, x.m, x.t, x.v, x.n)::q_stok_gunluk_fark ORDER BY x.k, x.d)
    INTO fark
    FROM (
      SELECT COALESCE(o.StokKodu, '') AS k, CAST(to_char(o.tarih, 'YYYYMMDD') AS INTEGER) AS d,
             -SUM(COALESCE(o.Giren, 0)) AS g,
             -SUM(COALESCE(o.Cikan, 0)) AS c, -SUM(COALESCE(o.Zayi, 0)) AS z, -SUM(COALESCE(o.Maliyet, 0)) AS m,
             -SUM(COALESCE(o.Tutar, 0)) AS t, -SUM(COALESCE(o.KdvTutari, 0)) AS v, -COUNT(*) AS n
      FROM mov_old o
      WHERE o.Islem <> 'Transfer' AND o.tarih IS NOT NULL
      GROUP BY 1, 2
    ) x;
  ELSE
    -- An updated row leaves its old day and joins its new one, unless what
    -- the totals read of it stayed as it was.
    SELECT array_agg(ROW(y.k, y.d, y.g, y.c, y.z, y.m, y.t, y.v, y.n)::q_stok_gunluk_fark ORDER BY y.k, y.d)
    INTO fark
    FROM (
      SELECT x.k, x.d, SUM(x.g) AS g, SUM(x.c) AS c, SUM(x.z) AS z, SUM(x.m) AS m, SUM(x.t) AS t, SUM(x.v) AS v,
             SUM(x.n) AS n
      FROM (
        SELECT COALESCE(o.StokKodu, '') AS k, CAST(to_char(o.tarih, 'YYYYMMDD') AS INTEGER) AS d,
               -COALESCE(o.Giren, 0) AS g, -COALESCE(o.Cikan, 0) AS c, -COALESCE(o.Zayi, 0) AS z,
               -COALESCE(o.Maliyet, 0) AS m,
               -COALESCE(o.Tutar, 0) AS t, -COALESCE(o.KdvTutari, 0) AS v, -1 AS n
        FROM mov_old o
        WHERE o.Islem <> 'Transfer' AND o.tarih IS NOT NULL
          AND NOT EXISTS (
            SELECT 1 FROM mov_new n
            WHERE n.S_ID = o.S_ID
              AND (n.StokKodu, n.tarih, n.Islem, n.Giren, n.Cikan, n.Zayi, n.Maliyet, n.Tutar, n.KdvTutari)
                  IS NOT DISTINCT FROM
                  (o.StokKodu, o.tarih, o.Islem, o.Giren, o.Cikan, o.Zayi, o.Maliyet, o.Tutar, o.KdvTutari))
        UNION ALL
        SELECT COALESCE(n.StokKodu, ''), CAST(to_char(n.tarih, 'YYYYMMDD') AS INTEGER), COALESCE(n.Giren, 0),
               COALESCE(n.Cikan, 0), COALESCE(n.Zayi, 0), COALESCE(n.Maliyet, 0), COALESCE(n.Tutar, 0),
               COALESCE(n.KdvTutari, 0), 1
        FROM mov_new n
        WHERE n.Islem <> 'Transfer' AND n.tarih IS NOT NULL
          AND NOT EXISTS (
            SELECT 1 FROM mov_old o
            WHERE o.S_ID = n.S_ID
              AND (n.StokKodu, n.tarih, n.Islem, n.Giren, n.Cikan, n.Zayi, n.Maliyet, n.Tutar, n.KdvTutari)
                  IS NOT DISTINCT FROM
                  (o.StokKodu, o.tarih, o.Islem, o.Giren, o.Cikan, o.Zayi, o.Maliyet, o.Tutar, o.KdvTutari))
      ) x
      GROUP BY x.k, x.d
    ) y;
  END IF;
  IF fark IS NULL THEN
    RETURN NULL;
  END IF;
  -- A new day starts from the totals of the code's last day before it. Days
  -- new in this statement each start from the day before the first of them;
  -- the additions below bring the later ones up.
  INSERT INTO Q_STOK_GUNLUK (StokKodu, gun, giren, cikan, zayi, maliyet, tutar, kdv, satir)
  SELECT f.k, f.d, COALESCE(p.giren, 0), COALESCE(p.cikan, 0), COALESCE(p.zayi, 0), COALESCE(p.maliyet, 0),
         COALESCE(p.tutar, 0), COALESCE(p.kdv, 0), 0
  FROM unnest(fark) f
  LEFT JOIN LATERAL (
    SELECT q.giren, q.cikan, q.zayi, q.maliyet, q.tutar, q.kdv FROM Q_STOK_GUNLUK q
    WHERE q.StokKodu = f.k AND q.gun < f.d ORDER BY q.gun DESC LIMIT 1
  ) p ON true
  ORDER BY f.k, f.d
  ON CONFLICT (StokKodu, gun) DO NOTHING;
  -- Every day from the first changed one on, locked in key order, then
  -- raised by the changes of its own and earlier days.
  PERFORM 1 FROM Q_STOK_GUNLUK q
  WHERE q.StokKodu IN (SELECT f.k FROM unnest(fark) f)
    AND q.gun >= (SELECT MIN(f.d) FROM unnest(fark) f WHERE f.k = q.StokKodu)
  ORDER BY q.StokKodu, q.gun
  FOR UPDATE;
  UPDATE Q_STOK_GUNLUK q SET
    giren = q.giren + u.g, cikan = q.cikan + u.c, zayi = q.zayi + u.z, maliyet = q.maliyet + u.m,
    tutar = q.tutar + u.t, kdv = q.kdv + u.v, satir = q.satir + u.n
  FROM (
    SELECT r.StokKodu AS k, r.gun AS d, SUM(f.g) AS g, SUM(f.c) AS c, SUM(f.z) AS z, SUM(f.m) AS m, SUM(f.t) AS t,
           SUM(f.v) AS v, SUM(CASE WHEN f.d = r.gun THEN f.n ELSE 0 END) AS n
    FROM Q_STOK_GUNLUK r JOIN unnest(fark) f ON f.k = r.StokKodu AND f.d <= r.gun
    GROUP BY r.StokKodu, r.gun
  ) u
  WHERE q.StokKodu = u.k AND q.gun = u.d;
  -- A day whose last row is gone is removed (its row is locked already).
  DELETE FROM Q_STOK_GUNLUK q USING unnest(fark) f
  WHERE q.StokKodu = f.k AND q.gun = f.d AND q.satir <= 0;
  RETURN NULL;
END;
$$ LANGUAGE plpgsql;

CREATE TRIGGER tr_mov_days_ins AFTER INSERT ON Q_ITEMS_MOV REFERENCING NEW TABLE AS mov_new
  FOR EACH STATEMENT EXECUTE FUNCTION q_items_mov_days();
CREATE TRIGGER tr_mov_days_del AFTER DELETE ON Q_ITEMS_MOV REFERENCING OLD TABLE AS mov_old
  FOR EACH STATEMENT EXECUTE FUNCTION q_items_mov_days();
CREATE TRIGGER tr_mov_days_upd AFTER UPDATE ON Q_ITEMS_MOV REFERENCING OLD TABLE AS mov_old NEW TABLE AS mov_new
  FOR EACH STATEMENT EXECUTE FUNCTION q_items_mov_days();

-- Statement-level truncation empties the day totals too.
CREATE FUNCTION q_items_mov_days_truncate() RETURNS trigger AS $$
BEGIN
  DELETE FROM Q_STOK_GUNLUK;
  RETURN NULL;
END;
$$ LANGUAGE plpgsql;
CREATE TRIGGER tr_mov_days_truncate AFTER TRUNCATE ON Q_ITEMS_MOV
  FOR EACH STATEMENT EXECUTE FUNCTION q_items_mov_days_truncate();
-- @both
