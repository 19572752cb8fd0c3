-- The theoretical against actual use window of the stock entries, and the
-- ledger's rows of an item in a department by moment, carrying what the
-- window sums: each item's rows since a count are one range of the index,
-- read without touching the ledger's rows or other departments' entries.
INSERT INTO Q_frmmaster (PR_ID, PR_PARENT, PR_NAME, PR_INFO) VALUES (9530, 0, 'Teorik / Gerçek Maliyet', 'ADMIN');
CREATE INDEX ix_mov_stok_dept_zaman ON Q_ITEMS_MOV (StokKodu, department, zaman, urun, Islem, Giren, Cikan, Zayi,
  Tutar, KdvTutari);
