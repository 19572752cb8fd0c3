-- The unit pairs get a key of their own: a pair is changed and deleted by its
-- key, never by its values, so that deleting one of two equal pairs leaves the
-- other. The rows keep their order.
CREATE TABLE Q_BIRIMS_NEW (
  BIRIM_ID {IDENTITY},
  Olcu VARCHAR(10),
  Birim VARCHAR(10)
);
INSERT INTO Q_BIRIMS_NEW (Olcu, Birim) SELECT Olcu, Birim FROM Q_BIRIMS;
DROP TABLE Q_BIRIMS;
ALTER TABLE Q_BIRIMS_NEW RENAME TO Q_BIRIMS;
