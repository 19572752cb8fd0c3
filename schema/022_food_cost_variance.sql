-- The theoretical against actual use window of the stock entries, and the
-- ledger's rows of a department by moment: the window reads a department's
-- rows since a count without touching the other departments' rows.
INSERT INTO Q_frmmaster (PR_ID, PR_PARENT, PR_NAME, PR_INFO) VALUES (9530, 0, 'Teorik / Gerçek Maliyet', 'ADMIN');
CREATE INDEX ix_mov_dept_zaman ON Q_ITEMS_MOV (department, zaman, StokKodu, Islem, urun, Giren, Cikan, Zayi);
