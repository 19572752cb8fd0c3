-- Account balances per account code, kept by the database on every account
-- movement insert, delete and update (whoever writes: this program or the
-- point-of-sale terminals), so that Q_CUSTOMER_debt_total reads one row per
-- account instead of re-adding every movement. satir counts the movement rows
-- behind a balance; a balance whose last row is gone is removed, so the view
-- lists exactly the accounts that have movements.
CREATE TABLE Q_CARI_BAKIYE (
  HESNO VARCHAR(20) NOT NULL PRIMARY KEY,
  borc DOUBLE PRECISION NOT NULL DEFAULT 0,
  alacak DOUBLE PRECISION NOT NULL DEFAULT 0,
  indirim DOUBLE PRECISION NOT NULL DEFAULT 0,
  satir BIGINT NOT NULL DEFAULT 0
);

-- Changes not yet added into Q_CARI_BAKIYE. On PostgreSQL the movement
-- triggers only append here: a terminal never waits for another terminal's
-- account row and never locks two balance rows in its own order, so the
-- account rows of a bill (the hall's, then a customer's, or the other way
-- round) cannot deadlock against another bill. Now and then a writer folds
-- the changes in (q_cari_bakiye_topla: one folder at a time, accounts in key
-- order), so that few changes wait; the view adds those that do. On SQLite
-- (one writer at a time) the triggers write the balances directly and this
-- table stays empty.
CREATE TABLE Q_CARI_BAKIYE_FARK (
  ID {IDENTITY},
  HESNO VARCHAR(20) NOT NULL,
  borc DOUBLE PRECISION NOT NULL DEFAULT 0,
  alacak DOUBLE PRECISION NOT NULL DEFAULT 0,
  indirim DOUBLE PRECISION NOT NULL DEFAULT 0,
  satir BIGINT NOT NULL DEFAULT 0
);

INSERT INTO Q_CARI_BAKIYE (HESNO, borc, alacak, indirim, satir)
SELECT HESNO, SUM(COALESCE(Borc, 0)), SUM(COALESCE(Alacak, 0)), SUM(COALESCE(indirim, 0)), COUNT(*)
FROM Q_CUSTOMER_DETAILS
WHERE HESNO IS NOT NULL
GROUP BY HESNO;

-- @sqlite
CREATE TRIGGER tr_custdet_balance_ins AFTER INSERT ON Q_CUSTOMER_DETAILS WHEN NEW.HESNO IS NOT NULL
BEGIN
  INSERT INTO Q_CARI_BAKIYE (HESNO, borc, alacak, indirim, satir)
  VALUES (NEW.HESNO, COALESCE(NEW.Borc, 0), COALESCE(NEW.Alacak, 0), COALESCE(NEW.indirim, 0), 1)
  ON CONFLICT (HESNO) DO UPDATE SET
    borc = Q_CARI_BAKIYE.borc + excluded.borc,
    alacak = Q_CARI_BAKIYE.alacak + excluded.alacak,
    indirim = Q_CARI_BAKIYE.indirim + excluded.indirim,
    satir = Q_CARI_BAKIYE.satir + 1;
END;
CREATE TRIGGER tr_custdet_balance_del AFTER DELETE ON Q_CUSTOMER_DETAILS WHEN OLD.HESNO IS NOT NULL
BEGIN
  UPDATE Q_CARI_BAKIYE SET
    borc = borc - COALESCE(OLD.Borc, 0),
    alacak = alacak - COALESCE(OLD.Alacak, 0),
    indirim = indirim - COALESCE(OLD.indirim, 0),
    satir = satir - 1
  WHERE HESNO = OLD.HESNO;
  DELETE FROM Q_CARI_BAKIYE WHERE HESNO = OLD.HESNO AND satir <= 0;
END;
CREATE TRIGGER tr_custdet_balance_upd_old AFTER UPDATE OF HESNO, Borc, Alacak, indirim ON Q_CUSTOMER_DETAILS
WHEN OLD.HESNO IS NOT NULL
BEGIN
  UPDATE Q_CARI_BAKIYE SET
    borc = borc - COALESCE(OLD.Borc, 0),
    alacak = alacak - COALESCE(OLD.Alacak, 0),
    indirim = indirim - COALESCE(OLD.indirim, 0),
    satir = satir - 1
  WHERE HESNO = OLD.HESNO;
  DELETE FROM Q_CARI_BAKIYE WHERE HESNO = OLD.HESNO AND satir <= 0;
END;
CREATE TRIGGER tr_custdet_balance_upd_new AFTER UPDATE OF HESNO, Borc, Alacak, indirim ON Q_CUSTOMER_DETAILS
WHEN NEW.HESNO IS NOT NULL
BEGIN
  INSERT INTO Q_CARI_BAKIYE (HESNO, borc, alacak, indirim, satir)
  VALUES (NEW.HESNO, COALESCE(NEW.Borc, 0), COALESCE(NEW.Alacak, 0), COALESCE(NEW.indirim, 0), 1)
  ON CONFLICT (HESNO) DO UPDATE SET
    borc = Q_CARI_BAKIYE.borc + excluded.borc,
    alacak = Q_CARI_BAKIYE.alacak + excluded.alacak,
    indirim = Q_CARI_BAKIYE.indirim + excluded.indirim,
    satir = Q_CARI_BAKIYE.satir + 1;
END;
-- @postgres
-- One appended change per account and statement: the new rows count in, the
-- old rows count out (an update does both).
CREATE FUNCTION q_custdet_balance() RETURNS trigger AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO Q_CARI_BAKIYE_FARK (HESNO, borc, alacak, indirim, satir)
    SELECT n.HESNO, SUM(COALESCE(n.Borc, 0)), SUM(COALESCE(n.Alacak, 0)), SUM(COALESCE(n.indirim, 0)), COUNT(*)
    FROM cd_new n WHERE n.HESNO IS NOT NULL GROUP BY n.HESNO;
  ELSIF TG_OP = 'DELETE' THEN
    INSERT INTO Q_CARI_BAKIYE_FARK (HESNO, borc, alacak, indirim, satir)
    SELECT o.HESNO, -SUM(COALESCE(o.Borc, 0)), -SUM(COALESCE(o.Alacak, 0)), -SUM(COALESCE(o.indirim, 0)), -COUNT(*)
    FROM cd_old o WHERE o.HESNO IS NOT NULL GROUP BY o.HESNO;
  ELSE
    INSERT INTO Q_CARI_BAKIYE_FARK (HESNO, borc, alacak, indirim, satir)
    SELECT x.k, SUM(x.b), SUM(x.a), SUM(x.i), SUM(x.n)
    FROM (
      SELECT o.HESNO AS k, -COALESCE(o.Borc, 0) AS b, -COALESCE(o.Alacak, 0) AS a, -COALESCE(o.indirim, 0) AS i,
             -1 AS n
      FROM cd_old o
      WHERE o.HESNO IS NOT NULL
        AND NOT EXISTS (
          SELECT 1 FROM cd_new n
          WHERE n.KAYIT_NO = o.KAYIT_NO
            AND (n.HESNO, n.Borc, n.Alacak, n.indirim) IS NOT DISTINCT FROM (o.HESNO, o.Borc, o.Alacak, o.indirim))
      UNION ALL
      SELECT n.HESNO, COALESCE(n.Borc, 0), COALESCE(n.Alacak, 0), COALESCE(n.indirim, 0), 1
      FROM cd_new n
      WHERE n.HESNO IS NOT NULL
        AND NOT EXISTS (
          SELECT 1 FROM cd_old o
          WHERE o.KAYIT_NO = n.KAYIT_NO
            AND (n.HESNO, n.Borc, n.Alacak, n.indirim) IS NOT DISTINCT FROM (o.HESNO, o.Borc, o.Alacak, o.indirim))
    ) x
    GROUP BY x.k;
  END IF;
  -- About one statement in 32 folds the waiting changes, unless a fold runs.
  IF random() < 0.03125 THEN
    PERFORM q_cari_bakiye_topla();
  END IF;
  RETURN NULL;
END;
$$ LANGUAGE plpgsql;

CREATE TRIGGER tr_custdet_balance_ins AFTER INSERT ON Q_CUSTOMER_DETAILS REFERENCING NEW TABLE AS cd_new
  FOR EACH STATEMENT EXECUTE FUNCTION q_custdet_balance();
CREATE TRIGGER tr_custdet_balance_del AFTER DELETE ON Q_CUSTOMER_DETAILS REFERENCING OLD TABLE AS cd_old
  FOR EACH STATEMENT EXECUTE FUNCTION q_custdet_balance();
CREATE TRIGGER tr_custdet_balance_upd AFTER UPDATE ON Q_CUSTOMER_DETAILS REFERENCING OLD TABLE AS cd_old
  NEW TABLE AS cd_new FOR EACH STATEMENT EXECUTE FUNCTION q_custdet_balance();

CREATE FUNCTION q_custdet_truncate() RETURNS trigger AS $$
BEGIN
  DELETE FROM Q_CARI_BAKIYE_FARK;
  DELETE FROM Q_CARI_BAKIYE;
  RETURN NULL;
END;
$$ LANGUAGE plpgsql;
CREATE TRIGGER tr_custdet_truncate AFTER TRUNCATE ON Q_CUSTOMER_DETAILS
  FOR EACH STATEMENT EXECUTE FUNCTION q_custdet_truncate();

-- Folds the committed changes (and the transaction's own) into the balances
-- and returns how many balances it changed, or -1 when another transaction
-- is folding. Only a folder locks balance rows, one folder at a time (the
-- transaction's advisory lock, never waited for), in key order, and nobody
-- else locks the changes it deletes, so a fold never waits for a terminal;
-- changes appended meanwhile stay for the next fold.
CREATE FUNCTION q_cari_bakiye_topla() RETURNS bigint AS $$
DECLARE
  folded bigint;
BEGIN
  IF NOT pg_try_advisory_xact_lock(hashtext('Q_CARI_BAKIYE.fold')) THEN
    RETURN -1;
  END IF;
  WITH moved AS (
    DELETE FROM Q_CARI_BAKIYE_FARK RETURNING HESNO, borc, alacak, indirim, satir
  ), summed AS (
    SELECT HESNO, SUM(borc) AS borc, SUM(alacak) AS alacak, SUM(indirim) AS indirim, SUM(satir) AS satir
    FROM moved GROUP BY HESNO
  )
  INSERT INTO Q_CARI_BAKIYE AS b (HESNO, borc, alacak, indirim, satir)
  SELECT HESNO, borc, alacak, indirim, satir FROM summed ORDER BY HESNO
  ON CONFLICT (HESNO) DO UPDATE SET
    borc = b.borc + EXCLUDED.borc,
    alacak = b.alacak + EXCLUDED.alacak,
    indirim = b.indirim + EXCLUDED.indirim,
    satir = b.satir + EXCLUDED.satir;
  GET DIAGNOSTICS folded = ROW_COUNT;
  DELETE FROM Q_CARI_BAKIYE WHERE satir <= 0;
  RETURN folded;
END;
$$ LANGUAGE plpgsql;
-- @both

CREATE INDEX ix_cari_bakiye_fark ON Q_CARI_BAKIYE_FARK (HESNO);

-- The balances with the changes not yet folded in, the card's name and group
-- (for an account without a card, those its movements carry), rounded to six
-- decimals so that adding and removing rows leaves no residue; the casts make
-- "bakiye <> '0'" compare numbers on SQLite too.
DROP VIEW Q_CUSTOMER_debt_total;
CREATE VIEW Q_CUSTOMER_debt_total AS
SELECT t.HESNO AS HESNO,
       COALESCE((SELECT MIN(c.HESADI) FROM Q_CUSTOMER c WHERE c.HESNO = t.HESNO),
                (SELECT MAX(d.HESADI) FROM Q_CUSTOMER_DETAILS d WHERE d.HESNO = t.HESNO)) AS HESADI,
       CAST({ROUND(t.borc, 6)} AS DOUBLE PRECISION) AS Borc,
       CAST({ROUND(t.alacak, 6)} AS DOUBLE PRECISION) AS Alacak,
       CAST({ROUND(t.indirim, 6)} AS DOUBLE PRECISION) AS indirim,
       CAST({ROUND(t.borc - t.alacak, 6)} AS DOUBLE PRECISION) AS Bakiye,
       COALESCE((SELECT MIN(c.Grup) FROM Q_CUSTOMER c WHERE c.HESNO = t.HESNO),
                (SELECT MAX(d.Grup) FROM Q_CUSTOMER_DETAILS d WHERE d.HESNO = t.HESNO)) AS Grup
FROM (SELECT u.HESNO AS HESNO, SUM(u.borc) AS borc, SUM(u.alacak) AS alacak, SUM(u.indirim) AS indirim,
             SUM(u.satir) AS satir
      FROM (SELECT HESNO, borc, alacak, indirim, satir FROM Q_CARI_BAKIYE
            UNION ALL
            SELECT HESNO, borc, alacak, indirim, satir FROM Q_CARI_BAKIYE_FARK) u
      GROUP BY u.HESNO) t
WHERE t.satir > 0;
