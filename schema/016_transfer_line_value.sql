-- A transfer line's value is written with the line: its quantity times the
-- card's purchase price, the figure its header's Toplam grows by and loses
-- again when the line is deleted. The database fills Fiyat, Tutar and
-- KdvTutari from the card only for a line written without a value, and never
-- replaces a value that was given.
-- @sqlite
DROP TRIGGER tr_transfer_value;
CREATE TRIGGER tr_transfer_value AFTER INSERT ON Q_TRANSFER
WHEN COALESCE(NEW.Tutar, 0) = 0
BEGIN
  UPDATE Q_TRANSFER SET
    Fiyat = coalesce((SELECT AFIYAT FROM Q_ITEMS WHERE KODU = NEW.StokKodu AND URUN = 0 ORDER BY URUN_ID LIMIT 1), 0),
    Tutar = coalesce(NEW.Adet, 0) * coalesce((SELECT AFIYAT FROM Q_ITEMS WHERE KODU = NEW.StokKodu AND URUN = 0 ORDER BY URUN_ID LIMIT 1), 0),
    KdvTutari = coalesce(NEW.Adet, 0) * coalesce((SELECT AFIYAT - AFIYAT / (1.0 + KDV * 0.01) FROM Q_ITEMS WHERE KODU = NEW.StokKodu AND URUN = 0 ORDER BY URUN_ID LIMIT 1), 0)
  WHERE T_ID = NEW.T_ID;
END;
-- @postgres
CREATE OR REPLACE FUNCTION q_transfer_value() RETURNS trigger AS $$
DECLARE
  price DOUBLE PRECISION;
  rate DOUBLE PRECISION;
BEGIN
  IF coalesce(NEW.Tutar, 0) <> 0 THEN
    RETURN NEW;
  END IF;
  SELECT AFIYAT, KDV INTO price, rate FROM Q_ITEMS WHERE KODU = NEW.StokKodu AND URUN = 0 ORDER BY URUN_ID LIMIT 1;
  NEW.Fiyat := coalesce(price, 0);
  NEW.Tutar := coalesce(NEW.Adet, 0) * coalesce(price, 0);
  NEW.KdvTutari := coalesce(NEW.Adet, 0) * coalesce(price - price / (1.0 + coalesce(rate, 0) * 0.01), 0);
  RETURN NEW;
END;
$$ LANGUAGE plpgsql;
-- @both
