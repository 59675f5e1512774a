-- Fiscal-year database: one firm's books for one fiscal year.
-- Portable SQL for SQLite and PostgreSQL; the names in braces are filled by the per-engine adapter.
-- One statement per ';' at the end of a line. Codes of documents, rows and accounts are
-- given by the program; the other keys are numbered by the database.

-- Schema version of this database, checked before the program uses it.
CREATE TABLE SchemaInfo (
    Kind            TEXT NOT NULL PRIMARY KEY,
    Version         INTEGER NOT NULL
);

-- The single settings row: account code lengths, tax and duty, threshold, cheque fine rate.
CREATE TABLE SystemSettings (
    Settings_Code           INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (Settings_Code = 1),
    Description             TEXT,
    ApplyDate               TEXT,
    GroupCodeLen            SMALLINT NOT NULL DEFAULT 0,
    GeneralCodeLen          SMALLINT NOT NULL DEFAULT 0,
    SubsidiaryCodeLen       SMALLINT NOT NULL DEFAULT 0,
    DetailCodeLen           SMALLINT NOT NULL DEFAULT 0,
    TaxPercentValue         SMALLINT,
    DutyPercentValue        SMALLINT,
    ThresholdAmount         BIGINT,
    FineDelayRate           {REAL},
    DefaultCodingApplied    SMALLINT NOT NULL DEFAULT 0,
    DetailCodingSettings    {BLOB}
);

-- The business itself as the tax office knows it (single row).
CREATE TABLE Jobs (
    Job_Code            INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (Job_Code = 1),
    PersonType          TEXT,
    FirstName           TEXT,
    LastName            TEXT,
    Gender              TEXT,
    IDNumber            TEXT,
    NationalIdentity    TEXT,
    EconomicCode        TEXT,
    PostalCode          TEXT,
    CaseNumber          TEXT,
    Telephone           TEXT,
    Mobile              TEXT,
    Fax                 TEXT,
    PropertyType        TEXT,
    OstanCode           INTEGER,
    EdareKolCode        INTEGER,
    CityCode            INTEGER,
    Address             TEXT,
    JobType             TEXT,
    JobUnitName         TEXT,
    SyndicateName       TEXT,
    LicenseCode         TEXT,
    LicenseDate         TEXT,
    Band                TEXT,
    Nationality         TEXT,
    MoadyName           TEXT
);

-- Users who may sign in to this year, with their 64-bit rights mask.
CREATE TABLE Users (
    User_Code       {AUTOKEY},
    Name_Family     TEXT,
    User_Name       TEXT NOT NULL,
    PassWord        TEXT,
    UserControl     BIGINT NOT NULL DEFAULT 0,
    UserState       TEXT
);
CREATE UNIQUE INDEX UX_Users_User_Name ON Users (User_Name);

-- Provinces.
CREATE TABLE Jobs_Ostan (
    OstanCode       INTEGER NOT NULL PRIMARY KEY,
    OstanName       TEXT NOT NULL
);
CREATE INDEX IX_Jobs_Ostan_OstanName ON Jobs_Ostan (OstanName);

-- Cities; a city's code is its province code * 100000 + a number.
CREATE TABLE Jobs_City (
    CityCode        INTEGER NOT NULL PRIMARY KEY,
    CityName        TEXT NOT NULL,
    OstanCode       INTEGER NOT NULL,
    CHECK (CityCode / 100000 = OstanCode)
);
CREATE INDEX IX_Jobs_City_Ostan ON Jobs_City (OstanCode, CityName);

-- Tax administration offices, each in a province.
CREATE TABLE Jobs_EdareKol (
    EdareKolCode    INTEGER NOT NULL PRIMARY KEY,
    EdareKolName    TEXT NOT NULL,
    OstanCode       INTEGER
);
CREATE INDEX IX_Jobs_EdareKol_Name ON Jobs_EdareKol (EdareKolName);

-- Account groups (level 1); Group_Class 1..9 places a group in the financial statements.
CREATE TABLE Group_Accounts (
    Group_Code      INTEGER NOT NULL PRIMARY KEY,
    Group_Name      TEXT NOT NULL,
    Group_Class     SMALLINT,
    Description     TEXT
);
CREATE UNIQUE INDEX UX_Group_Accounts_Name ON Group_Accounts (Group_Name);

-- General accounts (level 2); a general code extends its group code.
CREATE TABLE General_Accounts (
    Group_Code      INTEGER NOT NULL,
    General_Code    INTEGER NOT NULL PRIMARY KEY,
    GenAcc_Name     TEXT NOT NULL,
    Account_Type    TEXT,
    Account_Nature  TEXT,
    Description     TEXT,
    Control_Kind    SMALLINT NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX UX_General_Accounts_Name ON General_Accounts (GenAcc_Name);
CREATE INDEX IX_General_Accounts_Group ON General_Accounts (Group_Code);

-- Subsidiary accounts (level 3); goods are the subsidiary accounts of group 4.
CREATE TABLE Subsidiary_Accounts (
    Group_Code              INTEGER NOT NULL,
    General_Code            INTEGER NOT NULL,
    Sub_Code                INTEGER NOT NULL PRIMARY KEY,
    SubAcc_Name             TEXT NOT NULL,
    Unit_Name               TEXT,
    ReorderLimit            {REAL},
    PlaceHolder             TEXT,
    Barcode                 TEXT,
    PurchasePrice           BIGINT,
    SalePrice               BIGINT,
    Technical_Description   TEXT,
    Expire_Date             TEXT,
    Control_Kind            SMALLINT NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX UX_Subsidiary_Accounts_Name ON Subsidiary_Accounts (General_Code, SubAcc_Name);
CREATE INDEX IX_Subsidiary_Accounts_Group ON Subsidiary_Accounts (Group_Code);
CREATE INDEX IX_Subsidiary_Accounts_Barcode ON Subsidiary_Accounts (Barcode);

-- Detail accounts (level 4); a detail code is a number of its own attached to a subsidiary.
CREATE TABLE Detail_Accounts (
    Detail_Code     BIGINT NOT NULL PRIMARY KEY,
    Sub_Code        INTEGER NOT NULL,
    General_Code    INTEGER,
    DetAcc_Name     TEXT NOT NULL
);
CREATE UNIQUE INDEX UX_Detail_Accounts_Name ON Detail_Accounts (DetAcc_Name);
CREATE INDEX IX_Detail_Accounts_Sub ON Detail_Accounts (Sub_Code);

-- The suggested chart of accounts: its groups, and the general and subsidiary accounts
-- of each trade (Job_Code as the business particulars give it; 0 for every trade).
CREATE TABLE DefJob_GroupAccounts (
    Group_Code      INTEGER NOT NULL PRIMARY KEY,
    Group_Name      TEXT NOT NULL,
    Group_Class     SMALLINT,
    Description     TEXT
);

CREATE TABLE DefJob_GeneralAccounts (
    Job_Code        INTEGER NOT NULL,
    Group_Code      INTEGER NOT NULL,
    General_Code    INTEGER NOT NULL,
    GenAcc_Name     TEXT NOT NULL,
    Account_Type    TEXT,
    Account_Nature  TEXT,
    Description     TEXT,
    PRIMARY KEY (Job_Code, General_Code)
);

CREATE TABLE DefJob_SubsidiaryAccounts (
    Job_Code        INTEGER NOT NULL,
    Group_Code      INTEGER NOT NULL,
    General_Code    INTEGER NOT NULL,
    Sub_Code        INTEGER NOT NULL,
    SubAcc_Name     TEXT NOT NULL,
    Unit_Name       TEXT,
    PRIMARY KEY (Job_Code, Sub_Code)
);

-- Accounting documents (vouchers): one header per document.
CREATE TABLE GeneralAcc_Document (
    GenDoc_Code     INTEGER NOT NULL PRIMARY KEY,
    Conjunction_No  INTEGER,
    Event_Date      TEXT NOT NULL,
    Attachments     INTEGER,
    Doc_Type        TEXT,
    Description     TEXT,
    Total_Debit     BIGINT,
    Total_Credit    BIGINT,
    User_Code       INTEGER
);
CREATE INDEX IX_GeneralAcc_Document_Date ON GeneralAcc_Document (Event_Date);
CREATE INDEX IX_GeneralAcc_Document_User ON GeneralAcc_Document (User_Code);

-- Lines of an accounting document; they follow their document's code.
CREATE TABLE DetailAcc_Document (
    GenDoc_Code         INTEGER NOT NULL REFERENCES GeneralAcc_Document (GenDoc_Code)
                            ON UPDATE CASCADE ON DELETE CASCADE,
    Entry_No            INTEGER NOT NULL,
    Group_Code          INTEGER,
    General_Code        INTEGER,
    Sub_Code            INTEGER,
    Detail_Code         BIGINT,
    Debit               BIGINT NOT NULL DEFAULT 0,
    Credit              BIGINT NOT NULL DEFAULT 0,
    Event_Description   TEXT,
    PRIMARY KEY (GenDoc_Code, Entry_No)
);
CREATE INDEX IX_DetailAcc_Document_General ON DetailAcc_Document (General_Code);
CREATE INDEX IX_DetailAcc_Document_Sub ON DetailAcc_Document (Sub_Code);
CREATE INDEX IX_DetailAcc_Document_Detail ON DetailAcc_Document (Detail_Code);

-- People: customers, suppliers and other parties (columns in the order the windows show them).
CREATE TABLE Jobs_People (
    Person_Code         {AUTOKEY},
    FirstName           TEXT,
    LastName            TEXT,
    PersonType          TEXT,
    NationalIdentity    TEXT,
    EconomicCode        TEXT,
    PostalCode          TEXT,
    RegNumber           TEXT,
    Mobile              TEXT,
    TelCode             TEXT,
    Tel                 TEXT,
    Fax                 TEXT,
    Email               TEXT,
    WebSite             TEXT,
    OstanCode           INTEGER,
    CityCode            INTEGER,
    Address             TEXT,
    Description         TEXT,
    FullName            TEXT GENERATED ALWAYS AS (TRIM(COALESCE(FirstName, '') || ' ' || COALESCE(LastName, ''))) STORED
);
CREATE INDEX IX_Jobs_People_FullName ON Jobs_People (FullName);
CREATE INDEX IX_Jobs_People_NationalIdentity ON Jobs_People (NationalIdentity);

-- Phone book (columns in the order the windows show them).
CREATE TABLE Jobs_TelBook (
    Person_Code     {AUTOKEY},
    FirstName       TEXT,
    LastName        TEXT,
    Mobile          TEXT,
    Tel             TEXT,
    Fax             TEXT,
    Email           TEXT,
    WebSite         TEXT,
    OstanCode       INTEGER,
    CityCode        INTEGER,
    PostalCode      TEXT,
    Address         TEXT,
    Description     TEXT,
    FullName        TEXT GENERATED ALWAYS AS (TRIM(COALESCE(FirstName, '') || ' ' || COALESCE(LastName, ''))) STORED
);
CREATE INDEX IX_Jobs_TelBook_FullName ON Jobs_TelBook (FullName);

-- Other individuals of the business.
CREATE TABLE Individuals (
    Individual_Code {AUTOKEY},
    Description     TEXT
);

-- Units of measure.
CREATE TABLE Units (
    Unit_Code       {AUTOKEY},
    Unit_Name       TEXT NOT NULL,
    UnitLatin_Name  TEXT,
    Description     TEXT
);
CREATE UNIQUE INDEX UX_Units_Unit_Name ON Units (Unit_Name);

-- Conversions between two units.
CREATE TABLE Units_Cast (
    UnitsCast_Code  {AUTOKEY},
    Unit_Code1      INTEGER NOT NULL,
    Unit_Code2      INTEGER NOT NULL
);
CREATE INDEX IX_Units_Cast_Unit1 ON Units_Cast (Unit_Code1);
CREATE INDEX IX_Units_Cast_Unit2 ON Units_Cast (Unit_Code2);

-- Goods details with their major and minor units.
CREATE TABLE DetailGoods (
    DetailGoods_Code    {AUTOKEY},
    MajorUnit_Code      INTEGER,
    MinorUnit_Code      INTEGER
);
CREATE INDEX IX_DetailGoods_Major ON DetailGoods (MajorUnit_Code);
CREATE INDEX IX_DetailGoods_Minor ON DetailGoods (MinorUnit_Code);

-- The default units that the units window copies into Units.
CREATE TABLE DefJob_Units (
    Unit_Code       {AUTOKEY},
    Unit_Name       TEXT NOT NULL
);

-- Warehouses.
CREATE TABLE Jobs_Warehouse (
    Warehouse_Code      {AUTOKEY},
    Warehouse_Name      TEXT NOT NULL,
    Warehouseman_Name   TEXT,
    Location            TEXT,
    Description         TEXT
);
CREATE UNIQUE INDEX UX_Jobs_Warehouse_Name ON Jobs_Warehouse (Warehouse_Name);

-- The business's bank accounts; BankInfo is the label other windows show for a bank.
CREATE TABLE Jobs_Bank (
    Bank_Code       {AUTOKEY},
    Bank_Name       TEXT NOT NULL,
    Branch          TEXT NOT NULL,
    AccountNumber   TEXT NOT NULL,
    AccountOwner    TEXT,
    Tel             TEXT,
    Address         TEXT,
    BankInfo        TEXT GENERATED ALWAYS AS (Bank_Name || ' - ' || Branch || ' - ' || AccountNumber) STORED
);
CREATE UNIQUE INDEX UX_Jobs_Bank_Account ON Jobs_Bank (Bank_Name, Branch, AccountNumber);

-- The default banks that the banks window copies into Jobs_Bank.
CREATE TABLE DefJob_Bank (
    Bank_Code       {AUTOKEY},
    Bank_Name       TEXT NOT NULL,
    Branch          TEXT NOT NULL,
    AccountNumber   TEXT NOT NULL,
    AccountOwner    TEXT
);

-- The business's own cheque books, one per bank account and first leaf.
CREATE TABLE Jobs_ChecksBook (
    BookNo              {AUTOKEY},
    FirstSheetSerialNo  TEXT NOT NULL,
    NumberOfSheets      INTEGER NOT NULL,
    Issued_Date         TEXT,
    Description         TEXT,
    Bank_Code           INTEGER
);
CREATE UNIQUE INDEX UX_Jobs_ChecksBook_FirstSheet ON Jobs_ChecksBook (FirstSheetSerialNo);
CREATE INDEX IX_Jobs_ChecksBook_Bank ON Jobs_ChecksBook (Bank_Code);

-- Leaves of an own cheque book with their state; they go with their book.
CREATE TABLE Jobs_DetailChecks (
    BookNo              INTEGER NOT NULL REFERENCES Jobs_ChecksBook (BookNo)
                            ON UPDATE CASCADE ON DELETE CASCADE,
    RowNo               INTEGER NOT NULL,
    Serial_No           TEXT NOT NULL,
    Cheque_Status       TEXT,
    Cheque_Amount       BIGINT,
    Cheque_IssueDate    TEXT,
    Cheque_DueDate      TEXT,
    Cheque_ReceiptDate  TEXT,
    Recipient           TEXT,
    Cheque_FineAmount   BIGINT,
    PRIMARY KEY (BookNo, RowNo)
);
CREATE INDEX IX_Jobs_DetailChecks_Serial ON Jobs_DetailChecks (Serial_No);
CREATE INDEX IX_Jobs_DetailChecks_DueDate ON Jobs_DetailChecks (Cheque_DueDate);

-- Cheques received from customers, identified by their serial.
CREATE TABLE Jobs_ReceivedCheques (
    Serial_No           TEXT NOT NULL PRIMARY KEY,
    Person_Code         INTEGER,
    Cheque_Type         TEXT,
    Cheque_Amount       BIGINT,
    Due_Date            TEXT,
    Receipt_Date        TEXT,
    Cheque_Status       TEXT,
    Account_Number      TEXT,
    Account_Owner       TEXT,
    Bank_Name           TEXT,
    PayTo               TEXT,
    Cheque_FineAmount   BIGINT,
    Description         TEXT
);
CREATE INDEX IX_Jobs_ReceivedCheques_Person ON Jobs_ReceivedCheques (Person_Code);
CREATE INDEX IX_Jobs_ReceivedCheques_DueDate ON Jobs_ReceivedCheques (Due_Date);

-- Installment plans of credit sales.
CREATE TABLE Jobs_InstallmentList (
    InstallmentList_Code    {AUTOKEY},
    Person_Code             INTEGER NOT NULL,
    Installment_Date        TEXT,
    Total_Amount            BIGINT,
    PrePaid_Amount          BIGINT,
    Total_Installment       INTEGER,
    Interest_Rate           {REAL},
    First_DueDate           TEXT,
    Total_Rate              BIGINT,
    Total_NotPaid           BIGINT,
    Installment_Amount      BIGINT,
    Installment_LastAmount  BIGINT,
    ApplyFineDelay          BOOLEAN NOT NULL DEFAULT FALSE,
    Description             TEXT
);
CREATE INDEX IX_Jobs_InstallmentList_Person ON Jobs_InstallmentList (Person_Code);

-- Installments of a plan, numbered 1..n; they go with their plan.
CREATE TABLE Jobs_Installment (
    InstallmentList_Code    INTEGER NOT NULL REFERENCES Jobs_InstallmentList (InstallmentList_Code)
                                ON UPDATE CASCADE ON DELETE CASCADE,
    Installment_Code        INTEGER NOT NULL,
    Installment_Amount      BIGINT,
    Installment_DueDate     TEXT,
    Installment_Status      TEXT,
    Installment_ReceiptDate TEXT,
    Installment_FineAmount  BIGINT,
    PRIMARY KEY (InstallmentList_Code, Installment_Code)
);
CREATE INDEX IX_Jobs_Installment_DueDate ON Jobs_Installment (Installment_DueDate);

-- Document codes below are INT, not INTEGER, so SQLite keeps them apart from the rowid: renumbering
-- then rewrites the key's index rather than every row and index. Rows, receipts and payments point
-- at their document with keys that the renumbering procedures move themselves (no cascade on update)
-- and check once per move (deferrable); deleting a document still takes them with it.
-- Sale documents (invoices); codes run 1..n without gaps in date order.
CREATE TABLE Jobs_Sale (
    Sale_Code       INT NOT NULL PRIMARY KEY,
    Conjunction_No  INTEGER,
    Sale_Date       TEXT NOT NULL,
    Doc_Type        TEXT,
    Person_Code     INTEGER,
    Exit_Type       TEXT,
    ExitType_Tag    SMALLINT,
    Warehouse_Code  INTEGER,
    BuyerType       TEXT,
    IsSumOver       TEXT,
    IsRefusal       TEXT,
    SaleDocuments   TEXT,
    TotalAmount     BIGINT NOT NULL DEFAULT 0,
    SumTotalTaxDuty BIGINT NOT NULL DEFAULT 0,
    SumDiscount     BIGINT NOT NULL DEFAULT 0,
    NetTotalAmount  BIGINT NOT NULL DEFAULT 0,
    PayableAmount   BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_Jobs_Sale_Date ON Jobs_Sale (Sale_Date);
CREATE INDEX IX_Jobs_Sale_Person ON Jobs_Sale (Person_Code);
CREATE INDEX IX_Jobs_Sale_Warehouse ON Jobs_Sale (Warehouse_Code);

-- Rows of a sale; the amounts after Barcode are derived here, never written.
CREATE TABLE Jobs_Sale_Detail (
    Sale_Code       INTEGER NOT NULL REFERENCES Jobs_Sale (Sale_Code)
                        ON DELETE CASCADE DEFERRABLE,
    Entry_No        INTEGER NOT NULL,
    General_Code    INTEGER,
    Sub_Code        INTEGER,
    Detail_Code     BIGINT,
    UnitName        TEXT,
    Quantity        {REAL},
    Price           BIGINT,
    DiscountAmount  BIGINT NOT NULL DEFAULT 0,
    TaxValueApplied TEXT,
    Tax             BIGINT NOT NULL DEFAULT 0,
    Duty            BIGINT NOT NULL DEFAULT 0,
    Barcode         TEXT,
    TotalPrice      BIGINT GENERATED ALWAYS AS (CAST(ROUND(CAST(COALESCE(Price, 0) * COALESCE(Quantity, 0) AS NUMERIC)) AS BIGINT)) STORED,
    NetAmount       BIGINT GENERATED ALWAYS AS (CAST(ROUND(CAST(COALESCE(Price, 0) * COALESCE(Quantity, 0) AS NUMERIC)) AS BIGINT) - COALESCE(DiscountAmount, 0)) STORED,
    SumTaxDuty      BIGINT GENERATED ALWAYS AS (COALESCE(Tax, 0) + COALESCE(Duty, 0)) STORED,
    SumAmount       BIGINT GENERATED ALWAYS AS (CAST(ROUND(CAST(COALESCE(Price, 0) * COALESCE(Quantity, 0) AS NUMERIC)) AS BIGINT) - COALESCE(DiscountAmount, 0) + COALESCE(Tax, 0) + COALESCE(Duty, 0)) STORED,
    PRIMARY KEY (Sale_Code, Entry_No)
);
CREATE INDEX IX_Jobs_Sale_Detail_Sub ON Jobs_Sale_Detail (Sub_Code);
CREATE INDEX IX_Jobs_Sale_Detail_General ON Jobs_Sale_Detail (General_Code);

-- Purchase documents; codes run 1..n without gaps in date order.
CREATE TABLE Jobs_Purchase (
    Purchase_Code       INT NOT NULL PRIMARY KEY,
    Conjunction_No      INTEGER,
    Purchase_Date       TEXT NOT NULL,
    Doc_Type            TEXT,
    Person_Code         INTEGER,
    Entry_Type          TEXT,
    EntryType_Tag       SMALLINT,
    Warehouse_Code      INTEGER,
    SellerType          TEXT,
    IsSumOver           TEXT,
    PurchaseDocuments   TEXT,
    TotalAmount         BIGINT NOT NULL DEFAULT 0,
    SumTotalTaxDuty     BIGINT NOT NULL DEFAULT 0,
    PayableAmount       BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_Jobs_Purchase_Date ON Jobs_Purchase (Purchase_Date);
CREATE INDEX IX_Jobs_Purchase_Person ON Jobs_Purchase (Person_Code);
CREATE INDEX IX_Jobs_Purchase_Warehouse ON Jobs_Purchase (Warehouse_Code);

-- Rows of a purchase; the amounts after Barcode are derived here, never written.
CREATE TABLE Jobs_Purchase_Detail (
    Purchase_Code   INTEGER NOT NULL REFERENCES Jobs_Purchase (Purchase_Code)
                        ON DELETE CASCADE DEFERRABLE,
    Entry_No        INTEGER NOT NULL,
    General_Code    INTEGER,
    Sub_Code        INTEGER,
    Detail_Code     BIGINT,
    UnitName        TEXT,
    Quantity        {REAL},
    Price           BIGINT,
    TaxValueApplied TEXT,
    Tax             BIGINT NOT NULL DEFAULT 0,
    Duty            BIGINT NOT NULL DEFAULT 0,
    Barcode         TEXT,
    TotalPrice      BIGINT GENERATED ALWAYS AS (CAST(ROUND(CAST(COALESCE(Price, 0) * COALESCE(Quantity, 0) AS NUMERIC)) AS BIGINT)) STORED,
    SumTaxDuty      BIGINT GENERATED ALWAYS AS (COALESCE(Tax, 0) + COALESCE(Duty, 0)) STORED,
    SumAmount       BIGINT GENERATED ALWAYS AS (CAST(ROUND(CAST(COALESCE(Price, 0) * COALESCE(Quantity, 0) AS NUMERIC)) AS BIGINT) + COALESCE(Tax, 0) + COALESCE(Duty, 0)) STORED,
    PRIMARY KEY (Purchase_Code, Entry_No)
);
CREATE INDEX IX_Jobs_Purchase_Detail_Sub ON Jobs_Purchase_Detail (Sub_Code);
CREATE INDEX IX_Jobs_Purchase_Detail_General ON Jobs_Purchase_Detail (General_Code);

-- Current-expense documents; codes run 1..n without gaps in date order.
CREATE TABLE Jobs_Expense (
    Expense_Code        INT NOT NULL PRIMARY KEY,
    Conjunction_No      INTEGER,
    Expense_Date        TEXT NOT NULL,
    Doc_Type            TEXT,
    Person_Code         INTEGER,
    ExpenseDocuments    TEXT,
    TotalExpenseAmount  BIGINT NOT NULL DEFAULT 0,
    SumTotalTaxDuty     BIGINT NOT NULL DEFAULT 0,
    PayableAmount       BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_Jobs_Expense_Date ON Jobs_Expense (Expense_Date);
CREATE INDEX IX_Jobs_Expense_Person ON Jobs_Expense (Person_Code);

-- Rows of an expense: amounts on expense accounts; SumTaxDuty and SumAmount are derived here.
CREATE TABLE Jobs_Expense_Detail (
    Expense_Code    INTEGER NOT NULL REFERENCES Jobs_Expense (Expense_Code)
                        ON DELETE CASCADE DEFERRABLE,
    Entry_No        INTEGER NOT NULL,
    General_Code    INTEGER,
    Sub_Code        INTEGER,
    Detail_Code     BIGINT,
    Expense_Amount  BIGINT NOT NULL DEFAULT 0,
    TaxValueApplied TEXT,
    Tax             BIGINT NOT NULL DEFAULT 0,
    Duty            BIGINT NOT NULL DEFAULT 0,
    SumTaxDuty      BIGINT GENERATED ALWAYS AS (COALESCE(Tax, 0) + COALESCE(Duty, 0)) STORED,
    SumAmount       BIGINT GENERATED ALWAYS AS (COALESCE(Expense_Amount, 0) + COALESCE(Tax, 0) + COALESCE(Duty, 0)) STORED,
    PRIMARY KEY (Expense_Code, Entry_No)
);
CREATE INDEX IX_Jobs_Expense_Detail_Sub ON Jobs_Expense_Detail (Sub_Code);
CREATE INDEX IX_Jobs_Expense_Detail_General ON Jobs_Expense_Detail (General_Code);

-- Depreciation-expense documents, one row each; codes run 1..n without gaps in date order.
CREATE TABLE Jobs_Depreciation_Expense (
    Depreciation_Code       INT NOT NULL PRIMARY KEY,
    Conjunction_No          INTEGER,
    Depreciation_Date       TEXT NOT NULL,
    Doc_Type                TEXT,
    General_Code            INTEGER,
    Sub_Code                INTEGER,
    Detail_Code             BIGINT,
    Depreciation_Amount     BIGINT NOT NULL DEFAULT 0,
    DepreciationDocuments   TEXT
);
CREATE INDEX IX_Jobs_Depreciation_Expense_Date ON Jobs_Depreciation_Expense (Depreciation_Date);
CREATE INDEX IX_Jobs_Depreciation_Expense_Sub ON Jobs_Depreciation_Expense (Sub_Code);

-- Receipts (money in), opening balances included; a sale's settlement row follows its sale.
-- Column order is the order the receipt window shows them.
CREATE TABLE Jobs_SaleCheckout (
    Row_No                  {AUTOKEY},
    Person_Code             INTEGER,
    Amount_Type             TEXT,
    Amount                  BIGINT NOT NULL DEFAULT 0,
    PayOff_Date             TEXT,
    Serial_No               TEXT,
    InstallmentList_Code    INTEGER,
    Installment_Code        INTEGER,
    Card_Number             TEXT,
    CardPursueNumber        TEXT,
    CardTerminal            TEXT,
    Description             TEXT,
    Sale_Code               INTEGER REFERENCES Jobs_Sale (Sale_Code) ON DELETE CASCADE DEFERRABLE,
    PaymentType             TEXT,
    Bank_Code               INTEGER
);
CREATE INDEX IX_Jobs_SaleCheckout_Person ON Jobs_SaleCheckout (Person_Code);
CREATE INDEX IX_Jobs_SaleCheckout_Date ON Jobs_SaleCheckout (PayOff_Date);
CREATE INDEX IX_Jobs_SaleCheckout_Serial ON Jobs_SaleCheckout (Serial_No);
CREATE INDEX IX_Jobs_SaleCheckout_Sale ON Jobs_SaleCheckout (Sale_Code);
CREATE INDEX IX_Jobs_SaleCheckout_Place ON Jobs_SaleCheckout (PaymentType, Bank_Code);
CREATE INDEX IX_Jobs_SaleCheckout_Installment ON Jobs_SaleCheckout (InstallmentList_Code, Installment_Code);

-- Payments (money out); a purchase's or an expense's settlement row follows its document.
-- Column order is the order the payment window shows them.
CREATE TABLE Jobs_PurchaseCheckout (
    Row_No              {AUTOKEY},
    Person_Code         INTEGER,
    Amount_Type         TEXT,
    Amount              BIGINT NOT NULL DEFAULT 0,
    PayOff_Date         TEXT,
    BookNo              INTEGER,
    Serial_No           TEXT,
    Due_Date            TEXT,
    Card_Number         TEXT,
    CardPursueNumber    TEXT,
    CardTerminal        TEXT,
    Description         TEXT,
    Purchase_Code       INTEGER REFERENCES Jobs_Purchase (Purchase_Code) ON DELETE CASCADE DEFERRABLE,
    Expense_Code        INTEGER REFERENCES Jobs_Expense (Expense_Code) ON DELETE CASCADE DEFERRABLE,
    PaymentType         TEXT,
    Bank_Code           INTEGER
);
CREATE INDEX IX_Jobs_PurchaseCheckout_Person ON Jobs_PurchaseCheckout (Person_Code);
CREATE INDEX IX_Jobs_PurchaseCheckout_Date ON Jobs_PurchaseCheckout (PayOff_Date);
CREATE INDEX IX_Jobs_PurchaseCheckout_Serial ON Jobs_PurchaseCheckout (Serial_No);
CREATE INDEX IX_Jobs_PurchaseCheckout_Purchase ON Jobs_PurchaseCheckout (Purchase_Code);
CREATE INDEX IX_Jobs_PurchaseCheckout_Expense ON Jobs_PurchaseCheckout (Expense_Code);
CREATE INDEX IX_Jobs_PurchaseCheckout_Place ON Jobs_PurchaseCheckout (PaymentType, Bank_Code);

-- To-do notes with their date, time and status.
CREATE TABLE ToDoJobs (
    ToDo_Code       {AUTOKEY},
    ToDoDescription TEXT,
    ToDoPlace       TEXT,
    ToDoDate        TEXT,
    ToDoTime        TEXT,
    ToDoStatus      TEXT
);
CREATE INDEX IX_ToDoJobs_Date ON ToDoJobs (ToDoDate, ToDoTime);

-- The settings row, with the code lengths and rates a new year starts from.
INSERT INTO SystemSettings (Settings_Code, Description, ApplyDate, GroupCodeLen, GeneralCodeLen,
    SubsidiaryCodeLen, DetailCodeLen, TaxPercentValue, DutyPercentValue, ThresholdAmount,
    FineDelayRate, DefaultCodingApplied, DetailCodingSettings)
    VALUES (1, NULL, '1400/01/01', 1, 3, 7, 11, 6, 3, 0, 0, 0, NULL);

INSERT INTO SchemaInfo (Kind, Version) VALUES ('year', {SCHEMA_VERSION});

-- Seed rows: provinces with their main cities (city code = province code * 100000 + a number),
-- the default units and the default banks that the refill commands copy.
INSERT INTO Jobs_Ostan (OstanCode, OstanName) VALUES
    (1, 'آذربایجان شرقی'),
    (2, 'آذربایجان غربی'),
    (3, 'اردبیل'),
    (4, 'اصفهان'),
    (5, 'البرز'),
    (6, 'ایلام'),
    (7, 'بوشهر'),
    (8, 'تهران'),
    (9, 'چهارمحال و بختیاری'),
    (10, 'خراسان جنوبی'),
    (11, 'خراسان رضوی'),
    (12, 'خراسان شمالی'),
    (13, 'خوزستان'),
    (14, 'زنجان'),
    (15, 'سمنان'),
    (16, 'سیستان و بلوچستان'),
    (17, 'فارس'),
    (18, 'قزوین'),
    (19, 'قم'),
    (20, 'کردستان'),
    (21, 'کرمان'),
    (22, 'کرمانشاه'),
    (23, 'کهگیلویه و بویراحمد'),
    (24, 'گلستان'),
    (25, 'گیلان'),
    (26, 'لرستان'),
    (27, 'مازندران'),
    (28, 'مرکزی'),
    (29, 'هرمزگان'),
    (30, 'همدان'),
    (31, 'یزد');
INSERT INTO Jobs_City (CityCode, CityName, OstanCode) VALUES
    (100001, 'تبریز', 1),
    (100002, 'مراغه', 1),
    (100003, 'مرند', 1),
    (100004, 'میانه', 1),
    (100005, 'اهر', 1),
    (200001, 'ارومیه', 2),
    (200002, 'خوی', 2),
    (200003, 'مهاباد', 2),
    (200004, 'میاندوآب', 2),
    (200005, 'بوکان', 2),
    (300001, 'اردبیل', 3),
    (300002, 'مشگین‌شهر', 3),
    (300003, 'پارس‌آباد', 3),
    (400001, 'اصفهان', 4),
    (400002, 'کاشان', 4),
    (400003, 'نجف‌آباد', 4),
    (400004, 'خمینی‌شهر', 4),
    (400005, 'شاهین‌شهر', 4),
    (500001, 'کرج', 5),
    (500002, 'فردیس', 5),
    (500003, 'نظرآباد', 5),
    (600001, 'ایلام', 6),
    (600002, 'دهلران', 6),
    (700001, 'بوشهر', 7),
    (700002, 'برازجان', 7),
    (700003, 'کنگان', 7),
    (800001, 'تهران', 8),
    (800002, 'ری', 8),
    (800003, 'اسلامشهر', 8),
    (800004, 'ورامین', 8),
    (800005, 'شهریار', 8),
    (800006, 'پاکدشت', 8),
    (900001, 'شهرکرد', 9),
    (900002, 'بروجن', 9),
    (1000001, 'بیرجند', 10),
    (1000002, 'قائن', 10),
    (1100001, 'مشهد', 11),
    (1100002, 'نیشابور', 11),
    (1100003, 'سبزوار', 11),
    (1100004, 'تربت حیدریه', 11),
    (1100005, 'قوچان', 11),
    (1200001, 'بجنورد', 12),
    (1200002, 'شیروان', 12),
    (1300001, 'اهواز', 13),
    (1300002, 'آبادان', 13),
    (1300003, 'دزفول', 13),
    (1300004, 'خرمشهر', 13),
    (1300005, 'بندر ماهشهر', 13),
    (1400001, 'زنجان', 14),
    (1400002, 'ابهر', 14),
    (1500001, 'سمنان', 15),
    (1500002, 'شاهرود', 15),
    (1500003, 'دامغان', 15),
    (1600001, 'زاهدان', 16),
    (1600002, 'زابل', 16),
    (1600003, 'چابهار', 16),
    (1600004, 'ایرانشهر', 16),
    (1700001, 'شیراز', 17),
    (1700002, 'مرودشت', 17),
    (1700003, 'کازرون', 17),
    (1700004, 'جهرم', 17),
    (1700005, 'لار', 17),
    (1700006, 'فسا', 17),
    (1800001, 'قزوین', 18),
    (1800002, 'تاکستان', 18),
    (1900001, 'قم', 19),
    (2000001, 'سنندج', 20),
    (2000002, 'سقز', 20),
    (2000003, 'مریوان', 20),
    (2100001, 'کرمان', 21),
    (2100002, 'رفسنجان', 21),
    (2100003, 'سیرجان', 21),
    (2100004, 'بم', 21),
    (2100005, 'جیرفت', 21),
    (2200001, 'کرمانشاه', 22),
    (2200002, 'اسلام‌آباد غرب', 22),
    (2300001, 'یاسوج', 23),
    (2300002, 'دوگنبدان', 23),
    (2400001, 'گرگان', 24),
    (2400002, 'گنبد کاووس', 24),
    (2500001, 'رشت', 25),
    (2500002, 'بندر انزلی', 25),
    (2500003, 'لاهیجان', 25),
    (2500004, 'لنگرود', 25),
    (2600001, 'خرم‌آباد', 26),
    (2600002, 'بروجرد', 26),
    (2600003, 'دورود', 26),
    (2700001, 'ساری', 27),
    (2700002, 'بابل', 27),
    (2700003, 'آمل', 27),
    (2700004, 'قائم‌شهر', 27),
    (2700005, 'چالوس', 27),
    (2800001, 'اراک', 28),
    (2800002, 'ساوه', 28),
    (2800003, 'خمین', 28),
    (2900001, 'بندرعباس', 29),
    (2900002, 'میناب', 29),
    (2900003, 'قشم', 29),
    (3000001, 'همدان', 30),
    (3000002, 'ملایر', 30),
    (3000003, 'نهاوند', 30),
    (3100001, 'یزد', 31),
    (3100002, 'میبد', 31),
    (3100003, 'اردکان', 31);
INSERT INTO DefJob_Units (Unit_Name) VALUES
    ('عدد'),
    ('کیلوگرم'),
    ('گرم'),
    ('تن'),
    ('متر'),
    ('سانتی‌متر'),
    ('متر مربع'),
    ('متر مکعب'),
    ('لیتر'),
    ('بسته'),
    ('جعبه'),
    ('کارتن'),
    ('دستگاه'),
    ('جفت'),
    ('دست'),
    ('رول'),
    ('شاخه'),
    ('ساعت'),
    ('نفر');
INSERT INTO DefJob_Bank (Bank_Name, Branch, AccountNumber, AccountOwner) VALUES
    ('ملی ایران', '', '', NULL),
    ('سپه', '', '', NULL),
    ('ملت', '', '', NULL),
    ('تجارت', '', '', NULL),
    ('صادرات ایران', '', '', NULL),
    ('کشاورزی', '', '', NULL),
    ('مسکن', '', '', NULL),
    ('رفاه کارگران', '', '', NULL),
    ('پست بانک ایران', '', '', NULL),
    ('توسعه صادرات ایران', '', '', NULL),
    ('صنعت و معدن', '', '', NULL),
    ('توسعه تعاون', '', '', NULL),
    ('پارسیان', '', '', NULL),
    ('پاسارگاد', '', '', NULL),
    ('اقتصاد نوین', '', '', NULL),
    ('سامان', '', '', NULL),
    ('سینا', '', '', NULL),
    ('کارآفرین', '', '', NULL),
    ('شهر', '', '', NULL),
    ('دی', '', '', NULL),
    ('سرمایه', '', '', NULL),
    ('آینده', '', '', NULL),
    ('خاورمیانه', '', '', NULL),
    ('گردشگری', '', '', NULL),
    ('ایران زمین', '', '', NULL),
    ('قرض‌الحسنه مهر ایران', '', '', NULL),
    ('قرض‌الحسنه رسالت', '', '', NULL);

-- ---------------------------------------------------------------------------------------------
-- Each change after the first schema version is a section of its own at the end of this file, headed
-- by its "-- @version N" line: a new year runs the whole file, and a year of an earlier version is
-- brought up by running the sections above its version, in order (SchemaMigrations).
-- @version 2

-- Indexes of the list, search and stock queries.
-- The stock of an item reads its rows' document and quantity from the index alone.
CREATE INDEX IX_Jobs_Sale_Detail_Stock ON Jobs_Sale_Detail (Sub_Code, Sale_Code, Quantity);
CREATE INDEX IX_Jobs_Purchase_Detail_Stock ON Jobs_Purchase_Detail (Sub_Code, Purchase_Code, Quantity);
-- Pickers find names by their start: the index is built the way each engine's LIKE 'text%' can use it.
CREATE INDEX IX_Subsidiary_Accounts_NameSearch ON Subsidiary_Accounts (SubAcc_Name {PREFIX_SEARCH});
CREATE INDEX IX_Jobs_People_NameSearch ON Jobs_People (FullName {PREFIX_SEARCH});
-- The next cross-reference number of a sale or purchase is read from an index, not a scan of the headers.
CREATE INDEX IX_Jobs_Sale_Conjunction ON Jobs_Sale (Conjunction_No);
CREATE INDEX IX_Jobs_Purchase_Conjunction ON Jobs_Purchase (Conjunction_No);

-- The suggested chart of accounts, written for code lengths 1, 3 and 7 (the program moves it to the
-- lengths configured when it is inserted): group 1 purchases of services and assets, 2 income from
-- services and sales of assets, 3 expenses, 4 goods. Job_Code 0 rows serve every trade; the others
-- only the trade of that code (1..99 service trades, 101..199 trading).
INSERT INTO DefJob_GroupAccounts (Group_Code, Group_Name, Group_Class, Description) VALUES
    (1, 'خرید خدمات و دارایی', 8, NULL),
    (2, 'درآمد خدمات و فروش دارایی', 6, NULL),
    (3, 'هزینه‌ها', 9, NULL),
    (4, 'کالاها', 1, NULL);
INSERT INTO DefJob_GeneralAccounts (Job_Code, Group_Code, General_Code, GenAcc_Name, Account_Type, Account_Nature, Description) VALUES
    (0, 1, 101, 'خرید خدمات و مواد مصرفی', 'خدمات', 'افزاينده', NULL),
    (0, 1, 102, 'خرید دارایی ثابت', 'دارايي ثابت', 'افزاينده', NULL),
    (0, 1, 103, 'برگشت از خرید خدمات', 'خدمات', 'کاهنده', NULL),
    (0, 1, 104, 'برگشت از خرید دارایی', 'دارايي ثابت', 'کاهنده', NULL),
    (0, 2, 201, 'درآمد ارائه خدمات', 'خدمات', 'افزاينده', NULL),
    (0, 2, 202, 'فروش دارایی ثابت', 'دارايي ثابت', 'افزاينده', NULL),
    (0, 2, 203, 'برگشت از ارائه خدمات', 'خدمات', 'کاهنده', NULL),
    (0, 2, 204, 'برگشت از فروش دارایی', 'دارايي ثابت', 'کاهنده', NULL),
    (0, 3, 301, 'هزینه‌های پرسنلی', 'هزينه', 'افزاينده', NULL),
    (0, 3, 302, 'هزینه‌های اداری و عمومی', 'هزينه', 'افزاينده', NULL),
    (0, 3, 303, 'هزینه‌های مالی', 'هزينه', 'افزاينده', NULL),
    (0, 3, 304, 'هزینه استهلاک', 'هزينه', 'افزاينده', NULL),
    (0, 3, 305, 'سایر هزینه‌ها', 'ساير', 'افزاينده', NULL),
    (0, 4, 401, 'کالای تجاری', 'کالا', 'افزاينده', NULL),
    (101, 4, 402, 'پوشاک مردانه', 'کالا', 'افزاينده', NULL),
    (101, 4, 403, 'پوشاک زنانه', 'کالا', 'افزاينده', NULL),
    (101, 4, 404, 'پوشاک بچگانه', 'کالا', 'افزاينده', NULL),
    (107, 4, 402, 'دارو', 'کالا', 'افزاينده', NULL),
    (107, 4, 403, 'لوازم آرایشی و بهداشتی', 'کالا', 'افزاينده', NULL),
    (107, 4, 404, 'تجهیزات پزشکی', 'کالا', 'افزاينده', NULL),
    (109, 4, 402, 'قطعات سخت‌افزار', 'کالا', 'افزاينده', NULL),
    (109, 4, 403, 'لوازم جانبی رایانه', 'کالا', 'افزاينده', NULL),
    (111, 4, 402, 'میوه', 'کالا', 'افزاينده', NULL),
    (111, 4, 403, 'سبزی و صیفی', 'کالا', 'افزاينده', NULL),
    (3, 3, 306, 'قطعات و لوازم مصرفی تعمیرگاه', 'هزينه', 'افزاينده', NULL),
    (8, 3, 306, 'مواد اولیه غذایی', 'هزينه', 'افزاينده', NULL),
    (9, 3, 306, 'مواد اولیه غذایی', 'هزينه', 'افزاينده', NULL),
    (10, 3, 306, 'مواد اولیه غذایی', 'هزينه', 'افزاينده', NULL);
INSERT INTO DefJob_SubsidiaryAccounts (Job_Code, Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) VALUES
    (0, 1, 101, 1010001, 'خدمات دریافتی', 'عدد'),
    (0, 1, 101, 1010002, 'مواد مصرفی', 'عدد'),
    (0, 1, 102, 1020001, 'اثاثه و منصوبات', 'عدد'),
    (0, 1, 102, 1020002, 'وسایل نقلیه', 'عدد'),
    (0, 1, 102, 1020003, 'ماشین‌آلات و تجهیزات', 'عدد'),
    (0, 1, 103, 1030001, 'برگشت از خرید خدمات و مواد مصرفی', 'عدد'),
    (0, 1, 104, 1040001, 'برگشت از خرید دارایی ثابت', 'عدد'),
    (0, 2, 201, 2010001, 'درآمد خدمات', 'عدد'),
    (0, 2, 202, 2020001, 'فروش اثاثه و منصوبات', 'عدد'),
    (0, 2, 202, 2020002, 'فروش وسایل نقلیه', 'عدد'),
    (0, 2, 202, 2020003, 'فروش ماشین‌آلات و تجهیزات', 'عدد'),
    (0, 2, 203, 2030001, 'برگشت از درآمد خدمات', 'عدد'),
    (0, 2, 204, 2040001, 'برگشت از فروش دارایی ثابت', 'عدد'),
    (0, 3, 301, 3010001, 'حقوق و دستمزد', 'عدد'),
    (0, 3, 301, 3010002, 'بیمه سهم کارفرما', 'عدد'),
    (0, 3, 301, 3010003, 'پاداش و اضافه‌کار', 'عدد'),
    (0, 3, 302, 3020001, 'اجاره محل کسب', 'عدد'),
    (0, 3, 302, 3020002, 'آب، برق و گاز', 'عدد'),
    (0, 3, 302, 3020003, 'تلفن و اینترنت', 'عدد'),
    (0, 3, 302, 3020004, 'ملزومات مصرفی', 'عدد'),
    (0, 3, 302, 3020005, 'تعمیر و نگهداری', 'عدد'),
    (0, 3, 302, 3020006, 'ایاب و ذهاب', 'عدد'),
    (0, 3, 303, 3030001, 'کارمزد بانکی', 'عدد'),
    (0, 3, 303, 3030002, 'سود و کارمزد تسهیلات', 'عدد'),
    (0, 3, 304, 3040001, 'استهلاک اثاثه و منصوبات', 'عدد'),
    (0, 3, 304, 3040002, 'استهلاک وسایل نقلیه', 'عدد'),
    (0, 3, 304, 3040003, 'استهلاک ماشین‌آلات و تجهیزات', 'عدد'),
    (0, 3, 305, 3050001, 'هزینه‌های متفرقه', 'عدد'),
    (3, 3, 306, 3060001, 'قطعات یدکی مصرفی', 'عدد'),
    (3, 3, 306, 3060002, 'روغن و مواد مصرفی', 'عدد'),
    (8, 3, 306, 3060001, 'مواد غذایی', 'عدد'),
    (8, 3, 306, 3060002, 'نوشیدنی', 'عدد'),
    (9, 3, 306, 3060001, 'گوشت و مرغ', 'عدد'),
    (9, 3, 306, 3060002, 'نان و مواد غذایی', 'عدد'),
    (10, 3, 306, 3060001, 'مواد غذایی', 'عدد'),
    (10, 3, 306, 3060002, 'نوشیدنی', 'عدد');

-- Printed invoices: one row per invoice row with its document's columns and the names of its
-- accounts and person, in the columns the invoice prints read.
CREATE VIEW View_DisplaySaleFactor AS
SELECT S.Sale_Code, S.Conjunction_No, S.Sale_Date, S.Doc_Type, S.Person_Code, S.Exit_Type, S.ExitType_Tag,
       S.Warehouse_Code, S.BuyerType, S.IsSumOver, S.IsRefusal, S.SaleDocuments, S.TotalAmount, S.SumTotalTaxDuty,
       S.SumDiscount, S.NetTotalAmount, S.PayableAmount,
       D.Entry_No, D.General_Code, D.Sub_Code, D.Detail_Code, D.UnitName, D.Quantity, D.Price, D.DiscountAmount,
       D.TaxValueApplied, D.Tax, D.Duty, D.Barcode, D.TotalPrice, D.NetAmount, D.SumTaxDuty, D.SumAmount,
       G.GenAcc_Name, A.SubAcc_Name, P.FullName
FROM Jobs_Sale S
INNER JOIN Jobs_Sale_Detail D ON D.Sale_Code = S.Sale_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code
LEFT JOIN Jobs_People P ON P.Person_Code = S.Person_Code;

CREATE VIEW View_DisplayPurchaseFactor AS
SELECT H.Purchase_Code, H.Conjunction_No, H.Purchase_Date, H.Doc_Type, H.Person_Code, H.Entry_Type, H.EntryType_Tag,
       H.Warehouse_Code, H.SellerType, H.IsSumOver, H.PurchaseDocuments, H.TotalAmount, H.SumTotalTaxDuty,
       H.PayableAmount,
       D.Entry_No, D.General_Code, D.Sub_Code, D.Detail_Code, D.UnitName, D.Quantity, D.Price, D.TaxValueApplied,
       D.Tax, D.Duty, D.Barcode, D.TotalPrice, D.SumTaxDuty, D.SumAmount,
       G.GenAcc_Name, A.SubAcc_Name, P.FullName
FROM Jobs_Purchase H
INNER JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code
LEFT JOIN Jobs_People P ON P.Person_Code = H.Person_Code;

CREATE VIEW View_DisplayExpenseFactor AS
SELECT H.Expense_Code, H.Conjunction_No, H.Expense_Date, H.Doc_Type, H.Person_Code, H.ExpenseDocuments,
       H.TotalExpenseAmount, H.SumTotalTaxDuty, H.PayableAmount,
       D.Entry_No, D.General_Code, D.Sub_Code, D.Detail_Code, D.Expense_Amount, D.TaxValueApplied, D.Tax, D.Duty,
       D.SumTaxDuty, D.SumAmount,
       G.GenAcc_Name, A.SubAcc_Name, P.FullName
FROM Jobs_Expense H
INNER JOIN Jobs_Expense_Detail D ON D.Expense_Code = H.Expense_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code
LEFT JOIN Jobs_People P ON P.Person_Code = H.Person_Code;

-- @version 3

-- The stock of each goods item per warehouse and day, in ten-thousandths of a unit: kept by
-- triggers on the purchase and sale rows and headers, never written by the program.
CREATE TABLE Jobs_GoodsStock (
    Sub_Code        INTEGER NOT NULL,
    Warehouse_Code  INTEGER NOT NULL,
    Stock_Date      TEXT NOT NULL,
    Quantity        BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (Sub_Code, Warehouse_Code, Stock_Date)
);
-- Its triggers differ between the engines: the program adds them with this section (TemplateGoodsStock).

-- @version 4

-- The kind of an accounting document (ordinary, opening, closing ...), beside its state (Doc_Type).
ALTER TABLE GeneralAcc_Document ADD COLUMN Method TEXT;

-- An account's rows are read in document order, with their amounts, from the index alone: the
-- ledger of one account and the sums of every account (the trial balance) need no sort.
CREATE INDEX IX_DetailAcc_Document_Group ON DetailAcc_Document (Group_Code, GenDoc_Code, Entry_No, Debit, Credit);
DROP INDEX IX_DetailAcc_Document_General;
CREATE INDEX IX_DetailAcc_Document_General ON DetailAcc_Document (General_Code, GenDoc_Code, Entry_No, Debit, Credit);
DROP INDEX IX_DetailAcc_Document_Sub;
CREATE INDEX IX_DetailAcc_Document_Sub ON DetailAcc_Document (Sub_Code, GenDoc_Code, Entry_No, Debit, Credit);
DROP INDEX IX_DetailAcc_Document_Detail;
CREATE INDEX IX_DetailAcc_Document_Detail ON DetailAcc_Document (Detail_Code, GenDoc_Code, Entry_No, Debit, Credit);

-- The journal: every row of every accounting document with its document's columns and the
-- names of its accounts. Which states a report takes is the report's own filter.
CREATE VIEW JournalView AS
SELECT G.GenDoc_Code, G.Conjunction_No, G.Event_Date, G.Attachments, G.Doc_Type, G.Method, G.Description,
       G.User_Code, D.Entry_No, D.Group_Code, D.General_Code, D.Sub_Code, D.Detail_Code, D.Debit, D.Credit,
       D.Event_Description, A.GenAcc_Name, S.SubAcc_Name, T.DetAcc_Name
FROM DetailAcc_Document D
INNER JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code
LEFT JOIN General_Accounts A ON A.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts S ON S.Sub_Code = D.Sub_Code
LEFT JOIN Detail_Accounts T ON T.Detail_Code = D.Detail_Code;

-- The ledgers of the four levels: the journal's rows that reach the level, with its name.
CREATE VIEW GroupLedgerView AS
SELECT J.*, R.Group_Name
FROM JournalView J
LEFT JOIN Group_Accounts R ON R.Group_Code = J.Group_Code;

CREATE VIEW GenLedgerView AS
SELECT J.* FROM JournalView J WHERE COALESCE(J.General_Code, 0) <> 0;

CREATE VIEW SubLedgerView AS
SELECT J.* FROM JournalView J WHERE COALESCE(J.Sub_Code, 0) <> 0;

CREATE VIEW DetailLedgerView AS
SELECT J.* FROM JournalView J WHERE COALESCE(J.Detail_Code, 0) <> 0;

-- The balances of the four levels: one row per document row with the level's code and name
-- and the columns the trial balances filter on (date, number, state).
CREATE VIEW GroupBalanceView AS
SELECT D.Group_Code, R.Group_Name, R.Group_Class, G.GenDoc_Code, D.Entry_No, G.Event_Date, G.Doc_Type,
       D.Debit, D.Credit
FROM DetailAcc_Document D
INNER JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code
LEFT JOIN Group_Accounts R ON R.Group_Code = D.Group_Code;

CREATE VIEW GeneralBalanceView AS
SELECT D.Group_Code, D.General_Code, A.GenAcc_Name, G.GenDoc_Code, D.Entry_No, G.Event_Date, G.Doc_Type,
       D.Debit, D.Credit
FROM DetailAcc_Document D
INNER JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code
LEFT JOIN General_Accounts A ON A.General_Code = D.General_Code
WHERE COALESCE(D.General_Code, 0) <> 0;

CREATE VIEW SubsidiaryBalanceView AS
SELECT D.Group_Code, D.General_Code, D.Sub_Code, S.SubAcc_Name, G.GenDoc_Code, D.Entry_No, G.Event_Date,
       G.Doc_Type, D.Debit, D.Credit
FROM DetailAcc_Document D
INNER JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code
LEFT JOIN Subsidiary_Accounts S ON S.Sub_Code = D.Sub_Code
WHERE COALESCE(D.Sub_Code, 0) <> 0;

CREATE VIEW DetailBalanceView AS
SELECT D.Group_Code, D.General_Code, D.Sub_Code, D.Detail_Code, T.DetAcc_Name, G.GenDoc_Code, D.Entry_No,
       G.Event_Date, G.Doc_Type, D.Debit, D.Credit
FROM DetailAcc_Document D
INNER JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code
LEFT JOIN Detail_Accounts T ON T.Detail_Code = D.Detail_Code
WHERE COALESCE(D.Detail_Code, 0) <> 0;

-- The statements' view: the general balance rows with their group's class.
CREATE VIEW GeneralBalanceSheetView AS
SELECT D.Group_Code, R.Group_Name, R.Group_Class, D.General_Code, A.GenAcc_Name, G.GenDoc_Code, D.Entry_No,
       G.Event_Date, G.Doc_Type, D.Debit, D.Credit
FROM DetailAcc_Document D
INNER JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code
LEFT JOIN Group_Accounts R ON R.Group_Code = D.Group_Code
LEFT JOIN General_Accounts A ON A.General_Code = D.General_Code
WHERE COALESCE(D.General_Code, 0) <> 0;

-- A printed document: one row per document row, the document's columns repeated, the codes of
-- the levels a row does not reach as 0.
CREATE VIEW View_DisplayDocument AS
SELECT G.GenDoc_Code, G.Conjunction_No, G.Event_Date, G.Attachments, G.Doc_Type, G.Method, G.Description,
       G.Total_Debit, G.Total_Credit, D.Entry_No, COALESCE(D.General_Code, 0) AS General_Code,
       COALESCE(D.Sub_Code, 0) AS Sub_Code, COALESCE(D.Detail_Code, 0) AS Detail_Code, D.Debit, D.Credit,
       D.Event_Description, A.GenAcc_Name, S.SubAcc_Name, T.DetAcc_Name
FROM DetailAcc_Document D
INNER JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code
LEFT JOIN General_Accounts A ON A.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts S ON S.Sub_Code = D.Sub_Code
LEFT JOIN Detail_Accounts T ON T.Detail_Code = D.Detail_Code;

-- A document classified by account: per document a row per general account with its sums
-- (AccLevel 1), a row per subsidiary account with its sums (2) and a row per document row
-- (3: its detail account, or its subsidiary where it has none). Ordered by document,
-- General_Code, Sub_Code, AccLevel, AccCode, Entry_No, each account's row comes before the
-- rows beneath it.
CREATE VIEW View_ClassifiedAccDocument AS
SELECT G.GenDoc_Code, G.Conjunction_No, G.Event_Date, G.Attachments, G.Doc_Type, G.Method, G.Description,
       X.AccLevel, X.General_Code, X.Sub_Code, X.AccCode, X.Entry_No,
       CASE X.AccLevel WHEN 1 THEN A.GenAcc_Name WHEN 2 THEN S.SubAcc_Name
            ELSE COALESCE(T.DetAcc_Name, S.SubAcc_Name, A.GenAcc_Name) END AS AccName,
       X.Debit, X.Credit, X.Event_Description
FROM (
    SELECT GenDoc_Code, 1 AS AccLevel, COALESCE(General_Code, 0) AS General_Code, 0 AS Sub_Code,
           COALESCE(General_Code, 0) AS AccCode, 0 AS Detail_Code, 0 AS Entry_No,
           SUM(Debit) AS Debit, SUM(Credit) AS Credit, '' AS Event_Description
    FROM DetailAcc_Document
    GROUP BY GenDoc_Code, COALESCE(General_Code, 0)
    UNION ALL
    SELECT GenDoc_Code, 2, COALESCE(General_Code, 0), Sub_Code, Sub_Code, 0, 0, SUM(Debit), SUM(Credit), ''
    FROM DetailAcc_Document
    WHERE COALESCE(Sub_Code, 0) <> 0
    GROUP BY GenDoc_Code, COALESCE(General_Code, 0), Sub_Code
    UNION ALL
    SELECT GenDoc_Code, 3, COALESCE(General_Code, 0), COALESCE(Sub_Code, 0),
           COALESCE(NULLIF(Detail_Code, 0), NULLIF(Sub_Code, 0), General_Code, 0), COALESCE(Detail_Code, 0),
           Entry_No, Debit, Credit, Event_Description
    FROM DetailAcc_Document
) X
INNER JOIN GeneralAcc_Document G ON G.GenDoc_Code = X.GenDoc_Code
LEFT JOIN General_Accounts A ON A.General_Code = X.General_Code
LEFT JOIN Subsidiary_Accounts S ON S.Sub_Code = X.Sub_Code
LEFT JOIN Detail_Accounts T ON T.Detail_Code = X.Detail_Code AND X.Detail_Code <> 0;

-- Ledger documents: the journal summed per general account, one ledger document per month of
-- the year that has documents (notes left out), numbered 1.. in month order. Each covers the
-- accounting documents FromGenDocCode..ToGenDocCode of its month and is dated at the last of
-- them; Balance (credit minus debit) puts the debit rows of a ledger document first.
CREATE VIEW LedgerDocs AS
SELECT L.LedgerDoc_Code, L.LedgerDoc_Date, L.FromGenDocCode, L.ToGenDocCode, M.General_Code, A.GenAcc_Name,
       M.SumDebit, M.SumCredit, M.SumCredit - M.SumDebit AS Balance
FROM (
    SELECT SUBSTR(G.Event_Date, 1, 7) AS LedgerMonth, D.General_Code,
           SUM(D.Debit) AS SumDebit, SUM(D.Credit) AS SumCredit
    FROM DetailAcc_Document D
    INNER JOIN GeneralAcc_Document G ON G.GenDoc_Code = D.GenDoc_Code
    WHERE COALESCE(G.Doc_Type, '') <> 'يادداشت' AND COALESCE(D.General_Code, 0) <> 0
    GROUP BY SUBSTR(G.Event_Date, 1, 7), D.General_Code
) M
INNER JOIN (
    SELECT LedgerMonth, ROW_NUMBER() OVER (ORDER BY LedgerMonth) AS LedgerDoc_Code, LedgerDoc_Date,
           FromGenDocCode, ToGenDocCode
    FROM (
        SELECT SUBSTR(G.Event_Date, 1, 7) AS LedgerMonth, MAX(G.Event_Date) AS LedgerDoc_Date,
               MIN(G.GenDoc_Code) AS FromGenDocCode, MAX(G.GenDoc_Code) AS ToGenDocCode
        FROM GeneralAcc_Document G
        WHERE COALESCE(G.Doc_Type, '') <> 'يادداشت'
          AND EXISTS (SELECT 1 FROM DetailAcc_Document D WHERE D.GenDoc_Code = G.GenDoc_Code)
        GROUP BY SUBSTR(G.Event_Date, 1, 7)
    ) B
) L ON L.LedgerMonth = M.LedgerMonth
LEFT JOIN General_Accounts A ON A.General_Code = M.General_Code;

-- @version 5

-- The stock figures keep each side apart, so that the stock-shortage list and the goods statistics
-- read them instead of every row: the quantities bought and sold (returns against their side),
-- their values (quantity times price) and how many rows made them. Documents without a warehouse
-- count under warehouse 0.
ALTER TABLE Jobs_GoodsStock ADD COLUMN Entry_Quantity BIGINT NOT NULL DEFAULT 0;
ALTER TABLE Jobs_GoodsStock ADD COLUMN Exit_Quantity BIGINT NOT NULL DEFAULT 0;
ALTER TABLE Jobs_GoodsStock ADD COLUMN Entry_Value {REAL} NOT NULL DEFAULT 0;
ALTER TABLE Jobs_GoodsStock ADD COLUMN Exit_Value {REAL} NOT NULL DEFAULT 0;
ALTER TABLE Jobs_GoodsStock ADD COLUMN Entry_Rows INTEGER NOT NULL DEFAULT 0;
ALTER TABLE Jobs_GoodsStock ADD COLUMN Exit_Rows INTEGER NOT NULL DEFAULT 0;
-- The program adds per engine (TemplateGoodsStock, TemplateRowIds): the triggers that keep these
-- figures in place of the earlier ones; on SQLite the document codes made the tables' row ids and
-- the figures a table clustered on their key; on PostgreSQL an index that holds an item's stock.

-- @version 6

-- Checkpoints of the stock costing: the stock of each goods item (its layers, what is owed, what
-- is in transit, its totals from the year's start) at the end of a month, per costing method, so
-- that a valuation reads only the movements after the latest one. Written by the program; triggers
-- remove those of a goods item from the month of any change to its movements on.
CREATE TABLE Jobs_CostCheckpoint (
    Sub_Code            INTEGER NOT NULL,
    Cost_Method         SMALLINT NOT NULL,
    Checkpoint_Month    TEXT NOT NULL,
    Cost_State          TEXT NOT NULL,
    PRIMARY KEY (Sub_Code, Cost_Method, Checkpoint_Month)
);
CREATE INDEX IX_Jobs_CostCheckpoint_Month ON Jobs_CostCheckpoint (Cost_Method, Checkpoint_Month);
-- Counts the changes that removed checkpoints: a valuation keeps the checkpoints it made only when
-- no change came between its reading and its writing. A server counts once per transaction: Stamp_Tx
-- is the last one that counted.
CREATE TABLE Jobs_CostCheckpointStamp (
    Stamp       BIGINT NOT NULL,
    Stamp_Tx    BIGINT
);
INSERT INTO Jobs_CostCheckpointStamp (Stamp) VALUES (0);
-- Its triggers differ between the engines: the program adds them with this section (CostCheckpoints).

-- @version 7
-- The printed invoices name each row's account group too, so a list of invoices can be asked for
-- by a range of groups as well as of general and subsidiary accounts.
DROP VIEW View_DisplaySaleFactor;
CREATE VIEW View_DisplaySaleFactor AS
SELECT S.Sale_Code, S.Conjunction_No, S.Sale_Date, S.Doc_Type, S.Person_Code, S.Exit_Type, S.ExitType_Tag,
       S.Warehouse_Code, S.BuyerType, S.IsSumOver, S.IsRefusal, S.SaleDocuments, S.TotalAmount, S.SumTotalTaxDuty,
       S.SumDiscount, S.NetTotalAmount, S.PayableAmount,
       D.Entry_No, COALESCE(G.Group_Code, A.Group_Code) AS Group_Code, D.General_Code, D.Sub_Code, D.Detail_Code, D.UnitName, D.Quantity, D.Price, D.DiscountAmount,
       D.TaxValueApplied, D.Tax, D.Duty, D.Barcode, D.TotalPrice, D.NetAmount, D.SumTaxDuty, D.SumAmount,
       G.GenAcc_Name, A.SubAcc_Name, P.FullName
FROM Jobs_Sale S
INNER JOIN Jobs_Sale_Detail D ON D.Sale_Code = S.Sale_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code
LEFT JOIN Jobs_People P ON P.Person_Code = S.Person_Code;

DROP VIEW View_DisplayPurchaseFactor;
CREATE VIEW View_DisplayPurchaseFactor AS
SELECT H.Purchase_Code, H.Conjunction_No, H.Purchase_Date, H.Doc_Type, H.Person_Code, H.Entry_Type, H.EntryType_Tag,
       H.Warehouse_Code, H.SellerType, H.IsSumOver, H.PurchaseDocuments, H.TotalAmount, H.SumTotalTaxDuty,
       H.PayableAmount,
       D.Entry_No, COALESCE(G.Group_Code, A.Group_Code) AS Group_Code, D.General_Code, D.Sub_Code, D.Detail_Code, D.UnitName, D.Quantity, D.Price, D.TaxValueApplied,
       D.Tax, D.Duty, D.Barcode, D.TotalPrice, D.SumTaxDuty, D.SumAmount,
       G.GenAcc_Name, A.SubAcc_Name, P.FullName
FROM Jobs_Purchase H
INNER JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code
LEFT JOIN Jobs_People P ON P.Person_Code = H.Person_Code;

DROP VIEW View_DisplayExpenseFactor;
CREATE VIEW View_DisplayExpenseFactor AS
SELECT H.Expense_Code, H.Conjunction_No, H.Expense_Date, H.Doc_Type, H.Person_Code, H.ExpenseDocuments,
       H.TotalExpenseAmount, H.SumTotalTaxDuty, H.PayableAmount,
       D.Entry_No, COALESCE(G.Group_Code, A.Group_Code) AS Group_Code, D.General_Code, D.Sub_Code, D.Detail_Code, D.Expense_Amount, D.TaxValueApplied, D.Tax, D.Duty,
       D.SumTaxDuty, D.SumAmount,
       G.GenAcc_Name, A.SubAcc_Name, P.FullName
FROM Jobs_Expense H
INNER JOIN Jobs_Expense_Detail D ON D.Expense_Code = H.Expense_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code
LEFT JOIN Jobs_People P ON P.Person_Code = H.Person_Code;

-- The trade ledger views: one row per document row with its document's columns and its accounts'
-- (the group, the general account's name, type and nature), which the trade reports, the tax books
-- and the stock reports read. A report joins the names of subsidiary accounts, units, reorder
-- limits, places and groups from their own tables, so the views carry none of those columns. The
-- barcode is the goods item's (the row's own when the item has none), so a barcode finds every
-- movement of its item.
CREATE VIEW View_JobPurchaseGeneralLedger AS
SELECT H.Purchase_Code, H.Conjunction_No, H.Purchase_Date, H.Doc_Type, H.Person_Code, H.Entry_Type, H.EntryType_Tag,
       H.Warehouse_Code, H.SellerType, H.IsSumOver, H.PurchaseDocuments,
       D.Entry_No, COALESCE(G.Group_Code, A.Group_Code) AS Group_Code, D.General_Code, G.GenAcc_Name, G.Account_Type,
       G.Account_Nature, D.Sub_Code, D.Detail_Code, D.UnitName, D.Quantity, D.Price, D.TaxValueApplied, D.Tax, D.Duty,
       COALESCE(A.Barcode, D.Barcode) AS Barcode, D.TotalPrice, D.SumTaxDuty, D.SumAmount
FROM Jobs_Purchase H
INNER JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code;

CREATE VIEW View_JobSaleGeneralLedger AS
SELECT H.Sale_Code, H.Conjunction_No, H.Sale_Date, H.Doc_Type, H.Person_Code, H.Exit_Type, H.ExitType_Tag,
       H.Warehouse_Code, H.BuyerType, H.IsSumOver, H.IsRefusal, H.SaleDocuments,
       D.Entry_No, COALESCE(G.Group_Code, A.Group_Code) AS Group_Code, D.General_Code, G.GenAcc_Name, G.Account_Type,
       G.Account_Nature, D.Sub_Code, D.Detail_Code, D.UnitName, D.Quantity, D.Price, D.DiscountAmount, D.TaxValueApplied,
       D.Tax, D.Duty, COALESCE(A.Barcode, D.Barcode) AS Barcode, D.TotalPrice, D.NetAmount, D.SumTaxDuty, D.SumAmount
FROM Jobs_Sale H
INNER JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code;

CREATE VIEW View_JobExpenseGeneralLedger AS
SELECT H.Expense_Code, H.Conjunction_No, H.Expense_Date, H.Doc_Type, H.Person_Code, H.ExpenseDocuments,
       D.Entry_No, COALESCE(G.Group_Code, A.Group_Code) AS Group_Code, D.General_Code, G.GenAcc_Name, G.Account_Type,
       G.Account_Nature, D.Sub_Code, D.Detail_Code, D.Expense_Amount, D.TaxValueApplied, D.Tax, D.Duty, D.SumTaxDuty,
       D.SumAmount
FROM Jobs_Expense H
INNER JOIN Jobs_Expense_Detail D ON D.Expense_Code = H.Expense_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code;

-- A depreciation document is one row on one account, without a person.
CREATE VIEW View_JobDepreciationGeneralLedger AS
SELECT H.Depreciation_Code, H.Conjunction_No, H.Depreciation_Date, H.Doc_Type, CAST(NULL AS INTEGER) AS Person_Code,
       H.DepreciationDocuments, 1 AS Entry_No, COALESCE(G.Group_Code, A.Group_Code) AS Group_Code, H.General_Code,
       G.GenAcc_Name, G.Account_Type, G.Account_Nature, H.Sub_Code, H.Detail_Code, H.Depreciation_Amount
FROM Jobs_Depreciation_Expense H
LEFT JOIN General_Accounts G ON G.General_Code = H.General_Code
LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = H.Sub_Code;

-- The treasury views: every receipt or payment row with the state of its cheque or installment
-- (PayOff_Status, empty for money that has no such state: cash, card, deposits, transfers,
-- opening balances), its due and collection dates, and a bank. View_JobsSaleCheckout and
-- View_JobsPurchaseCheckout name the bank the money went into or out of (the cash box and bank
-- turnovers and balances read them); View_JobsSaleCheckout2 names the bank of the received cheque
-- (the receipts report and the due dates of what the business receives read it).
CREATE VIEW View_JobsSaleCheckout AS
SELECT SC.Row_No, SC.Person_Code, SC.Amount_Type, SC.Amount, SC.PayOff_Date, SC.Serial_No, SC.InstallmentList_Code,
       SC.Installment_Code, SC.Card_Number, SC.CardPursueNumber, SC.CardTerminal, SC.Description, SC.Sale_Code,
       SC.PaymentType, SC.Bank_Code,
       COALESCE(B.Bank_Name, RC.Bank_Name) AS Bank_Name, COALESCE(B.AccountNumber, RC.Account_Number) AS AccountNumber,
       COALESCE(B.AccountOwner, RC.Account_Owner) AS AccountOwner,
       COALESCE(RC.Due_Date, I.Installment_DueDate) AS DueDate,
       COALESCE(RC.Receipt_Date, I.Installment_ReceiptDate) AS ReceiptDate,
       COALESCE(RC.Cheque_Status, I.Installment_Status, '') AS PayOff_Status, RC.PayTo
FROM Jobs_SaleCheckout SC
LEFT JOIN Jobs_Bank B ON B.Bank_Code = SC.Bank_Code
LEFT JOIN Jobs_ReceivedCheques RC ON RC.Serial_No = SC.Serial_No AND SC.Serial_No <> ''
LEFT JOIN Jobs_Installment I ON I.InstallmentList_Code = SC.InstallmentList_Code AND I.Installment_Code = SC.Installment_Code;

CREATE VIEW View_JobsSaleCheckout2 AS
SELECT SC.Row_No, SC.Person_Code, SC.Amount_Type, SC.Amount, SC.PayOff_Date, SC.Serial_No, SC.InstallmentList_Code,
       SC.Installment_Code, SC.Card_Number, SC.CardPursueNumber, SC.CardTerminal, SC.Description, SC.Sale_Code,
       SC.PaymentType, SC.Bank_Code,
       COALESCE(RC.Bank_Name, B.Bank_Name) AS Bank_Name, COALESCE(RC.Account_Number, B.AccountNumber) AS AccountNumber,
       COALESCE(RC.Account_Owner, B.AccountOwner) AS AccountOwner,
       COALESCE(RC.Due_Date, I.Installment_DueDate) AS DueDate,
       COALESCE(RC.Receipt_Date, I.Installment_ReceiptDate) AS ReceiptDate,
       COALESCE(RC.Cheque_Status, I.Installment_Status, '') AS PayOff_Status, RC.PayTo
FROM Jobs_SaleCheckout SC
LEFT JOIN Jobs_Bank B ON B.Bank_Code = SC.Bank_Code
LEFT JOIN Jobs_ReceivedCheques RC ON RC.Serial_No = SC.Serial_No AND SC.Serial_No <> ''
LEFT JOIN Jobs_Installment I ON I.InstallmentList_Code = SC.InstallmentList_Code AND I.Installment_Code = SC.Installment_Code;

-- A payment by an own cheque takes the state and dates of its leaf and the bank of its book; a
-- received cheque paid out (no book) takes those of the received cheque.
CREATE VIEW View_JobsPurchaseCheckout AS
SELECT PC.Row_No, PC.Person_Code, PC.Amount_Type, PC.Amount, PC.PayOff_Date, PC.BookNo, PC.Serial_No,
       PC.Card_Number, PC.CardPursueNumber, PC.CardTerminal, PC.Description, PC.Purchase_Code, PC.Expense_Code,
       PC.PaymentType, PC.Bank_Code,
       COALESCE(B.Bank_Name, CBB.Bank_Name, RC.Bank_Name) AS Bank_Name,
       COALESCE(B.AccountNumber, CBB.AccountNumber, RC.Account_Number) AS AccountNumber,
       COALESCE(B.AccountOwner, CBB.AccountOwner, RC.Account_Owner) AS AccountOwner,
       COALESCE(DC.Cheque_DueDate, RC.Due_Date, PC.Due_Date) AS DueDate,
       COALESCE(DC.Cheque_ReceiptDate, RC.Receipt_Date) AS ReceiptDate,
       COALESCE(DC.Cheque_Status, RC.Cheque_Status, '') AS PayOff_Status, DC.Recipient AS PayTo
FROM Jobs_PurchaseCheckout PC
LEFT JOIN Jobs_Bank B ON B.Bank_Code = PC.Bank_Code
LEFT JOIN Jobs_DetailChecks DC ON DC.BookNo = PC.BookNo AND DC.Serial_No = PC.Serial_No
LEFT JOIN Jobs_ChecksBook CB ON CB.BookNo = PC.BookNo
LEFT JOIN Jobs_Bank CBB ON CBB.Bank_Code = CB.Bank_Code
LEFT JOIN Jobs_ReceivedCheques RC ON PC.BookNo IS NULL AND RC.Serial_No = PC.Serial_No AND PC.Serial_No <> '';

-- The tax books. Amounts are net of tax and duty; a return of goods (kind tag 4) and a row on a
-- reducing account ("کاهنده") count negative. Movements of goods that are neither bought nor sold
-- (opening stock, transfers between warehouses, consumption, shortage) carry no income or cost and
-- are left out. Sums are cast to BIGINT so that both engines give 64-bit integers.

-- Income and costs per month (1..12) of the months that have any: goods sold, other income, goods
-- and raw materials bought, services and consumables bought, expenses and depreciation.
CREATE VIEW View_JobsExpenseIncome AS
SELECT MonthNumber, CAST(SUM(Sale2) AS BIGINT) AS TotalSale2, CAST(SUM(Sale1) AS BIGINT) AS TotalSale1,
       CAST(SUM(Purchase2) AS BIGINT) AS TotalPurchase2, CAST(SUM(Purchase1) AS BIGINT) AS TotalPurchase1,
       CAST(SUM(Expense) AS BIGINT) AS TotalExpense, CAST(SUM(Depreciation) AS BIGINT) AS TotalDepreciation
FROM (
    SELECT CAST(SUBSTR(H.Sale_Date, 6, 2) AS INTEGER) AS MonthNumber,
           CASE WHEN H.ExitType_Tag IN (3, 4)
                THEN CASE WHEN H.ExitType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.NetAmount ELSE D.NetAmount END
                ELSE 0 END AS Sale2,
           CASE WHEN H.ExitType_Tag IN (1, 2, 8, 9)
                THEN CASE WHEN G.Account_Nature = 'کاهنده' THEN -D.NetAmount ELSE D.NetAmount END
                ELSE 0 END AS Sale1,
           0 AS Purchase2, 0 AS Purchase1, 0 AS Expense, 0 AS Depreciation
    FROM Jobs_Sale H
    INNER JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code
    LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
    WHERE H.ExitType_Tag IN (1, 2, 3, 4, 8, 9)
    UNION ALL
    SELECT CAST(SUBSTR(H.Purchase_Date, 6, 2) AS INTEGER), 0, 0,
           CASE WHEN H.EntryType_Tag IN (3, 4)
                THEN CASE WHEN H.EntryType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.TotalPrice ELSE D.TotalPrice END
                ELSE 0 END,
           CASE WHEN H.EntryType_Tag IN (1, 7)
                THEN CASE WHEN G.Account_Nature = 'کاهنده' THEN -D.TotalPrice ELSE D.TotalPrice END
                ELSE 0 END,
           0, 0
    FROM Jobs_Purchase H
    INNER JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code
    LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
    WHERE H.EntryType_Tag IN (1, 3, 4, 7)
    UNION ALL
    SELECT CAST(SUBSTR(H.Expense_Date, 6, 2) AS INTEGER), 0, 0, 0, 0,
           CASE WHEN G.Account_Nature = 'کاهنده' THEN -D.Expense_Amount ELSE D.Expense_Amount END, 0
    FROM Jobs_Expense H
    INNER JOIN Jobs_Expense_Detail D ON D.Expense_Code = H.Expense_Code
    LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
    UNION ALL
    SELECT CAST(SUBSTR(H.Depreciation_Date, 6, 2) AS INTEGER), 0, 0, 0, 0, 0,
           CASE WHEN G.Account_Nature = 'کاهنده' THEN -H.Depreciation_Amount ELSE H.Depreciation_Amount END
    FROM Jobs_Depreciation_Expense H
    LEFT JOIN General_Accounts G ON G.General_Code = H.General_Code
) T
GROUP BY MonthNumber;

-- The business ledger: one row per trade document with its amounts in the book's columns. DocKind
-- (1 sale, 2 purchase, 3 expense, 4 depreciation) orders documents of one day, whose codes are
-- counted apart. Purchases of assets (kind tags 2 and 8) go to the assets column.
CREATE VIEW View_JobsLedger AS
SELECT 1 AS DocKind, H.Sale_Code AS DocCode, H.Sale_Date AS EventDate, H.Exit_Type AS EntryType,
       H.SaleDocuments AS DocDescription, 0 AS TotalPurchase, 0 AS TotalExpense, 0 AS TotalDepreciation,
       CAST(SUM(CASE WHEN H.ExitType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.NetAmount ELSE D.NetAmount END) AS BIGINT) AS TotalSale,
       0 AS TotalAssetsPurchase, 0 AS TotalPurchaseTaxDuty, 0 AS TotalExpenseTaxDuty, 0 AS TotalAssetsPurchaseTaxDuty,
       CAST(SUM(CASE WHEN H.ExitType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.SumTaxDuty ELSE D.SumTaxDuty END) AS BIGINT) AS TotalSaleTaxDuty
FROM Jobs_Sale H
INNER JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
WHERE H.ExitType_Tag IN (1, 2, 3, 4, 8, 9)
GROUP BY H.Sale_Code, H.Sale_Date, H.Exit_Type, H.SaleDocuments
UNION ALL
SELECT 2, H.Purchase_Code, H.Purchase_Date, H.Entry_Type, H.PurchaseDocuments,
       CAST(SUM(CASE WHEN H.EntryType_Tag IN (2, 8) THEN 0
                     WHEN H.EntryType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.TotalPrice ELSE D.TotalPrice END) AS BIGINT),
       0, 0, 0,
       CAST(SUM(CASE WHEN H.EntryType_Tag NOT IN (2, 8) THEN 0
                     WHEN G.Account_Nature = 'کاهنده' THEN -D.TotalPrice ELSE D.TotalPrice END) AS BIGINT),
       CAST(SUM(CASE WHEN H.EntryType_Tag IN (2, 8) THEN 0
                     WHEN H.EntryType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.SumTaxDuty ELSE D.SumTaxDuty END) AS BIGINT),
       0,
       CAST(SUM(CASE WHEN H.EntryType_Tag NOT IN (2, 8) THEN 0
                     WHEN G.Account_Nature = 'کاهنده' THEN -D.SumTaxDuty ELSE D.SumTaxDuty END) AS BIGINT),
       0
FROM Jobs_Purchase H
INNER JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
WHERE H.EntryType_Tag IN (1, 2, 3, 4, 7, 8)
GROUP BY H.Purchase_Code, H.Purchase_Date, H.Entry_Type, H.PurchaseDocuments
UNION ALL
SELECT 3, H.Expense_Code, H.Expense_Date, 'هزینه های جاری', H.ExpenseDocuments, 0,
       CAST(SUM(CASE WHEN G.Account_Nature = 'کاهنده' THEN -D.Expense_Amount ELSE D.Expense_Amount END) AS BIGINT),
       0, 0, 0, 0,
       CAST(SUM(CASE WHEN G.Account_Nature = 'کاهنده' THEN -D.SumTaxDuty ELSE D.SumTaxDuty END) AS BIGINT),
       0, 0
FROM Jobs_Expense H
INNER JOIN Jobs_Expense_Detail D ON D.Expense_Code = H.Expense_Code
LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
GROUP BY H.Expense_Code, H.Expense_Date, H.ExpenseDocuments
UNION ALL
SELECT 4, H.Depreciation_Code, H.Depreciation_Date, 'هزینه های استهلاک', H.DepreciationDocuments, 0, 0,
       CASE WHEN G.Account_Nature = 'کاهنده' THEN -H.Depreciation_Amount ELSE H.Depreciation_Amount END,
       0, 0, 0, 0, 0, 0
FROM Jobs_Depreciation_Expense H
LEFT JOIN General_Accounts G ON G.General_Code = H.General_Code;

-- Value added tax and duty per quarter (1..4) of the quarters that have any: due on sales, paid
-- with purchases, expenses and assets.
CREATE VIEW View_ValueAddedTax AS
SELECT PeriodNumber, CAST(SUM(SaleTax) AS BIGINT) AS TotalSaleTax, CAST(SUM(SaleDuty) AS BIGINT) AS TotalSaleDuty,
       CAST(SUM(PurchaseTax) AS BIGINT) AS TotalPurchaseTax, CAST(SUM(ExpenseTax) AS BIGINT) AS TotalExpenseTax,
       CAST(SUM(AssetsTax) AS BIGINT) AS TotalAssetsPurchaseTax, CAST(SUM(PurchaseDuty) AS BIGINT) AS TotalPurchaseDuty,
       CAST(SUM(ExpenseDuty) AS BIGINT) AS TotalExpenseDuty, CAST(SUM(AssetsDuty) AS BIGINT) AS TotalAssetsPurchaseDuty
FROM (
    SELECT (CAST(SUBSTR(H.Sale_Date, 6, 2) AS INTEGER) + 2) / 3 AS PeriodNumber,
           CASE WHEN H.ExitType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.Tax ELSE D.Tax END AS SaleTax,
           CASE WHEN H.ExitType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.Duty ELSE D.Duty END AS SaleDuty,
           0 AS PurchaseTax, 0 AS ExpenseTax, 0 AS AssetsTax, 0 AS PurchaseDuty, 0 AS ExpenseDuty, 0 AS AssetsDuty
    FROM Jobs_Sale H
    INNER JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code
    LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
    WHERE H.ExitType_Tag IN (1, 2, 3, 4, 8, 9)
    UNION ALL
    SELECT (CAST(SUBSTR(H.Purchase_Date, 6, 2) AS INTEGER) + 2) / 3, 0, 0,
           CASE WHEN H.EntryType_Tag IN (2, 8) THEN 0
                WHEN H.EntryType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.Tax ELSE D.Tax END,
           0,
           CASE WHEN H.EntryType_Tag NOT IN (2, 8) THEN 0 WHEN G.Account_Nature = 'کاهنده' THEN -D.Tax ELSE D.Tax END,
           CASE WHEN H.EntryType_Tag IN (2, 8) THEN 0
                WHEN H.EntryType_Tag = 4 OR G.Account_Nature = 'کاهنده' THEN -D.Duty ELSE D.Duty END,
           0,
           CASE WHEN H.EntryType_Tag NOT IN (2, 8) THEN 0 WHEN G.Account_Nature = 'کاهنده' THEN -D.Duty ELSE D.Duty END
    FROM Jobs_Purchase H
    INNER JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code
    LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
    WHERE H.EntryType_Tag IN (1, 2, 3, 4, 7, 8)
    UNION ALL
    SELECT (CAST(SUBSTR(H.Expense_Date, 6, 2) AS INTEGER) + 2) / 3, 0, 0, 0,
           CASE WHEN G.Account_Nature = 'کاهنده' THEN -D.Tax ELSE D.Tax END, 0, 0,
           CASE WHEN G.Account_Nature = 'کاهنده' THEN -D.Duty ELSE D.Duty END, 0
    FROM Jobs_Expense H
    INNER JOIN Jobs_Expense_Detail D ON D.Expense_Code = H.Expense_Code
    LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code
) T
GROUP BY PeriodNumber;

-- @version 8

-- The openings of a fiscal year from the previous year's data, one row per opening, keyed by the
-- first day of the period opened: the transfer writes its row first, in its own transaction, so a
-- second transfer into the same period is refused by the key, also from another terminal at the
-- same moment. A restored previous year brings the row of its own opening, dated earlier.
CREATE TABLE Jobs_YearOpening (
    Period_Start        TEXT NOT NULL PRIMARY KEY,
    From_Date           TEXT NOT NULL,
    To_Date             TEXT NOT NULL
);

-- @version 9

-- Which firm's which fiscal year the database holds, as the main database names them: written each
-- time the year is backed up, so that a backup says what it is and a new year is opened only from
-- its own firm's previous year. A year never backed up since this version holds no row.
CREATE TABLE YearIdentity (
    Identity_Code       INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (Identity_Code = 1),
    Firm_Code           INTEGER NOT NULL,
    Firm_Name           TEXT NOT NULL,
    Latin_Name          TEXT NOT NULL,
    Fiscal_Year         TEXT NOT NULL,
    Begin_Period        TEXT NOT NULL,
    End_Period          TEXT NOT NULL
);

-- @version 10

-- A row's amount, price times quantity, is rounded to a whole unit with an exact half going to the
-- even neighbour, as its tax and duty are: 2.5 at 1,001 is 2,502. The views that read the sale and
-- purchase rows' derived columns are dropped here; the program then makes those columns anew on
-- each engine and these views again as they were (TemplateRowAmounts), and computes the documents'
-- totals from the rows again.
DROP VIEW View_DisplaySaleFactor;
DROP VIEW View_DisplayPurchaseFactor;
DROP VIEW View_JobPurchaseGeneralLedger;
DROP VIEW View_JobSaleGeneralLedger;
DROP VIEW View_JobsExpenseIncome;
DROP VIEW View_JobsLedger;

-- @version 11

-- The tax administration offices of the business particulars' list: the general office of each
-- province (Tehran's by its parts), each with its province; a code is the province's * 100 + a number.
INSERT INTO Jobs_EdareKol (EdareKolCode, EdareKolName, OstanCode) VALUES
    (101, 'اداره کل امور مالیاتی استان آذربایجان شرقی', 1),
    (201, 'اداره کل امور مالیاتی استان آذربایجان غربی', 2),
    (301, 'اداره کل امور مالیاتی استان اردبیل', 3),
    (401, 'اداره کل امور مالیاتی استان اصفهان', 4),
    (501, 'اداره کل امور مالیاتی استان البرز', 5),
    (601, 'اداره کل امور مالیاتی استان ایلام', 6),
    (701, 'اداره کل امور مالیاتی استان بوشهر', 7),
    (801, 'اداره کل امور مالیاتی استان تهران', 8),
    (802, 'اداره کل امور مالیاتی شمال تهران', 8),
    (803, 'اداره کل امور مالیاتی غرب تهران', 8),
    (804, 'اداره کل امور مالیاتی شرق تهران', 8),
    (805, 'اداره کل امور مالیاتی جنوب تهران', 8),
    (806, 'اداره کل امور مالیاتی مؤدیان بزرگ', 8),
    (901, 'اداره کل امور مالیاتی استان چهارمحال و بختیاری', 9),
    (1001, 'اداره کل امور مالیاتی استان خراسان جنوبی', 10),
    (1101, 'اداره کل امور مالیاتی استان خراسان رضوی', 11),
    (1201, 'اداره کل امور مالیاتی استان خراسان شمالی', 12),
    (1301, 'اداره کل امور مالیاتی استان خوزستان', 13),
    (1401, 'اداره کل امور مالیاتی استان زنجان', 14),
    (1501, 'اداره کل امور مالیاتی استان سمنان', 15),
    (1601, 'اداره کل امور مالیاتی استان سیستان و بلوچستان', 16),
    (1701, 'اداره کل امور مالیاتی استان فارس', 17),
    (1801, 'اداره کل امور مالیاتی استان قزوین', 18),
    (1901, 'اداره کل امور مالیاتی استان قم', 19),
    (2001, 'اداره کل امور مالیاتی استان کردستان', 20),
    (2101, 'اداره کل امور مالیاتی استان کرمان', 21),
    (2201, 'اداره کل امور مالیاتی استان کرمانشاه', 22),
    (2301, 'اداره کل امور مالیاتی استان کهگیلویه و بویراحمد', 23),
    (2401, 'اداره کل امور مالیاتی استان گلستان', 24),
    (2501, 'اداره کل امور مالیاتی استان گیلان', 25),
    (2601, 'اداره کل امور مالیاتی استان لرستان', 26),
    (2701, 'اداره کل امور مالیاتی استان مازندران', 27),
    (2801, 'اداره کل امور مالیاتی استان مرکزی', 28),
    (2901, 'اداره کل امور مالیاتی استان هرمزگان', 29),
    (3001, 'اداره کل امور مالیاتی استان همدان', 30),
    (3101, 'اداره کل امور مالیاتی استان یزد', 31);

-- @version 12

-- The suggested chart holds what the statements read beside the trade's own groups: the assets
-- (classes 1 and 2), the liabilities (3 and 4) and the owners' equity (5), the sale of goods and
-- its cost. The capital accounts carry the names the capital statement looks for.
INSERT INTO DefJob_GroupAccounts (Group_Code, Group_Name, Group_Class, Description) VALUES
    (5, 'دارایی‌های جاری', 1, NULL),
    (6, 'دارایی‌های غیرجاری', 2, NULL),
    (7, 'بدهی‌های جاری', 3, NULL),
    (8, 'بدهی‌های غیرجاری', 4, NULL),
    (9, 'حقوق صاحبان سرمایه', 5, NULL);
INSERT INTO DefJob_GeneralAccounts (Job_Code, Group_Code, General_Code, GenAcc_Name, Account_Type, Account_Nature, Description) VALUES
    (0, 1, 105, 'بهای تمام شده کالای فروش رفته', 'ساير', 'افزاينده', NULL),
    (0, 2, 205, 'فروش کالا', 'ساير', 'افزاينده', NULL),
    (0, 2, 206, 'برگشت از فروش کالا', 'ساير', 'کاهنده', NULL),
    (0, 5, 501, 'صندوق', NULL, 'افزاينده', NULL),
    (0, 5, 502, 'بانک', NULL, 'افزاينده', NULL),
    (0, 5, 503, 'حسابهای دریافتنی', NULL, 'افزاينده', NULL),
    (0, 5, 504, 'اسناد دریافتنی', NULL, 'افزاينده', NULL),
    (0, 5, 505, 'پیش‌پرداخت‌ها', NULL, 'افزاينده', NULL),
    (0, 6, 601, 'دارایی‌های ثابت مشهود', NULL, 'افزاينده', NULL),
    (0, 6, 602, 'استهلاک انباشته', NULL, 'کاهنده', NULL),
    (0, 7, 701, 'حسابهای پرداختنی', NULL, 'افزاينده', NULL),
    (0, 7, 702, 'اسناد پرداختنی', NULL, 'افزاينده', NULL),
    (0, 7, 703, 'مالیات و عوارض پرداختنی', NULL, 'افزاينده', NULL),
    (0, 7, 704, 'پیش‌دریافت‌ها', NULL, 'افزاينده', NULL),
    (0, 7, 705, 'تسهیلات مالی کوتاه‌مدت', NULL, 'افزاينده', NULL),
    (0, 8, 801, 'تسهیلات مالی بلندمدت', NULL, 'افزاينده', NULL),
    (0, 9, 901, 'سرمایه', NULL, 'افزاينده', NULL);
INSERT INTO DefJob_SubsidiaryAccounts (Job_Code, Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) VALUES
    (0, 1, 105, 1050001, 'بهای تمام شده کالای فروش رفته', NULL),
    (0, 2, 205, 2050001, 'فروش کالا', NULL),
    (0, 2, 206, 2060001, 'برگشت از فروش کالا', NULL),
    (0, 5, 501, 5010001, 'صندوق', NULL),
    (0, 5, 502, 5020001, 'حساب جاری بانک', NULL),
    (0, 5, 503, 5030001, 'بدهکاران تجاری', NULL),
    (0, 5, 504, 5040001, 'چکهای دریافتنی', NULL),
    (0, 5, 505, 5050001, 'پیش‌پرداخت هزینه‌ها', NULL),
    (0, 6, 601, 6010001, 'اثاثه و منصوبات', NULL),
    (0, 6, 601, 6010002, 'وسایل نقلیه', NULL),
    (0, 6, 601, 6010003, 'ماشین‌آلات و تجهیزات', NULL),
    (0, 6, 602, 6020001, 'استهلاک انباشته دارایی‌های ثابت', NULL),
    (0, 7, 701, 7010001, 'بستانکاران تجاری', NULL),
    (0, 7, 702, 7020001, 'چکهای پرداختنی', NULL),
    (0, 7, 703, 7030001, 'مالیات و عوارض ارزش افزوده', NULL),
    (0, 7, 704, 7040001, 'پیش‌دریافت فروش', NULL),
    (0, 7, 705, 7050001, 'وام کوتاه‌مدت', NULL),
    (0, 8, 801, 8010001, 'وام بلندمدت', NULL),
    (0, 9, 901, 9010001, 'سرمايه گذاري اوليه', NULL),
    (0, 9, 901, 9010002, 'سرمايه گذاري مجدد', NULL),
    (0, 9, 901, 9010003, 'برداشت', NULL);

-- @version 13

-- A server keeps the stock figures of the sale and purchase rows once per statement over the rows
-- it changed, not once per row: the program makes those rows' triggers anew with this section
-- (TemplateGoodsStock). SQLite, which has no statement triggers, keeps its own.

-- The tax books' monthly summary and value added tax sum the rows first, per period, account and
-- kind, and read each account's nature for those few sums after, not for every row.
DROP VIEW View_JobsExpenseIncome;
DROP VIEW View_ValueAddedTax;

-- Kind: 1 goods sold, 2 other income, 3 goods and raw materials bought, 4 services and consumables
-- bought, 5 expenses, 6 depreciation; Returned: a return of goods (kind tag 4), negative as a row
-- on a reducing account is.
CREATE VIEW View_JobsExpenseIncome AS
SELECT MonthNumber,
       CAST(SUM(CASE WHEN Kind = 1 THEN Amount ELSE 0 END) AS BIGINT) AS TotalSale2,
       CAST(SUM(CASE WHEN Kind = 2 THEN Amount ELSE 0 END) AS BIGINT) AS TotalSale1,
       CAST(SUM(CASE WHEN Kind = 3 THEN Amount ELSE 0 END) AS BIGINT) AS TotalPurchase2,
       CAST(SUM(CASE WHEN Kind = 4 THEN Amount ELSE 0 END) AS BIGINT) AS TotalPurchase1,
       CAST(SUM(CASE WHEN Kind = 5 THEN Amount ELSE 0 END) AS BIGINT) AS TotalExpense,
       CAST(SUM(CASE WHEN Kind = 6 THEN Amount ELSE 0 END) AS BIGINT) AS TotalDepreciation
FROM (
    SELECT T.MonthNumber, T.Kind,
           CASE WHEN T.Returned = 1 OR G.Account_Nature = 'کاهنده' THEN -T.Amount ELSE T.Amount END AS Amount
    FROM (
        SELECT CAST(SUBSTR(H.Sale_Date, 6, 2) AS INTEGER) AS MonthNumber, D.General_Code,
               CASE WHEN H.ExitType_Tag IN (3, 4) THEN 1 ELSE 2 END AS Kind,
               CASE WHEN H.ExitType_Tag = 4 THEN 1 ELSE 0 END AS Returned, SUM(D.NetAmount) AS Amount
        FROM Jobs_Sale H
        INNER JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code
        WHERE H.ExitType_Tag IN (1, 2, 3, 4, 8, 9)
        GROUP BY 1, 2, 3, 4
        UNION ALL
        SELECT CAST(SUBSTR(H.Purchase_Date, 6, 2) AS INTEGER), D.General_Code,
               CASE WHEN H.EntryType_Tag IN (3, 4) THEN 3 ELSE 4 END,
               CASE WHEN H.EntryType_Tag = 4 THEN 1 ELSE 0 END, SUM(D.TotalPrice)
        FROM Jobs_Purchase H
        INNER JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code
        WHERE H.EntryType_Tag IN (1, 3, 4, 7)
        GROUP BY 1, 2, 3, 4
        UNION ALL
        SELECT CAST(SUBSTR(H.Expense_Date, 6, 2) AS INTEGER), D.General_Code, 5, 0, SUM(D.Expense_Amount)
        FROM Jobs_Expense H
        INNER JOIN Jobs_Expense_Detail D ON D.Expense_Code = H.Expense_Code
        GROUP BY 1, 2
        UNION ALL
        SELECT CAST(SUBSTR(H.Depreciation_Date, 6, 2) AS INTEGER), H.General_Code, 6, 0, SUM(H.Depreciation_Amount)
        FROM Jobs_Depreciation_Expense H
        GROUP BY 1, 2
    ) T
    LEFT JOIN General_Accounts G ON G.General_Code = T.General_Code
) S
GROUP BY MonthNumber;

-- Side: 1 sales, 2 purchases, 3 purchases of assets (kind tags 2 and 8), 4 expenses.
CREATE VIEW View_ValueAddedTax AS
SELECT PeriodNumber,
       CAST(SUM(CASE WHEN Side = 1 THEN Sign * Tax ELSE 0 END) AS BIGINT) AS TotalSaleTax,
       CAST(SUM(CASE WHEN Side = 1 THEN Sign * Duty ELSE 0 END) AS BIGINT) AS TotalSaleDuty,
       CAST(SUM(CASE WHEN Side = 2 THEN Sign * Tax ELSE 0 END) AS BIGINT) AS TotalPurchaseTax,
       CAST(SUM(CASE WHEN Side = 4 THEN Sign * Tax ELSE 0 END) AS BIGINT) AS TotalExpenseTax,
       CAST(SUM(CASE WHEN Side = 3 THEN Sign * Tax ELSE 0 END) AS BIGINT) AS TotalAssetsPurchaseTax,
       CAST(SUM(CASE WHEN Side = 2 THEN Sign * Duty ELSE 0 END) AS BIGINT) AS TotalPurchaseDuty,
       CAST(SUM(CASE WHEN Side = 4 THEN Sign * Duty ELSE 0 END) AS BIGINT) AS TotalExpenseDuty,
       CAST(SUM(CASE WHEN Side = 3 THEN Sign * Duty ELSE 0 END) AS BIGINT) AS TotalAssetsPurchaseDuty
FROM (
    SELECT T.PeriodNumber, T.Side, T.Tax, T.Duty,
           CASE WHEN T.Returned = 1 OR G.Account_Nature = 'کاهنده' THEN -1 ELSE 1 END AS Sign
    FROM (
        SELECT (CAST(SUBSTR(H.Sale_Date, 6, 2) AS INTEGER) + 2) / 3 AS PeriodNumber, D.General_Code, 1 AS Side,
               CASE WHEN H.ExitType_Tag = 4 THEN 1 ELSE 0 END AS Returned, SUM(D.Tax) AS Tax, SUM(D.Duty) AS Duty
        FROM Jobs_Sale H
        INNER JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code
        WHERE H.ExitType_Tag IN (1, 2, 3, 4, 8, 9)
        GROUP BY 1, 2, 3, 4
        UNION ALL
        SELECT (CAST(SUBSTR(H.Purchase_Date, 6, 2) AS INTEGER) + 2) / 3, D.General_Code,
               CASE WHEN H.EntryType_Tag IN (2, 8) THEN 3 ELSE 2 END,
               CASE WHEN H.EntryType_Tag = 4 THEN 1 ELSE 0 END, SUM(D.Tax), SUM(D.Duty)
        FROM Jobs_Purchase H
        INNER JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code
        WHERE H.EntryType_Tag IN (1, 2, 3, 4, 7, 8)
        GROUP BY 1, 2, 3, 4
        UNION ALL
        SELECT (CAST(SUBSTR(H.Expense_Date, 6, 2) AS INTEGER) + 2) / 3, D.General_Code, 4, 0, SUM(D.Tax), SUM(D.Duty)
        FROM Jobs_Expense H
        INNER JOIN Jobs_Expense_Detail D ON D.Expense_Code = H.Expense_Code
        GROUP BY 1, 2
    ) T
    LEFT JOIN General_Accounts G ON G.General_Code = T.General_Code
) S
GROUP BY PeriodNumber;

-- @version 14

-- Each goods item's figures summed over the whole year, a row per item: both sides' quantities
-- (in ten-thousandths) and rows, and the latest day it has figures on (a day whose documents
-- were deleted again may stay: the day is never earlier than the item's latest figure). The
-- stock-shortage list at the program's start reads these rows in place of every figure of every
-- day. Kept by triggers on the figures; the program computes it again with them.
CREATE TABLE Jobs_GoodsCurrent (
    Sub_Code        BIGINT NOT NULL PRIMARY KEY,
    Entry_Quantity  BIGINT NOT NULL DEFAULT 0,
    Exit_Quantity   BIGINT NOT NULL DEFAULT 0,
    Entry_Rows      INTEGER NOT NULL DEFAULT 0,
    Exit_Rows       INTEGER NOT NULL DEFAULT 0,
    Last_Date       TEXT NOT NULL
);
INSERT INTO Jobs_GoodsCurrent (Sub_Code, Entry_Quantity, Exit_Quantity, Entry_Rows, Exit_Rows, Last_Date)
    SELECT Sub_Code, SUM(Entry_Quantity), SUM(Exit_Quantity), SUM(Entry_Rows), SUM(Exit_Rows), MAX(Stock_Date)
    FROM Jobs_GoodsStock GROUP BY Sub_Code;
-- Its triggers differ between the engines: the program adds them with this section (TemplateGoodsStock).
