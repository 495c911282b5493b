-- The supplied database.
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
CREATE TABLE vqs (itype INTEGER, xxqs INTEGER, dmgs INTEGER, rc INTEGER, setRate REAL);
INSERT INTO vqs (itype, xxqs, dmgs, rc, setRate) VALUES (0, 30, 3, 0, 0);
