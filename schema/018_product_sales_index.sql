-- The point-of-sale rows of products ("Satış" rows with urun = 1) by product
-- and day, carrying the quantity, the amount and the cost: the sales of a
-- product since a day, the per-day sales views and the price windows read
-- only these entries, a fifth of the ledger, without touching its rows.
CREATE INDEX ix_mov_product_sales ON Q_ITEMS_MOV (StokKodu, tarih, Cikan, Tutar, Maliyet)
  WHERE urun = 1 AND Islem = 'Satış';
