-- The ledger's index by item and department also orders each pair's rows by
-- day and carries the quantities, so that the sums of a window of days (the
-- expiry estimate: every lot with its item's stock rows from purchase to
-- expiry) read only the index entries of the window. It replaces the index
-- of the pair alone, whose look-ups it serves as well.
DROP INDEX ix_mov_stok_dept;
CREATE INDEX ix_mov_stok_dept ON Q_ITEMS_MOV (StokKodu, department, tarih, urun, Giren, Cikan);
