-- The administrator code of "Sistem Yapılandırma" and the installation code
-- of "Yeni Kurulum", one row each (KOD_ADI 'yonetici' and 'kurulum'): a
-- random salt (TUZ) and the key derived from the code with that salt over
-- TEKRAR rounds of HMAC-SHA-256 (OZET), both as hexadecimal text. The code
-- itself is never stored. A missing row means the built-in code, which the
-- program stores with a salt of its own the first time it is used. The
-- installation wipe leaves this table alone.
CREATE TABLE Q_YONETIM_KOD (
  KOD_ADI VARCHAR(20) NOT NULL PRIMARY KEY,
  TUZ VARCHAR(64) NOT NULL,
  OZET VARCHAR(128) NOT NULL,
  TEKRAR INTEGER NOT NULL,
  username VARCHAR(50),
  GUN {DATETIME}
);
