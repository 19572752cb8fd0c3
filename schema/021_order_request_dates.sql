-- Order requests keep the day they were made as a date, so that the list
-- of one day compares days and not texts. Days written before as
-- "dd.mm.yyyy" become that day; a text that is no day becomes NULL.
-- @sqlite
UPDATE Q_ORDER_DETAY SET SIPTAR = CASE
  WHEN SIPTAR GLOB '[0-9][0-9].[0-9][0-9].[0-9][0-9][0-9][0-9]*'
    THEN substr(SIPTAR, 7, 4) || '-' || substr(SIPTAR, 4, 2) || '-' || substr(SIPTAR, 1, 2) || ' 00:00:00'
  WHEN SIPTAR GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'
    THEN substr(SIPTAR, 1, 10) || ' 00:00:00'
  ELSE NULL END
WHERE SIPTAR IS NOT NULL;
-- @postgres
ALTER TABLE Q_ORDER_DETAY ALTER COLUMN SIPTAR TYPE TIMESTAMP(0) USING CASE
  WHEN SIPTAR ~ '^[0-9]{2}\.[0-9]{2}\.[0-9]{4}' THEN to_timestamp(substr(SIPTAR, 1, 10), 'DD.MM.YYYY')::timestamp(0)
  WHEN SIPTAR ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN CAST(substr(SIPTAR, 1, 10) AS timestamp(0))
  ELSE NULL END;
