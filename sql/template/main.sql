-- Main database: the firms, their fiscal periods and the users who may define them.
-- Portable SQL for SQLite and PostgreSQL; the names in braces are filled by the per-engine adapter.
-- One statement per ';' at the end of a line.

-- Schema version of this database, checked before the program uses it.
CREATE TABLE SchemaInfo (
    Kind            TEXT NOT NULL PRIMARY KEY,
    Version         INTEGER NOT NULL
);

-- Firms (job units); a firm's Latin name plus a fiscal year names its year database.
CREATE TABLE Firm2 (
    Firm_Code           SMALLINT NOT NULL PRIMARY KEY,
    Firm_Name           TEXT NOT NULL,
    Latin_Name          TEXT NOT NULL,
    RegistrationNumber  TEXT,
    RegistrationDate    TEXT,
    Economic_Code       TEXT,
    National_Code       TEXT,
    Firm_Type           TEXT,
    Activity_Subject    TEXT,
    Tel                 TEXT,
    Fax                 TEXT,
    Mobile              TEXT,
    Email               TEXT,
    Website             TEXT,
    Address             TEXT,
    Arm                 {BLOB}
);
CREATE UNIQUE INDEX UX_Firm2_Firm_Name ON Firm2 (Firm_Name);
CREATE UNIQUE INDEX UX_Firm2_Latin_Name ON Firm2 (Latin_Name);

-- Fiscal periods of a firm; each one has a year database of its own.
CREATE TABLE Financial_Period2 (
    Period_Code     {AUTOKEY},
    Firm_Code       SMALLINT NOT NULL REFERENCES Firm2 (Firm_Code) ON UPDATE CASCADE,
    Fiscal_Year     TEXT NOT NULL,
    Begin_Period    TEXT NOT NULL,
    End_Period      TEXT NOT NULL,
    Descriptions    TEXT
);
CREATE UNIQUE INDEX UX_Financial_Period2_Year ON Financial_Period2 (Firm_Code, Fiscal_Year);

-- Users allowed to define firms and fiscal years (the main database's own list).
CREATE TABLE Users (
    User_Code       {AUTOKEY},
    Name_Family     TEXT,
    User_Name       TEXT NOT NULL,
    PassWord        TEXT,
    UserControl     BIGINT NOT NULL DEFAULT 0,
    UserState       TEXT
);
CREATE UNIQUE INDEX UX_Users_User_Name ON Users (User_Name);

INSERT INTO SchemaInfo (Kind, Version) VALUES ('main', {SCHEMA_VERSION});

-- ---------------------------------------------------------------------------------------------
-- Each change after the first schema version is a section of its own at the end of this file, headed
-- by its "-- @version N" line: a new database runs the whole file, and one of an earlier version is
-- brought up by running the sections above its version, in order (SchemaMigrations).
-- @version 2

-- Latin names compare without case: TAR and tar would name one year database.
DROP INDEX UX_Firm2_Latin_Name;
CREATE UNIQUE INDEX UX_Firm2_Latin_Name ON Firm2 (LOWER(Latin_Name));
