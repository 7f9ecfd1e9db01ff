-- terbilang(nominal): the amount spelled in Indonesian words with capitalised words, as the
-- documents print days, years and clause numbers ("Dua Ribu Dua Puluh Empat", "Dua Koma Lima").
-- Run with "$$" as the statement delimiter.
DROP FUNCTION IF EXISTS `terbilang`$$

CREATE FUNCTION `terbilang`(nominal DECIMAL(19,4)) RETURNS varchar(300) CHARSET utf8mb4
    NO SQL
    DETERMINISTIC
BEGIN
  DECLARE hasil VARCHAR(1000) DEFAULT '';
  DECLARE kata VARCHAR(1000) DEFAULT '';
  DECLARE koma VARCHAR(1000) DEFAULT '';
  DECLARE angka VARCHAR(40) DEFAULT '';
  DECLARE pecahan VARCHAR(4) DEFAULT '';
  DECLARE negatif TINYINT DEFAULT 0;
  DECLARE grup INT DEFAULT 0;
  DECLARE ratusan INT DEFAULT 0;
  DECLARE v INT DEFAULT 0;
  DECLARE i INT DEFAULT 0;
  DECLARE k INT DEFAULT 0;

  IF nominal IS NULL THEN
    RETURN NULL;
  END IF;
  IF nominal < 0 THEN
    SET negatif = 1;
    SET nominal = -nominal;
  END IF;

  -- Integer digits and the four decimal digits of the amount.
  SET angka = SUBSTRING_INDEX(CAST(nominal AS CHAR), '.', 1);
  SET pecahan = RPAD(SUBSTRING_INDEX(CAST(nominal AS CHAR), '.', -1), 4, '0');
  IF LOCATE('.', CAST(nominal AS CHAR)) = 0 THEN
    SET pecahan = '0000';
  END IF;

  -- Groups of three digits from the right: units, thousands, millions, billions, trillions.
  WHILE LENGTH(angka) > 0 DO
    SET grup = CAST(RIGHT(angka, 3) AS UNSIGNED);
    IF LENGTH(angka) > 3 THEN
      SET angka = LEFT(angka, LENGTH(angka) - 3);
    ELSE
      SET angka = '';
    END IF;

    SET kata = '';
    SET ratusan = grup DIV 100;
    SET v = grup MOD 100;
    IF ratusan = 1 THEN
      SET kata = 'Seratus';
    ELSEIF ratusan >= 2 THEN
      SET kata = CONCAT(ELT(ratusan, 'Satu', 'Dua', 'Tiga', 'Empat', 'Lima', 'Enam', 'Tujuh', 'Delapan', 'Sembilan'), ' Ratus');
    END IF;

    IF v BETWEEN 1 AND 11 THEN
      SET kata = TRIM(CONCAT(kata, ' ', ELT(v, 'Satu', 'Dua', 'Tiga', 'Empat', 'Lima', 'Enam', 'Tujuh', 'Delapan', 'Sembilan', 'Sepuluh', 'Sebelas')));
    ELSEIF v BETWEEN 12 AND 19 THEN
      SET kata = CONCAT(kata, ' ', ELT(v - 10, 'Satu', 'Dua', 'Tiga', 'Empat', 'Lima', 'Enam', 'Tujuh', 'Delapan', 'Sembilan'), ' Belas');
    ELSEIF v >= 20 THEN
      SET kata = CONCAT(kata, ' ', ELT(v DIV 10, 'Satu', 'Dua', 'Tiga', 'Empat', 'Lima', 'Enam', 'Tujuh', 'Delapan', 'Sembilan'), ' Puluh');
      IF v MOD 10 <> 0 THEN
        SET kata = CONCAT(kata, ' ', ELT(v MOD 10, 'Satu', 'Dua', 'Tiga', 'Empat', 'Lima', 'Enam', 'Tujuh', 'Delapan', 'Sembilan'));
      END IF;
    END IF;
    SET kata = TRIM(kata);

    IF i > 0 AND i <= 4 THEN
      IF kata = 'Satu' THEN
        SET kata = ELT(i, 'Seribu', 'Satu Juta', 'Satu Milyar', 'Satu Trilyun');
      ELSEIF kata <> '' THEN
        SET kata = CONCAT(kata, ELT(i, ' Ribu', ' Juta', ' Milyar', ' Trilyun'));
      END IF;
    END IF;

    SET hasil = TRIM(CONCAT(kata, ' ', hasil));
    SET i = i + 1;
  END WHILE;

  -- Decimal digits after "Koma"; trailing zero digits are not spoken.
  IF CAST(pecahan AS UNSIGNED) > 0 THEN
    SET k = 1;
    WHILE k <= 4 DO
      IF CAST(SUBSTRING(pecahan, k) AS UNSIGNED) > 0 THEN
        SET koma = CONCAT(koma, ' ', ELT(CAST(SUBSTRING(pecahan, k, 1) AS UNSIGNED) + 1,
          'Nol', 'Satu', 'Dua', 'Tiga', 'Empat', 'Lima', 'Enam', 'Tujuh', 'Delapan', 'Sembilan'));
      END IF;
      SET k = k + 1;
    END WHILE;
    IF koma <> '' THEN
      SET hasil = TRIM(CONCAT(hasil, ' Koma', koma));
    END IF;
  END IF;

  -- A negative amount is marked as such rather than read as its absolute value.
  IF negatif = 1 AND hasil <> '' THEN
    SET hasil = CONCAT('Minus ', hasil);
  END IF;
  -- The longest words ("Minus", five groups of three digits and four decimals) take 266
  -- characters, so the result is never cut and never reads as another amount.
  RETURN hasil;
END$$
