-- The supplied database: every table, view and starting row the program expects to find.
-- Dates are ISO text 'yyyy-mm-dd'; issue numbers are seven-digit integers (2003001 is the first draw).
-- The formula hit table BMHZ is not here: the program creates it itself when it is missing.
BEGIN;

-- Draws, one row per issue. kjhm: the six reds as "01,02,..." (17 characters); a1..a6 the reds in the
-- order of kjhm, a7 the blue; kjWeek Sunday = 1; nnDate the day of the lunar month; cqsx the reds in
-- ball-out order, Null until the ball-out-order update fills it.
CREATE TABLE cphm (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  qid INTEGER,
  kjqh INTEGER NOT NULL UNIQUE,
  kjhm TEXT,
  a1 INTEGER, a2 INTEGER, a3 INTEGER, a4 INTEGER, a5 INTEGER, a6 INTEGER, a7 INTEGER,
  kjDate TEXT,
  kjWeek INTEGER,
  nnDate INTEGER,
  cqsx TEXT
);

-- Jackpot and prize data, one row per issue: xqjc the jackpot carried into the next draw, tze the
-- sales, zsNd the winning bets of level N, mzNd the prize per bet, jjNd = zsNd * mzNd, zfj their sum.
-- Money in yuan.
CREATE TABLE cpjc (
  kjqh INTEGER PRIMARY KEY,
  xqjc REAL,
  tze REAL,
  zs1d INTEGER, zs2d INTEGER, zs3d INTEGER, zs4d INTEGER, zs5d INTEGER, zs6d INTEGER,
  mz1d INTEGER, mz2d INTEGER, mz3d INTEGER, mz4d INTEGER, mz5d INTEGER, mz6d INTEGER,
  jj1d INTEGER, jj2d INTEGER, jj3d INTEGER, jj4d INTEGER, jj5d INTEGER, jj6d INTEGER,
  zfj INTEGER
);
-- cpjc starts empty: the prize update then fetches every stored draw's prize data.

-- Learning settings, one row per kind: itype 0 banker learning (xxqs periods, dmgs banker count 1..5);
-- itype 1 kill learning (xxqs periods, dmgs kill-count index 0..3, rc allowed wrong kills, setRate the
-- required rate in percent), as the kill-learning settings dialog opens without a row: kill 6, 10
-- periods, 0 wrong kills, 90 %.
CREATE TABLE vqs (
  itype INTEGER PRIMARY KEY,
  xxqs INTEGER,
  dmgs INTEGER,
  rc INTEGER,
  setRate REAL
);
INSERT INTO vqs (itype, xxqs, dmgs, rc, setRate) VALUES (0, 30, 3, 0, 0);
INSERT INTO vqs (itype, xxqs, dmgs, rc, setRate) VALUES (1, 10, 0, 0, 90);

-- Banker formula sets of the last banker-learning run that reached their threshold: gs the positions
-- joined by ",", rate the hit rate in percent.
CREATE TABLE trate (
  gs TEXT,
  rate REAL
);

-- Banker-learning records: rdate 'yyyy-mm-dd hh:mm:ss', rqs the periods learned, r1gs..r3gs the three
-- best sets (best first) with their rates r1mz..r3mz in percent.
CREATE TABLE xxjl (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  rdate TEXT,
  rqs INTEGER,
  r1gs TEXT, r2gs TEXT, r3gs TEXT,
  r1mz REAL, r2mz REAL, r3mz REAL
);

-- Current kill formula set: the row with dstype 1; dsgs the formula indexes joined by ",", dsrate the
-- rate learning found for it, in percent.
CREATE TABLE tDs (
  dsgs TEXT,
  dsrate REAL,
  dstype INTEGER
);

-- Kill-learning records, one per successful run: txxDate when it was added (filled by the default),
-- endDate the end issue of the learning window, tQs the periods, tDsGs the kill-count index, tRcGs the
-- allowed wrong kills, tRate the rate found, tGsStr the set found, tType 1 = kill learning.
CREATE TABLE tSrecord (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  txxDate TEXT DEFAULT (datetime('now', 'localtime')),
  endDate INTEGER,
  tQs INTEGER,
  tDsGs INTEGER,
  tRcGs INTEGER,
  tRate REAL,
  tGsStr TEXT,
  tType INTEGER
);

-- User formula store: the row gsname 'dm' holds the formula list, every formula followed by
-- "{tembroka}" and one more "{tembroka}" at the end; the delimiter alone is the empty list.
CREATE TABLE gsjs (
  gsname TEXT PRIMARY KEY,
  gstext TEXT
);
INSERT INTO gsjs (gsname, gstext) VALUES ('dm', '{tembroka}');

-- Scratch table of the formula filter window's number count: hm a red number as two digits, cs how
-- many listed formulas name it.
CREATE TABLE hsort (
  hm TEXT,
  cs INTEGER
);

-- Position of every draw's reds among all C(33,6) combinations in lexicographic order: wz the position
-- 1..1107568, qd its section 1..16; of a1..a16 only the column of the own section is set (to qd);
-- t1..t3 jump flags, b1..b3 edge flags, ch repeat flag against the earlier draws' sections; sqc the
-- distance to the previous draw's position and sqcqd its section.
CREATE TABLE hm1107568 (
  kjqh INTEGER PRIMARY KEY,
  kjhm TEXT,
  a1 INTEGER, a2 INTEGER, a3 INTEGER, a4 INTEGER, a5 INTEGER, a6 INTEGER, a7 INTEGER, a8 INTEGER,
  a9 INTEGER, a10 INTEGER, a11 INTEGER, a12 INTEGER, a13 INTEGER, a14 INTEGER, a15 INTEGER, a16 INTEGER,
  wz INTEGER,
  qd INTEGER,
  t1 INTEGER, t2 INTEGER, t3 INTEGER,
  b1 INTEGER, b2 INTEGER, b3 INTEGER,
  ch INTEGER,
  sqc INTEGER,
  sqcqd INTEGER
);

-- Red-number sales ranking per issue: a1..a33 the red numbers from most to least bought; q1, q2, q3
-- the drawn numbers among ranks 1-11, 12-22, 23-33 and q3b the three joined by ":"; kjhm the drawn
-- numbers in rank order; hmpos their ranks, each followed by ","; iscurrent 1 on the issue not yet
-- drawn.
CREATE TABLE o_sale (
  kjqh INTEGER,
  a1 INTEGER, a2 INTEGER, a3 INTEGER, a4 INTEGER, a5 INTEGER, a6 INTEGER, a7 INTEGER, a8 INTEGER,
  a9 INTEGER, a10 INTEGER, a11 INTEGER, a12 INTEGER, a13 INTEGER, a14 INTEGER, a15 INTEGER, a16 INTEGER,
  a17 INTEGER, a18 INTEGER, a19 INTEGER, a20 INTEGER, a21 INTEGER, a22 INTEGER, a23 INTEGER, a24 INTEGER,
  a25 INTEGER, a26 INTEGER, a27 INTEGER, a28 INTEGER, a29 INTEGER, a30 INTEGER, a31 INTEGER, a32 INTEGER,
  a33 INTEGER,
  q1 INTEGER, q2 INTEGER, q3 INTEGER,
  q3b TEXT,
  kjhm TEXT,
  hmpos TEXT,
  iscurrent INTEGER
);
-- One row per issue, and at most one row of the issue not yet drawn.
CREATE UNIQUE INDEX o_sale_kjqh ON o_sale (kjqh);
CREATE UNIQUE INDEX o_sale_current ON o_sale (iscurrent) WHERE iscurrent = 1;

-- Gaps between the reds of every pair of positions per draw: aij = |ai - aj| - 1; ch how many of the
-- fifteen gaps equal those of the draw before.
CREATE TABLE jiangeTongji (
  kjqh INTEGER PRIMARY KEY,
  kjhm TEXT,
  a12 INTEGER, a13 INTEGER, a14 INTEGER, a15 INTEGER, a16 INTEGER, a23 INTEGER, a24 INTEGER,
  a25 INTEGER, a26 INTEGER, a34 INTEGER, a35 INTEGER, a36 INTEGER, a45 INTEGER, a46 INTEGER,
  a56 INTEGER,
  ch INTEGER
);

-- Sums of the reds of every pair, triple and quadruple of positions per draw, named by the positions.
CREATE TABLE hezitj (
  kjqh INTEGER PRIMARY KEY,
  kjhm TEXT,
  a12 INTEGER, a13 INTEGER, a14 INTEGER, a15 INTEGER, a16 INTEGER, a23 INTEGER, a24 INTEGER,
  a25 INTEGER, a26 INTEGER, a34 INTEGER, a35 INTEGER, a36 INTEGER, a45 INTEGER, a46 INTEGER,
  a56 INTEGER, a123 INTEGER, a124 INTEGER, a125 INTEGER, a126 INTEGER, a134 INTEGER, a135 INTEGER,
  a136 INTEGER, a145 INTEGER, a146 INTEGER, a156 INTEGER, a234 INTEGER, a235 INTEGER, a236 INTEGER,
  a245 INTEGER, a246 INTEGER, a256 INTEGER, a345 INTEGER, a346 INTEGER, a356 INTEGER, a456 INTEGER,
  a1234 INTEGER, a1235 INTEGER, a1236 INTEGER, a1245 INTEGER, a1246 INTEGER, a1256 INTEGER,
  a1345 INTEGER, a1346 INTEGER, a1356 INTEGER, a1456 INTEGER, a2345 INTEGER, a2346 INTEGER,
  a2356 INTEGER, a2456 INTEGER, a3456 INTEGER
);

-- Scratch table of the cold/hot ranking: one red number per counted draw and position.
CREATE TABLE rtoc (
  colvalue INTEGER
);

-- Draws with their prize row (a draw without one has Null prize fields).
CREATE VIEW cphmjc AS
SELECT c.id, c.qid, c.kjqh, c.kjhm, c.a1, c.a2, c.a3, c.a4, c.a5, c.a6, c.a7,
       c.kjDate, c.kjWeek, c.nnDate, c.cqsx,
       j.xqjc, j.tze,
       j.zs1d, j.zs2d, j.zs3d, j.zs4d, j.zs5d, j.zs6d,
       j.mz1d, j.mz2d, j.mz3d, j.mz4d, j.mz5d, j.mz6d,
       j.jj1d, j.jj2d, j.jj3d, j.jj4d, j.jj5d, j.jj6d,
       j.zfj
FROM cphm c LEFT JOIN cpjc j ON j.kjqh = c.kjqh;

-- Draws with their prize data for the draw-history window, in issue order. 返奖比例 is the total prize
-- as a percentage of the sales, rounded half to even at two decimals from the exact whole numbers.
CREATE VIEW cpInfo AS
SELECT c.kjqh AS 开奖期号,
       c.kjhm AS 开奖号码,
       c.a7 AS 蓝球,
       c.kjDate AS 开奖日期,
       j.tze AS 销售总额,
       j.zfj AS 返奖总额,
       j.xqjc AS 下期奖池,
       j.zs1d AS 一等注数,
       CASE
         WHEN j.zfj IS NULL OR j.tze IS NULL OR j.tze <= 0 THEN NULL
         WHEN j.tze = CAST(j.tze AS INTEGER) THEN
           (CAST(j.zfj AS INTEGER) * 10000 / CAST(j.tze AS INTEGER)
            + (2 * (CAST(j.zfj AS INTEGER) * 10000 % CAST(j.tze AS INTEGER)) > CAST(j.tze AS INTEGER)
               OR (2 * (CAST(j.zfj AS INTEGER) * 10000 % CAST(j.tze AS INTEGER)) = CAST(j.tze AS INTEGER)
                   AND CAST(j.zfj AS INTEGER) * 10000 / CAST(j.tze AS INTEGER) % 2 = 1))) / 100.0
         ELSE round(j.zfj * 100.0 / j.tze, 2)
       END AS 返奖比例,
       j.mz1d AS 一等奖金,
       j.zs2d AS 二等注数,
       j.mz2d AS 二等奖金,
       j.zs3d AS 三等注数,
       j.mz3d AS 三等奖金,
       j.zs4d AS 四等注数,
       j.mz4d AS 四等奖金,
       j.zs5d AS 五等注数,
       j.mz5d AS 五等奖金,
       j.zs6d AS 六等注数,
       j.mz6d AS 六等奖金
FROM cphm c LEFT JOIN cpjc j ON j.kjqh = c.kjqh
ORDER BY c.kjqh;

-- Draws with the reds in ball-out order, taken from cqsx; draws whose order is not known yet are left
-- out.
CREATE VIEW vcphm AS
SELECT kjqh,
       kjhm,
       CAST(substr(cqsx, 1, 2) AS INTEGER) AS a1,
       CAST(substr(cqsx, 4, 2) AS INTEGER) AS a2,
       CAST(substr(cqsx, 7, 2) AS INTEGER) AS a3,
       CAST(substr(cqsx, 10, 2) AS INTEGER) AS a4,
       CAST(substr(cqsx, 13, 2) AS INTEGER) AS a5,
       CAST(substr(cqsx, 16, 2) AS INTEGER) AS a6,
       a7
FROM cphm
WHERE length(cqsx) = 17;

-- The banker-learning records to keep: the 100 newest.
CREATE VIEW xxjlmin AS
SELECT id FROM xxjl ORDER BY id DESC LIMIT 100;

COMMIT;
