#pragma once

// The names of the template's tables and columns, written once: one namespace per table holding
// its name (Table) and one constant per column, spelled exactly as the column. Code that names a
// table or a column in SQL text or in a dataset call uses these, and a test holds every one of
// them against the tables that the template creates on both engines, so a misspelt name fails a
// test instead of a customer's query. A table or column that a migration adds gets its constant
// here in the same change.

#include <QString>

namespace Db {

// ---- The main database ----

// Firms (job units); a firm's Latin name plus a fiscal year names its year database.
// (main database)
namespace Firm2 {
inline const QString Table = QStringLiteral("Firm2");
inline const QString Firm_Code = QStringLiteral("Firm_Code");
inline const QString Firm_Name = QStringLiteral("Firm_Name");
inline const QString Latin_Name = QStringLiteral("Latin_Name");
inline const QString RegistrationNumber = QStringLiteral("RegistrationNumber");
inline const QString RegistrationDate = QStringLiteral("RegistrationDate");
inline const QString Economic_Code = QStringLiteral("Economic_Code");
inline const QString National_Code = QStringLiteral("National_Code");
inline const QString Firm_Type = QStringLiteral("Firm_Type");
inline const QString Activity_Subject = QStringLiteral("Activity_Subject");
inline const QString Tel = QStringLiteral("Tel");
inline const QString Fax = QStringLiteral("Fax");
inline const QString Mobile = QStringLiteral("Mobile");
inline const QString Email = QStringLiteral("Email");
inline const QString Website = QStringLiteral("Website");
inline const QString Address = QStringLiteral("Address");
inline const QString Arm = QStringLiteral("Arm");
} // namespace Firm2

// Fiscal periods of a firm; each one has a year database of its own.
// (main database)
namespace Financial_Period2 {
inline const QString Table = QStringLiteral("Financial_Period2");
inline const QString Period_Code = QStringLiteral("Period_Code");
inline const QString Firm_Code = QStringLiteral("Firm_Code");
inline const QString Fiscal_Year = QStringLiteral("Fiscal_Year");
inline const QString Begin_Period = QStringLiteral("Begin_Period");
inline const QString End_Period = QStringLiteral("End_Period");
inline const QString Descriptions = QStringLiteral("Descriptions");
} // namespace Financial_Period2

// ---- Both databases ----

// The schema version of the database, one row per kind ("main" or "year").
// (main and year databases)
namespace SchemaInfo {
inline const QString Table = QStringLiteral("SchemaInfo");
inline const QString Kind = QStringLiteral("Kind");
inline const QString Version = QStringLiteral("Version");
} // namespace SchemaInfo

// Users with their 64-bit rights mask: the main database's own list, and each year's.
// (main and year databases)
namespace Users {
inline const QString Table = QStringLiteral("Users");
inline const QString User_Code = QStringLiteral("User_Code");
inline const QString Name_Family = QStringLiteral("Name_Family");
inline const QString User_Name = QStringLiteral("User_Name");
inline const QString PassWord = QStringLiteral("PassWord");
inline const QString UserControl = QStringLiteral("UserControl");
inline const QString UserState = QStringLiteral("UserState");
} // namespace Users

// ---- A fiscal-year database ----

// The single settings row: account code lengths, tax and duty, threshold, cheque fine rate.
// (year database)
namespace SystemSettings {
inline const QString Table = QStringLiteral("SystemSettings");
inline const QString Settings_Code = QStringLiteral("Settings_Code");
inline const QString Description = QStringLiteral("Description");
inline const QString ApplyDate = QStringLiteral("ApplyDate");
inline const QString GroupCodeLen = QStringLiteral("GroupCodeLen");
inline const QString GeneralCodeLen = QStringLiteral("GeneralCodeLen");
inline const QString SubsidiaryCodeLen = QStringLiteral("SubsidiaryCodeLen");
inline const QString DetailCodeLen = QStringLiteral("DetailCodeLen");
inline const QString TaxPercentValue = QStringLiteral("TaxPercentValue");
inline const QString DutyPercentValue = QStringLiteral("DutyPercentValue");
inline const QString ThresholdAmount = QStringLiteral("ThresholdAmount");
inline const QString FineDelayRate = QStringLiteral("FineDelayRate");
inline const QString DefaultCodingApplied = QStringLiteral("DefaultCodingApplied");
inline const QString DetailCodingSettings = QStringLiteral("DetailCodingSettings");
} // namespace SystemSettings

// The business itself as the tax office knows it (single row).
// (year database)
namespace Jobs {
inline const QString Table = QStringLiteral("Jobs");
inline const QString Job_Code = QStringLiteral("Job_Code");
inline const QString PersonType = QStringLiteral("PersonType");
inline const QString FirstName = QStringLiteral("FirstName");
inline const QString LastName = QStringLiteral("LastName");
inline const QString Gender = QStringLiteral("Gender");
inline const QString IDNumber = QStringLiteral("IDNumber");
inline const QString NationalIdentity = QStringLiteral("NationalIdentity");
inline const QString EconomicCode = QStringLiteral("EconomicCode");
inline const QString PostalCode = QStringLiteral("PostalCode");
inline const QString CaseNumber = QStringLiteral("CaseNumber");
inline const QString Telephone = QStringLiteral("Telephone");
inline const QString Mobile = QStringLiteral("Mobile");
inline const QString Fax = QStringLiteral("Fax");
inline const QString PropertyType = QStringLiteral("PropertyType");
inline const QString OstanCode = QStringLiteral("OstanCode");
inline const QString EdareKolCode = QStringLiteral("EdareKolCode");
inline const QString CityCode = QStringLiteral("CityCode");
inline const QString Address = QStringLiteral("Address");
inline const QString JobType = QStringLiteral("JobType");
inline const QString JobUnitName = QStringLiteral("JobUnitName");
inline const QString SyndicateName = QStringLiteral("SyndicateName");
inline const QString LicenseCode = QStringLiteral("LicenseCode");
inline const QString LicenseDate = QStringLiteral("LicenseDate");
inline const QString Band = QStringLiteral("Band");
inline const QString Nationality = QStringLiteral("Nationality");
inline const QString MoadyName = QStringLiteral("MoadyName");
} // namespace Jobs

// Provinces.
// (year database)
namespace Jobs_Ostan {
inline const QString Table = QStringLiteral("Jobs_Ostan");
inline const QString OstanCode = QStringLiteral("OstanCode");
inline const QString OstanName = QStringLiteral("OstanName");
} // namespace Jobs_Ostan

// Cities; a city's code is its province code * 100000 + a number.
// (year database)
namespace Jobs_City {
inline const QString Table = QStringLiteral("Jobs_City");
inline const QString CityCode = QStringLiteral("CityCode");
inline const QString CityName = QStringLiteral("CityName");
inline const QString OstanCode = QStringLiteral("OstanCode");
} // namespace Jobs_City

// Tax administration offices, each in a province.
// (year database)
namespace Jobs_EdareKol {
inline const QString Table = QStringLiteral("Jobs_EdareKol");
inline const QString EdareKolCode = QStringLiteral("EdareKolCode");
inline const QString EdareKolName = QStringLiteral("EdareKolName");
inline const QString OstanCode = QStringLiteral("OstanCode");
} // namespace Jobs_EdareKol

// Account groups (level 1); Group_Class 1..9 places a group in the financial statements.
// (year database)
namespace Group_Accounts {
inline const QString Table = QStringLiteral("Group_Accounts");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString Group_Name = QStringLiteral("Group_Name");
inline const QString Group_Class = QStringLiteral("Group_Class");
inline const QString Description = QStringLiteral("Description");
} // namespace Group_Accounts

// General accounts (level 2); a general code extends its group code.
// (year database)
namespace General_Accounts {
inline const QString Table = QStringLiteral("General_Accounts");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString Account_Type = QStringLiteral("Account_Type");
inline const QString Account_Nature = QStringLiteral("Account_Nature");
inline const QString Description = QStringLiteral("Description");
inline const QString Control_Kind = QStringLiteral("Control_Kind");
} // namespace General_Accounts

// Subsidiary accounts (level 3); goods are the subsidiary accounts of group 4.
// (year database)
namespace Subsidiary_Accounts {
inline const QString Table = QStringLiteral("Subsidiary_Accounts");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString Unit_Name = QStringLiteral("Unit_Name");
inline const QString ReorderLimit = QStringLiteral("ReorderLimit");
inline const QString PlaceHolder = QStringLiteral("PlaceHolder");
inline const QString Barcode = QStringLiteral("Barcode");
inline const QString PurchasePrice = QStringLiteral("PurchasePrice");
inline const QString SalePrice = QStringLiteral("SalePrice");
inline const QString Technical_Description = QStringLiteral("Technical_Description");
inline const QString Expire_Date = QStringLiteral("Expire_Date");
inline const QString Control_Kind = QStringLiteral("Control_Kind");
} // namespace Subsidiary_Accounts

// Detail accounts (level 4); a detail code is a number of its own attached to a subsidiary.
// (year database)
namespace Detail_Accounts {
inline const QString Table = QStringLiteral("Detail_Accounts");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString DetAcc_Name = QStringLiteral("DetAcc_Name");
} // namespace Detail_Accounts

// The suggested chart of accounts: its groups, and the general and subsidiary accounts
// of each trade (Job_Code as the business particulars give it; 0 for every trade).
// (year database)
namespace DefJob_GroupAccounts {
inline const QString Table = QStringLiteral("DefJob_GroupAccounts");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString Group_Name = QStringLiteral("Group_Name");
inline const QString Group_Class = QStringLiteral("Group_Class");
inline const QString Description = QStringLiteral("Description");
} // namespace DefJob_GroupAccounts

// (year database)
namespace DefJob_GeneralAccounts {
inline const QString Table = QStringLiteral("DefJob_GeneralAccounts");
inline const QString Job_Code = QStringLiteral("Job_Code");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString Account_Type = QStringLiteral("Account_Type");
inline const QString Account_Nature = QStringLiteral("Account_Nature");
inline const QString Description = QStringLiteral("Description");
} // namespace DefJob_GeneralAccounts

// (year database)
namespace DefJob_SubsidiaryAccounts {
inline const QString Table = QStringLiteral("DefJob_SubsidiaryAccounts");
inline const QString Job_Code = QStringLiteral("Job_Code");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString Unit_Name = QStringLiteral("Unit_Name");
} // namespace DefJob_SubsidiaryAccounts

// Accounting documents (vouchers): one header per document.
// (year database)
namespace GeneralAcc_Document {
inline const QString Table = QStringLiteral("GeneralAcc_Document");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Attachments = QStringLiteral("Attachments");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Description = QStringLiteral("Description");
inline const QString Total_Debit = QStringLiteral("Total_Debit");
inline const QString Total_Credit = QStringLiteral("Total_Credit");
inline const QString User_Code = QStringLiteral("User_Code");
inline const QString Method = QStringLiteral("Method");
} // namespace GeneralAcc_Document

// Lines of an accounting document; they follow their document's code.
// (year database)
namespace DetailAcc_Document {
inline const QString Table = QStringLiteral("DetailAcc_Document");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
inline const QString Event_Description = QStringLiteral("Event_Description");
} // namespace DetailAcc_Document

// People: customers, suppliers and other parties (columns in the order the windows show them).
// (year database)
namespace Jobs_People {
inline const QString Table = QStringLiteral("Jobs_People");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString FirstName = QStringLiteral("FirstName");
inline const QString LastName = QStringLiteral("LastName");
inline const QString PersonType = QStringLiteral("PersonType");
inline const QString NationalIdentity = QStringLiteral("NationalIdentity");
inline const QString EconomicCode = QStringLiteral("EconomicCode");
inline const QString PostalCode = QStringLiteral("PostalCode");
inline const QString RegNumber = QStringLiteral("RegNumber");
inline const QString Mobile = QStringLiteral("Mobile");
inline const QString TelCode = QStringLiteral("TelCode");
inline const QString Tel = QStringLiteral("Tel");
inline const QString Fax = QStringLiteral("Fax");
inline const QString Email = QStringLiteral("Email");
inline const QString WebSite = QStringLiteral("WebSite");
inline const QString OstanCode = QStringLiteral("OstanCode");
inline const QString CityCode = QStringLiteral("CityCode");
inline const QString Address = QStringLiteral("Address");
inline const QString Description = QStringLiteral("Description");
inline const QString FullName = QStringLiteral("FullName");
} // namespace Jobs_People

// Phone book (columns in the order the windows show them).
// (year database)
namespace Jobs_TelBook {
inline const QString Table = QStringLiteral("Jobs_TelBook");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString FirstName = QStringLiteral("FirstName");
inline const QString LastName = QStringLiteral("LastName");
inline const QString Mobile = QStringLiteral("Mobile");
inline const QString Tel = QStringLiteral("Tel");
inline const QString Fax = QStringLiteral("Fax");
inline const QString Email = QStringLiteral("Email");
inline const QString WebSite = QStringLiteral("WebSite");
inline const QString OstanCode = QStringLiteral("OstanCode");
inline const QString CityCode = QStringLiteral("CityCode");
inline const QString PostalCode = QStringLiteral("PostalCode");
inline const QString Address = QStringLiteral("Address");
inline const QString Description = QStringLiteral("Description");
inline const QString FullName = QStringLiteral("FullName");
} // namespace Jobs_TelBook

// Other individuals of the business.
// (year database)
namespace Individuals {
inline const QString Table = QStringLiteral("Individuals");
inline const QString Individual_Code = QStringLiteral("Individual_Code");
inline const QString Description = QStringLiteral("Description");
} // namespace Individuals

// Units of measure.
// (year database)
namespace Units {
inline const QString Table = QStringLiteral("Units");
inline const QString Unit_Code = QStringLiteral("Unit_Code");
inline const QString Unit_Name = QStringLiteral("Unit_Name");
inline const QString UnitLatin_Name = QStringLiteral("UnitLatin_Name");
inline const QString Description = QStringLiteral("Description");
} // namespace Units

// Conversions between two units.
// (year database)
namespace Units_Cast {
inline const QString Table = QStringLiteral("Units_Cast");
inline const QString UnitsCast_Code = QStringLiteral("UnitsCast_Code");
inline const QString Unit_Code1 = QStringLiteral("Unit_Code1");
inline const QString Unit_Code2 = QStringLiteral("Unit_Code2");
} // namespace Units_Cast

// Goods details with their major and minor units.
// (year database)
namespace DetailGoods {
inline const QString Table = QStringLiteral("DetailGoods");
inline const QString DetailGoods_Code = QStringLiteral("DetailGoods_Code");
inline const QString MajorUnit_Code = QStringLiteral("MajorUnit_Code");
inline const QString MinorUnit_Code = QStringLiteral("MinorUnit_Code");
} // namespace DetailGoods

// The default units that the units window copies into Units.
// (year database)
namespace DefJob_Units {
inline const QString Table = QStringLiteral("DefJob_Units");
inline const QString Unit_Code = QStringLiteral("Unit_Code");
inline const QString Unit_Name = QStringLiteral("Unit_Name");
} // namespace DefJob_Units

// Warehouses.
// (year database)
namespace Jobs_Warehouse {
inline const QString Table = QStringLiteral("Jobs_Warehouse");
inline const QString Warehouse_Code = QStringLiteral("Warehouse_Code");
inline const QString Warehouse_Name = QStringLiteral("Warehouse_Name");
inline const QString Warehouseman_Name = QStringLiteral("Warehouseman_Name");
inline const QString Location = QStringLiteral("Location");
inline const QString Description = QStringLiteral("Description");
} // namespace Jobs_Warehouse

// The business's bank accounts; BankInfo is the label other windows show for a bank.
// (year database)
namespace Jobs_Bank {
inline const QString Table = QStringLiteral("Jobs_Bank");
inline const QString Bank_Code = QStringLiteral("Bank_Code");
inline const QString Bank_Name = QStringLiteral("Bank_Name");
inline const QString Branch = QStringLiteral("Branch");
inline const QString AccountNumber = QStringLiteral("AccountNumber");
inline const QString AccountOwner = QStringLiteral("AccountOwner");
inline const QString Tel = QStringLiteral("Tel");
inline const QString Address = QStringLiteral("Address");
inline const QString BankInfo = QStringLiteral("BankInfo");
} // namespace Jobs_Bank

// The default banks that the banks window copies into Jobs_Bank.
// (year database)
namespace DefJob_Bank {
inline const QString Table = QStringLiteral("DefJob_Bank");
inline const QString Bank_Code = QStringLiteral("Bank_Code");
inline const QString Bank_Name = QStringLiteral("Bank_Name");
inline const QString Branch = QStringLiteral("Branch");
inline const QString AccountNumber = QStringLiteral("AccountNumber");
inline const QString AccountOwner = QStringLiteral("AccountOwner");
} // namespace DefJob_Bank

// The business's own cheque books, one per bank account and first leaf.
// (year database)
namespace Jobs_ChecksBook {
inline const QString Table = QStringLiteral("Jobs_ChecksBook");
inline const QString BookNo = QStringLiteral("BookNo");
inline const QString FirstSheetSerialNo = QStringLiteral("FirstSheetSerialNo");
inline const QString NumberOfSheets = QStringLiteral("NumberOfSheets");
inline const QString Issued_Date = QStringLiteral("Issued_Date");
inline const QString Description = QStringLiteral("Description");
inline const QString Bank_Code = QStringLiteral("Bank_Code");
} // namespace Jobs_ChecksBook

// Leaves of an own cheque book with their state; they go with their book.
// (year database)
namespace Jobs_DetailChecks {
inline const QString Table = QStringLiteral("Jobs_DetailChecks");
inline const QString BookNo = QStringLiteral("BookNo");
inline const QString RowNo = QStringLiteral("RowNo");
inline const QString Serial_No = QStringLiteral("Serial_No");
inline const QString Cheque_Status = QStringLiteral("Cheque_Status");
inline const QString Cheque_Amount = QStringLiteral("Cheque_Amount");
inline const QString Cheque_IssueDate = QStringLiteral("Cheque_IssueDate");
inline const QString Cheque_DueDate = QStringLiteral("Cheque_DueDate");
inline const QString Cheque_ReceiptDate = QStringLiteral("Cheque_ReceiptDate");
inline const QString Recipient = QStringLiteral("Recipient");
inline const QString Cheque_FineAmount = QStringLiteral("Cheque_FineAmount");
} // namespace Jobs_DetailChecks

// Cheques received from customers, identified by their serial.
// (year database)
namespace Jobs_ReceivedCheques {
inline const QString Table = QStringLiteral("Jobs_ReceivedCheques");
inline const QString Serial_No = QStringLiteral("Serial_No");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Cheque_Type = QStringLiteral("Cheque_Type");
inline const QString Cheque_Amount = QStringLiteral("Cheque_Amount");
inline const QString Due_Date = QStringLiteral("Due_Date");
inline const QString Receipt_Date = QStringLiteral("Receipt_Date");
inline const QString Cheque_Status = QStringLiteral("Cheque_Status");
inline const QString Account_Number = QStringLiteral("Account_Number");
inline const QString Account_Owner = QStringLiteral("Account_Owner");
inline const QString Bank_Name = QStringLiteral("Bank_Name");
inline const QString PayTo = QStringLiteral("PayTo");
inline const QString Cheque_FineAmount = QStringLiteral("Cheque_FineAmount");
inline const QString Description = QStringLiteral("Description");
} // namespace Jobs_ReceivedCheques

// Installment plans of credit sales.
// (year database)
namespace Jobs_InstallmentList {
inline const QString Table = QStringLiteral("Jobs_InstallmentList");
inline const QString InstallmentList_Code = QStringLiteral("InstallmentList_Code");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Installment_Date = QStringLiteral("Installment_Date");
inline const QString Total_Amount = QStringLiteral("Total_Amount");
inline const QString PrePaid_Amount = QStringLiteral("PrePaid_Amount");
inline const QString Total_Installment = QStringLiteral("Total_Installment");
inline const QString Interest_Rate = QStringLiteral("Interest_Rate");
inline const QString First_DueDate = QStringLiteral("First_DueDate");
inline const QString Total_Rate = QStringLiteral("Total_Rate");
inline const QString Total_NotPaid = QStringLiteral("Total_NotPaid");
inline const QString Installment_Amount = QStringLiteral("Installment_Amount");
inline const QString Installment_LastAmount = QStringLiteral("Installment_LastAmount");
inline const QString ApplyFineDelay = QStringLiteral("ApplyFineDelay");
inline const QString Description = QStringLiteral("Description");
} // namespace Jobs_InstallmentList

// Installments of a plan, numbered 1..n; they go with their plan.
// (year database)
namespace Jobs_Installment {
inline const QString Table = QStringLiteral("Jobs_Installment");
inline const QString InstallmentList_Code = QStringLiteral("InstallmentList_Code");
inline const QString Installment_Code = QStringLiteral("Installment_Code");
inline const QString Installment_Amount = QStringLiteral("Installment_Amount");
inline const QString Installment_DueDate = QStringLiteral("Installment_DueDate");
inline const QString Installment_Status = QStringLiteral("Installment_Status");
inline const QString Installment_ReceiptDate = QStringLiteral("Installment_ReceiptDate");
inline const QString Installment_FineAmount = QStringLiteral("Installment_FineAmount");
} // namespace Jobs_Installment

// Document codes below are INT, not INTEGER, so SQLite keeps them apart from the rowid: renumbering
// then rewrites the key's index rather than every row and index. Rows, receipts and payments point
// at their document with keys that the renumbering procedures move themselves (no cascade on update)
// and check once per move (deferrable); deleting a document still takes them with it.
// Sale documents (invoices); codes run 1..n without gaps in date order.
// (year database)
namespace Jobs_Sale {
inline const QString Table = QStringLiteral("Jobs_Sale");
inline const QString Sale_Code = QStringLiteral("Sale_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Sale_Date = QStringLiteral("Sale_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Exit_Type = QStringLiteral("Exit_Type");
inline const QString ExitType_Tag = QStringLiteral("ExitType_Tag");
inline const QString Warehouse_Code = QStringLiteral("Warehouse_Code");
inline const QString BuyerType = QStringLiteral("BuyerType");
inline const QString IsSumOver = QStringLiteral("IsSumOver");
inline const QString IsRefusal = QStringLiteral("IsRefusal");
inline const QString SaleDocuments = QStringLiteral("SaleDocuments");
inline const QString TotalAmount = QStringLiteral("TotalAmount");
inline const QString SumTotalTaxDuty = QStringLiteral("SumTotalTaxDuty");
inline const QString SumDiscount = QStringLiteral("SumDiscount");
inline const QString NetTotalAmount = QStringLiteral("NetTotalAmount");
inline const QString PayableAmount = QStringLiteral("PayableAmount");
} // namespace Jobs_Sale

// Rows of a sale; the amounts after Barcode are derived here, never written.
// (year database)
namespace Jobs_Sale_Detail {
inline const QString Table = QStringLiteral("Jobs_Sale_Detail");
inline const QString Sale_Code = QStringLiteral("Sale_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString UnitName = QStringLiteral("UnitName");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
inline const QString DiscountAmount = QStringLiteral("DiscountAmount");
inline const QString TaxValueApplied = QStringLiteral("TaxValueApplied");
inline const QString Tax = QStringLiteral("Tax");
inline const QString Duty = QStringLiteral("Duty");
inline const QString Barcode = QStringLiteral("Barcode");
inline const QString TotalPrice = QStringLiteral("TotalPrice");
inline const QString NetAmount = QStringLiteral("NetAmount");
inline const QString SumTaxDuty = QStringLiteral("SumTaxDuty");
inline const QString SumAmount = QStringLiteral("SumAmount");
} // namespace Jobs_Sale_Detail

// Purchase documents; codes run 1..n without gaps in date order.
// (year database)
namespace Jobs_Purchase {
inline const QString Table = QStringLiteral("Jobs_Purchase");
inline const QString Purchase_Code = QStringLiteral("Purchase_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Purchase_Date = QStringLiteral("Purchase_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Entry_Type = QStringLiteral("Entry_Type");
inline const QString EntryType_Tag = QStringLiteral("EntryType_Tag");
inline const QString Warehouse_Code = QStringLiteral("Warehouse_Code");
inline const QString SellerType = QStringLiteral("SellerType");
inline const QString IsSumOver = QStringLiteral("IsSumOver");
inline const QString PurchaseDocuments = QStringLiteral("PurchaseDocuments");
inline const QString TotalAmount = QStringLiteral("TotalAmount");
inline const QString SumTotalTaxDuty = QStringLiteral("SumTotalTaxDuty");
inline const QString PayableAmount = QStringLiteral("PayableAmount");
} // namespace Jobs_Purchase

// Rows of a purchase; the amounts after Barcode are derived here, never written.
// (year database)
namespace Jobs_Purchase_Detail {
inline const QString Table = QStringLiteral("Jobs_Purchase_Detail");
inline const QString Purchase_Code = QStringLiteral("Purchase_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString UnitName = QStringLiteral("UnitName");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
inline const QString TaxValueApplied = QStringLiteral("TaxValueApplied");
inline const QString Tax = QStringLiteral("Tax");
inline const QString Duty = QStringLiteral("Duty");
inline const QString Barcode = QStringLiteral("Barcode");
inline const QString TotalPrice = QStringLiteral("TotalPrice");
inline const QString SumTaxDuty = QStringLiteral("SumTaxDuty");
inline const QString SumAmount = QStringLiteral("SumAmount");
} // namespace Jobs_Purchase_Detail

// Current-expense documents; codes run 1..n without gaps in date order.
// (year database)
namespace Jobs_Expense {
inline const QString Table = QStringLiteral("Jobs_Expense");
inline const QString Expense_Code = QStringLiteral("Expense_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Expense_Date = QStringLiteral("Expense_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString ExpenseDocuments = QStringLiteral("ExpenseDocuments");
inline const QString TotalExpenseAmount = QStringLiteral("TotalExpenseAmount");
inline const QString SumTotalTaxDuty = QStringLiteral("SumTotalTaxDuty");
inline const QString PayableAmount = QStringLiteral("PayableAmount");
} // namespace Jobs_Expense

// Rows of an expense: amounts on expense accounts; SumTaxDuty and SumAmount are derived here.
// (year database)
namespace Jobs_Expense_Detail {
inline const QString Table = QStringLiteral("Jobs_Expense_Detail");
inline const QString Expense_Code = QStringLiteral("Expense_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString Expense_Amount = QStringLiteral("Expense_Amount");
inline const QString TaxValueApplied = QStringLiteral("TaxValueApplied");
inline const QString Tax = QStringLiteral("Tax");
inline const QString Duty = QStringLiteral("Duty");
inline const QString SumTaxDuty = QStringLiteral("SumTaxDuty");
inline const QString SumAmount = QStringLiteral("SumAmount");
} // namespace Jobs_Expense_Detail

// Depreciation-expense documents, one row each; codes run 1..n without gaps in date order.
// (year database)
namespace Jobs_Depreciation_Expense {
inline const QString Table = QStringLiteral("Jobs_Depreciation_Expense");
inline const QString Depreciation_Code = QStringLiteral("Depreciation_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Depreciation_Date = QStringLiteral("Depreciation_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString Depreciation_Amount = QStringLiteral("Depreciation_Amount");
inline const QString DepreciationDocuments = QStringLiteral("DepreciationDocuments");
} // namespace Jobs_Depreciation_Expense

// Receipts (money in), opening balances included; a sale's settlement row follows its sale.
// Column order is the order the receipt window shows them.
// (year database)
namespace Jobs_SaleCheckout {
inline const QString Table = QStringLiteral("Jobs_SaleCheckout");
inline const QString Row_No = QStringLiteral("Row_No");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Amount_Type = QStringLiteral("Amount_Type");
inline const QString Amount = QStringLiteral("Amount");
inline const QString PayOff_Date = QStringLiteral("PayOff_Date");
inline const QString Serial_No = QStringLiteral("Serial_No");
inline const QString InstallmentList_Code = QStringLiteral("InstallmentList_Code");
inline const QString Installment_Code = QStringLiteral("Installment_Code");
inline const QString Card_Number = QStringLiteral("Card_Number");
inline const QString CardPursueNumber = QStringLiteral("CardPursueNumber");
inline const QString CardTerminal = QStringLiteral("CardTerminal");
inline const QString Description = QStringLiteral("Description");
inline const QString Sale_Code = QStringLiteral("Sale_Code");
inline const QString PaymentType = QStringLiteral("PaymentType");
inline const QString Bank_Code = QStringLiteral("Bank_Code");
} // namespace Jobs_SaleCheckout

// Payments (money out); a purchase's or an expense's settlement row follows its document.
// Column order is the order the payment window shows them.
// (year database)
namespace Jobs_PurchaseCheckout {
inline const QString Table = QStringLiteral("Jobs_PurchaseCheckout");
inline const QString Row_No = QStringLiteral("Row_No");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Amount_Type = QStringLiteral("Amount_Type");
inline const QString Amount = QStringLiteral("Amount");
inline const QString PayOff_Date = QStringLiteral("PayOff_Date");
inline const QString BookNo = QStringLiteral("BookNo");
inline const QString Serial_No = QStringLiteral("Serial_No");
inline const QString Due_Date = QStringLiteral("Due_Date");
inline const QString Card_Number = QStringLiteral("Card_Number");
inline const QString CardPursueNumber = QStringLiteral("CardPursueNumber");
inline const QString CardTerminal = QStringLiteral("CardTerminal");
inline const QString Description = QStringLiteral("Description");
inline const QString Purchase_Code = QStringLiteral("Purchase_Code");
inline const QString Expense_Code = QStringLiteral("Expense_Code");
inline const QString PaymentType = QStringLiteral("PaymentType");
inline const QString Bank_Code = QStringLiteral("Bank_Code");
} // namespace Jobs_PurchaseCheckout

// Checkpoints of the stock costing: a goods item's stock at the end of a month, per method.
// (year database)
namespace Jobs_CostCheckpoint {
inline const QString Table = QStringLiteral("Jobs_CostCheckpoint");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Cost_Method = QStringLiteral("Cost_Method");
inline const QString Checkpoint_Month = QStringLiteral("Checkpoint_Month");
inline const QString Cost_State = QStringLiteral("Cost_State");
} // namespace Jobs_CostCheckpoint

// Each goods item's stock figures summed over the year, with the latest day it has figures on.
// (year database)
namespace Jobs_GoodsCurrent {
inline const QString Table = QStringLiteral("Jobs_GoodsCurrent");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Entry_Quantity = QStringLiteral("Entry_Quantity");
inline const QString Exit_Quantity = QStringLiteral("Exit_Quantity");
inline const QString Entry_Rows = QStringLiteral("Entry_Rows");
inline const QString Exit_Rows = QStringLiteral("Exit_Rows");
inline const QString Last_Date = QStringLiteral("Last_Date");
} // namespace Jobs_GoodsCurrent

// The count of the changes that removed costing checkpoints (one row).
// (year database)
namespace Jobs_CostCheckpointStamp {
inline const QString Table = QStringLiteral("Jobs_CostCheckpointStamp");
inline const QString Stamp = QStringLiteral("Stamp");
inline const QString Stamp_Tx = QStringLiteral("Stamp_Tx");
} // namespace Jobs_CostCheckpointStamp

// The openings of the year from the previous year's data, by the first day of the period opened.
// (year database)
namespace Jobs_YearOpening {
inline const QString Table = QStringLiteral("Jobs_YearOpening");
inline const QString Period_Start = QStringLiteral("Period_Start");
inline const QString From_Date = QStringLiteral("From_Date");
inline const QString To_Date = QStringLiteral("To_Date");
} // namespace Jobs_YearOpening

// Which firm's which fiscal year the database holds, written at each backup (single row).
// (year database)
namespace YearIdentity {
inline const QString Table = QStringLiteral("YearIdentity");
inline const QString Identity_Code = QStringLiteral("Identity_Code");
inline const QString Firm_Code = QStringLiteral("Firm_Code");
inline const QString Firm_Name = QStringLiteral("Firm_Name");
inline const QString Latin_Name = QStringLiteral("Latin_Name");
inline const QString Fiscal_Year = QStringLiteral("Fiscal_Year");
inline const QString Begin_Period = QStringLiteral("Begin_Period");
inline const QString End_Period = QStringLiteral("End_Period");
} // namespace YearIdentity

// To-do notes with their date, time and status.
// (year database)
namespace ToDoJobs {
inline const QString Table = QStringLiteral("ToDoJobs");
inline const QString ToDo_Code = QStringLiteral("ToDo_Code");
inline const QString ToDoDescription = QStringLiteral("ToDoDescription");
inline const QString ToDoPlace = QStringLiteral("ToDoPlace");
inline const QString ToDoDate = QStringLiteral("ToDoDate");
inline const QString ToDoTime = QStringLiteral("ToDoTime");
inline const QString ToDoStatus = QStringLiteral("ToDoStatus");
} // namespace ToDoJobs

// ---- Views of the year database (the reports read them) ----

// Printed sale invoices: a row per invoice row with its invoice's columns and the names of its
// accounts and person.
// (year database, view)
namespace View_DisplaySaleFactor {
inline const QString Table = QStringLiteral("View_DisplaySaleFactor");
inline const QString Sale_Code = QStringLiteral("Sale_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Sale_Date = QStringLiteral("Sale_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Exit_Type = QStringLiteral("Exit_Type");
inline const QString ExitType_Tag = QStringLiteral("ExitType_Tag");
inline const QString Warehouse_Code = QStringLiteral("Warehouse_Code");
inline const QString BuyerType = QStringLiteral("BuyerType");
inline const QString IsSumOver = QStringLiteral("IsSumOver");
inline const QString IsRefusal = QStringLiteral("IsRefusal");
inline const QString SaleDocuments = QStringLiteral("SaleDocuments");
inline const QString TotalAmount = QStringLiteral("TotalAmount");
inline const QString SumTotalTaxDuty = QStringLiteral("SumTotalTaxDuty");
inline const QString SumDiscount = QStringLiteral("SumDiscount");
inline const QString NetTotalAmount = QStringLiteral("NetTotalAmount");
inline const QString PayableAmount = QStringLiteral("PayableAmount");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString UnitName = QStringLiteral("UnitName");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
inline const QString DiscountAmount = QStringLiteral("DiscountAmount");
inline const QString TaxValueApplied = QStringLiteral("TaxValueApplied");
inline const QString Tax = QStringLiteral("Tax");
inline const QString Duty = QStringLiteral("Duty");
inline const QString Barcode = QStringLiteral("Barcode");
inline const QString TotalPrice = QStringLiteral("TotalPrice");
inline const QString NetAmount = QStringLiteral("NetAmount");
inline const QString SumTaxDuty = QStringLiteral("SumTaxDuty");
inline const QString SumAmount = QStringLiteral("SumAmount");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString FullName = QStringLiteral("FullName");
} // namespace View_DisplaySaleFactor

// Printed purchase invoices, as the sale invoices.
// (year database, view)
namespace View_DisplayPurchaseFactor {
inline const QString Table = QStringLiteral("View_DisplayPurchaseFactor");
inline const QString Purchase_Code = QStringLiteral("Purchase_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Purchase_Date = QStringLiteral("Purchase_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Entry_Type = QStringLiteral("Entry_Type");
inline const QString EntryType_Tag = QStringLiteral("EntryType_Tag");
inline const QString Warehouse_Code = QStringLiteral("Warehouse_Code");
inline const QString SellerType = QStringLiteral("SellerType");
inline const QString IsSumOver = QStringLiteral("IsSumOver");
inline const QString PurchaseDocuments = QStringLiteral("PurchaseDocuments");
inline const QString TotalAmount = QStringLiteral("TotalAmount");
inline const QString SumTotalTaxDuty = QStringLiteral("SumTotalTaxDuty");
inline const QString PayableAmount = QStringLiteral("PayableAmount");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString UnitName = QStringLiteral("UnitName");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
inline const QString TaxValueApplied = QStringLiteral("TaxValueApplied");
inline const QString Tax = QStringLiteral("Tax");
inline const QString Duty = QStringLiteral("Duty");
inline const QString Barcode = QStringLiteral("Barcode");
inline const QString TotalPrice = QStringLiteral("TotalPrice");
inline const QString SumTaxDuty = QStringLiteral("SumTaxDuty");
inline const QString SumAmount = QStringLiteral("SumAmount");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString FullName = QStringLiteral("FullName");
} // namespace View_DisplayPurchaseFactor

// Printed expense invoices, as the sale invoices.
// (year database, view)
namespace View_DisplayExpenseFactor {
inline const QString Table = QStringLiteral("View_DisplayExpenseFactor");
inline const QString Expense_Code = QStringLiteral("Expense_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Expense_Date = QStringLiteral("Expense_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString ExpenseDocuments = QStringLiteral("ExpenseDocuments");
inline const QString TotalExpenseAmount = QStringLiteral("TotalExpenseAmount");
inline const QString SumTotalTaxDuty = QStringLiteral("SumTotalTaxDuty");
inline const QString PayableAmount = QStringLiteral("PayableAmount");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString Expense_Amount = QStringLiteral("Expense_Amount");
inline const QString TaxValueApplied = QStringLiteral("TaxValueApplied");
inline const QString Tax = QStringLiteral("Tax");
inline const QString Duty = QStringLiteral("Duty");
inline const QString SumTaxDuty = QStringLiteral("SumTaxDuty");
inline const QString SumAmount = QStringLiteral("SumAmount");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString FullName = QStringLiteral("FullName");
} // namespace View_DisplayExpenseFactor

// ---- Views of the year database ----

// The journal: every accounting document row with its document and account names.
// (year database)
namespace JournalView {
inline const QString Table = QStringLiteral("JournalView");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Attachments = QStringLiteral("Attachments");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Method = QStringLiteral("Method");
inline const QString Description = QStringLiteral("Description");
inline const QString User_Code = QStringLiteral("User_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
inline const QString Event_Description = QStringLiteral("Event_Description");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString DetAcc_Name = QStringLiteral("DetAcc_Name");
} // namespace JournalView

// The group ledger: the journal with the group's name.
// (year database)
namespace GroupLedgerView {
inline const QString Table = QStringLiteral("GroupLedgerView");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString Group_Name = QStringLiteral("Group_Name");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
} // namespace GroupLedgerView

// The general ledger: the journal rows on a general account.
// (year database)
namespace GenLedgerView {
inline const QString Table = QStringLiteral("GenLedgerView");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
} // namespace GenLedgerView

// The subsidiary ledger: the journal rows on a subsidiary account.
// (year database)
namespace SubLedgerView {
inline const QString Table = QStringLiteral("SubLedgerView");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
} // namespace SubLedgerView

// The detail ledger: the journal rows on a detail account.
// (year database)
namespace DetailLedgerView {
inline const QString Table = QStringLiteral("DetailLedgerView");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString DetAcc_Name = QStringLiteral("DetAcc_Name");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
} // namespace DetailLedgerView

// Balance rows of the groups.
// (year database)
namespace GroupBalanceView {
inline const QString Table = QStringLiteral("GroupBalanceView");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString Group_Name = QStringLiteral("Group_Name");
inline const QString Group_Class = QStringLiteral("Group_Class");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
} // namespace GroupBalanceView

// Balance rows of the general accounts.
// (year database)
namespace GeneralBalanceView {
inline const QString Table = QStringLiteral("GeneralBalanceView");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
} // namespace GeneralBalanceView

// Balance rows of the subsidiary accounts.
// (year database)
namespace SubsidiaryBalanceView {
inline const QString Table = QStringLiteral("SubsidiaryBalanceView");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
} // namespace SubsidiaryBalanceView

// Balance rows of the detail accounts.
// (year database)
namespace DetailBalanceView {
inline const QString Table = QStringLiteral("DetailBalanceView");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString DetAcc_Name = QStringLiteral("DetAcc_Name");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
} // namespace DetailBalanceView

// The general balance rows with their group's class, for the statements.
// (year database)
namespace GeneralBalanceSheetView {
inline const QString Table = QStringLiteral("GeneralBalanceSheetView");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString Group_Name = QStringLiteral("Group_Name");
inline const QString Group_Class = QStringLiteral("Group_Class");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
} // namespace GeneralBalanceSheetView

// A printed accounting document: one row per document row.
// (year database)
namespace View_DisplayDocument {
inline const QString Table = QStringLiteral("View_DisplayDocument");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Attachments = QStringLiteral("Attachments");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Method = QStringLiteral("Method");
inline const QString Description = QStringLiteral("Description");
inline const QString Total_Debit = QStringLiteral("Total_Debit");
inline const QString Total_Credit = QStringLiteral("Total_Credit");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
inline const QString Event_Description = QStringLiteral("Event_Description");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString DetAcc_Name = QStringLiteral("DetAcc_Name");
} // namespace View_DisplayDocument

// An accounting document classified by general, subsidiary and row.
// (year database)
namespace View_ClassifiedAccDocument {
inline const QString Table = QStringLiteral("View_ClassifiedAccDocument");
inline const QString GenDoc_Code = QStringLiteral("GenDoc_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Event_Date = QStringLiteral("Event_Date");
inline const QString Attachments = QStringLiteral("Attachments");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Method = QStringLiteral("Method");
inline const QString Description = QStringLiteral("Description");
inline const QString AccLevel = QStringLiteral("AccLevel");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString AccCode = QStringLiteral("AccCode");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString AccName = QStringLiteral("AccName");
inline const QString Debit = QStringLiteral("Debit");
inline const QString Credit = QStringLiteral("Credit");
inline const QString Event_Description = QStringLiteral("Event_Description");
} // namespace View_ClassifiedAccDocument

// Ledger documents: the journal summed per general account and month.
// (year database)
namespace LedgerDocs {
inline const QString Table = QStringLiteral("LedgerDocs");
inline const QString LedgerDoc_Code = QStringLiteral("LedgerDoc_Code");
inline const QString LedgerDoc_Date = QStringLiteral("LedgerDoc_Date");
inline const QString FromGenDocCode = QStringLiteral("FromGenDocCode");
inline const QString ToGenDocCode = QStringLiteral("ToGenDocCode");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString SumDebit = QStringLiteral("SumDebit");
inline const QString SumCredit = QStringLiteral("SumCredit");
inline const QString Balance = QStringLiteral("Balance");
} // namespace LedgerDocs

// Trade ledger of entries: a row per purchase (or other entry) row with its document's columns
// and its accounts' group, general name, type and nature.
// (year database, view)
namespace View_JobPurchaseGeneralLedger {
inline const QString Table = QStringLiteral("View_JobPurchaseGeneralLedger");
inline const QString Purchase_Code = QStringLiteral("Purchase_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Purchase_Date = QStringLiteral("Purchase_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Entry_Type = QStringLiteral("Entry_Type");
inline const QString EntryType_Tag = QStringLiteral("EntryType_Tag");
inline const QString Warehouse_Code = QStringLiteral("Warehouse_Code");
inline const QString SellerType = QStringLiteral("SellerType");
inline const QString IsSumOver = QStringLiteral("IsSumOver");
inline const QString PurchaseDocuments = QStringLiteral("PurchaseDocuments");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString Account_Type = QStringLiteral("Account_Type");
inline const QString Account_Nature = QStringLiteral("Account_Nature");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString UnitName = QStringLiteral("UnitName");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
inline const QString TaxValueApplied = QStringLiteral("TaxValueApplied");
inline const QString Tax = QStringLiteral("Tax");
inline const QString Duty = QStringLiteral("Duty");
inline const QString Barcode = QStringLiteral("Barcode");
inline const QString TotalPrice = QStringLiteral("TotalPrice");
inline const QString SumTaxDuty = QStringLiteral("SumTaxDuty");
inline const QString SumAmount = QStringLiteral("SumAmount");
} // namespace View_JobPurchaseGeneralLedger

// Trade ledger of exits: a row per sale (or other exit) row, as the entries.
// (year database, view)
namespace View_JobSaleGeneralLedger {
inline const QString Table = QStringLiteral("View_JobSaleGeneralLedger");
inline const QString Sale_Code = QStringLiteral("Sale_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Sale_Date = QStringLiteral("Sale_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Exit_Type = QStringLiteral("Exit_Type");
inline const QString ExitType_Tag = QStringLiteral("ExitType_Tag");
inline const QString Warehouse_Code = QStringLiteral("Warehouse_Code");
inline const QString BuyerType = QStringLiteral("BuyerType");
inline const QString IsSumOver = QStringLiteral("IsSumOver");
inline const QString IsRefusal = QStringLiteral("IsRefusal");
inline const QString SaleDocuments = QStringLiteral("SaleDocuments");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString Account_Type = QStringLiteral("Account_Type");
inline const QString Account_Nature = QStringLiteral("Account_Nature");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString UnitName = QStringLiteral("UnitName");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
inline const QString DiscountAmount = QStringLiteral("DiscountAmount");
inline const QString TaxValueApplied = QStringLiteral("TaxValueApplied");
inline const QString Tax = QStringLiteral("Tax");
inline const QString Duty = QStringLiteral("Duty");
inline const QString Barcode = QStringLiteral("Barcode");
inline const QString TotalPrice = QStringLiteral("TotalPrice");
inline const QString NetAmount = QStringLiteral("NetAmount");
inline const QString SumTaxDuty = QStringLiteral("SumTaxDuty");
inline const QString SumAmount = QStringLiteral("SumAmount");
} // namespace View_JobSaleGeneralLedger

// Trade ledger of current expenses: a row per expense row, as the entries.
// (year database, view)
namespace View_JobExpenseGeneralLedger {
inline const QString Table = QStringLiteral("View_JobExpenseGeneralLedger");
inline const QString Expense_Code = QStringLiteral("Expense_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Expense_Date = QStringLiteral("Expense_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString ExpenseDocuments = QStringLiteral("ExpenseDocuments");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString Account_Type = QStringLiteral("Account_Type");
inline const QString Account_Nature = QStringLiteral("Account_Nature");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString Expense_Amount = QStringLiteral("Expense_Amount");
inline const QString TaxValueApplied = QStringLiteral("TaxValueApplied");
inline const QString Tax = QStringLiteral("Tax");
inline const QString Duty = QStringLiteral("Duty");
inline const QString SumTaxDuty = QStringLiteral("SumTaxDuty");
inline const QString SumAmount = QStringLiteral("SumAmount");
} // namespace View_JobExpenseGeneralLedger

// Trade ledger of depreciation: a row per depreciation document (no person, row 1).
// (year database, view)
namespace View_JobDepreciationGeneralLedger {
inline const QString Table = QStringLiteral("View_JobDepreciationGeneralLedger");
inline const QString Depreciation_Code = QStringLiteral("Depreciation_Code");
inline const QString Conjunction_No = QStringLiteral("Conjunction_No");
inline const QString Depreciation_Date = QStringLiteral("Depreciation_Date");
inline const QString Doc_Type = QStringLiteral("Doc_Type");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString DepreciationDocuments = QStringLiteral("DepreciationDocuments");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString Group_Code = QStringLiteral("Group_Code");
inline const QString General_Code = QStringLiteral("General_Code");
inline const QString GenAcc_Name = QStringLiteral("GenAcc_Name");
inline const QString Account_Type = QStringLiteral("Account_Type");
inline const QString Account_Nature = QStringLiteral("Account_Nature");
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString Detail_Code = QStringLiteral("Detail_Code");
inline const QString Depreciation_Amount = QStringLiteral("Depreciation_Amount");
} // namespace View_JobDepreciationGeneralLedger

// Receipts with the state, dates and payee of their cheque or installment (PayOff_Status empty
// for money without one) and the bank the money went into.
// (year database, view)
namespace View_JobsSaleCheckout {
inline const QString Table = QStringLiteral("View_JobsSaleCheckout");
inline const QString Row_No = QStringLiteral("Row_No");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Amount_Type = QStringLiteral("Amount_Type");
inline const QString Amount = QStringLiteral("Amount");
inline const QString PayOff_Date = QStringLiteral("PayOff_Date");
inline const QString Serial_No = QStringLiteral("Serial_No");
inline const QString InstallmentList_Code = QStringLiteral("InstallmentList_Code");
inline const QString Installment_Code = QStringLiteral("Installment_Code");
inline const QString Card_Number = QStringLiteral("Card_Number");
inline const QString CardPursueNumber = QStringLiteral("CardPursueNumber");
inline const QString CardTerminal = QStringLiteral("CardTerminal");
inline const QString Description = QStringLiteral("Description");
inline const QString Sale_Code = QStringLiteral("Sale_Code");
inline const QString PaymentType = QStringLiteral("PaymentType");
inline const QString Bank_Code = QStringLiteral("Bank_Code");
inline const QString Bank_Name = QStringLiteral("Bank_Name");
inline const QString AccountNumber = QStringLiteral("AccountNumber");
inline const QString AccountOwner = QStringLiteral("AccountOwner");
inline const QString DueDate = QStringLiteral("DueDate");
inline const QString ReceiptDate = QStringLiteral("ReceiptDate");
inline const QString PayOff_Status = QStringLiteral("PayOff_Status");
inline const QString PayTo = QStringLiteral("PayTo");
} // namespace View_JobsSaleCheckout

// Receipts as View_JobsSaleCheckout, with the bank of the received cheque.
// (year database, view)
namespace View_JobsSaleCheckout2 {
inline const QString Table = QStringLiteral("View_JobsSaleCheckout2");
inline const QString Row_No = QStringLiteral("Row_No");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Amount_Type = QStringLiteral("Amount_Type");
inline const QString Amount = QStringLiteral("Amount");
inline const QString PayOff_Date = QStringLiteral("PayOff_Date");
inline const QString Serial_No = QStringLiteral("Serial_No");
inline const QString InstallmentList_Code = QStringLiteral("InstallmentList_Code");
inline const QString Installment_Code = QStringLiteral("Installment_Code");
inline const QString Card_Number = QStringLiteral("Card_Number");
inline const QString CardPursueNumber = QStringLiteral("CardPursueNumber");
inline const QString CardTerminal = QStringLiteral("CardTerminal");
inline const QString Description = QStringLiteral("Description");
inline const QString Sale_Code = QStringLiteral("Sale_Code");
inline const QString PaymentType = QStringLiteral("PaymentType");
inline const QString Bank_Code = QStringLiteral("Bank_Code");
inline const QString Bank_Name = QStringLiteral("Bank_Name");
inline const QString AccountNumber = QStringLiteral("AccountNumber");
inline const QString AccountOwner = QStringLiteral("AccountOwner");
inline const QString DueDate = QStringLiteral("DueDate");
inline const QString ReceiptDate = QStringLiteral("ReceiptDate");
inline const QString PayOff_Status = QStringLiteral("PayOff_Status");
inline const QString PayTo = QStringLiteral("PayTo");
} // namespace View_JobsSaleCheckout2

// Payments with the state, dates and recipient of their cheque (PayOff_Status empty for money
// without one) and the bank the money left.
// (year database, view)
namespace View_JobsPurchaseCheckout {
inline const QString Table = QStringLiteral("View_JobsPurchaseCheckout");
inline const QString Row_No = QStringLiteral("Row_No");
inline const QString Person_Code = QStringLiteral("Person_Code");
inline const QString Amount_Type = QStringLiteral("Amount_Type");
inline const QString Amount = QStringLiteral("Amount");
inline const QString PayOff_Date = QStringLiteral("PayOff_Date");
inline const QString BookNo = QStringLiteral("BookNo");
inline const QString Serial_No = QStringLiteral("Serial_No");
inline const QString Card_Number = QStringLiteral("Card_Number");
inline const QString CardPursueNumber = QStringLiteral("CardPursueNumber");
inline const QString CardTerminal = QStringLiteral("CardTerminal");
inline const QString Description = QStringLiteral("Description");
inline const QString Purchase_Code = QStringLiteral("Purchase_Code");
inline const QString Expense_Code = QStringLiteral("Expense_Code");
inline const QString PaymentType = QStringLiteral("PaymentType");
inline const QString Bank_Code = QStringLiteral("Bank_Code");
inline const QString Bank_Name = QStringLiteral("Bank_Name");
inline const QString AccountNumber = QStringLiteral("AccountNumber");
inline const QString AccountOwner = QStringLiteral("AccountOwner");
inline const QString DueDate = QStringLiteral("DueDate");
inline const QString ReceiptDate = QStringLiteral("ReceiptDate");
inline const QString PayOff_Status = QStringLiteral("PayOff_Status");
inline const QString PayTo = QStringLiteral("PayTo");
} // namespace View_JobsPurchaseCheckout

// The year's income and costs per month that has any (the summary tax book).
// (year database, view)
namespace View_JobsExpenseIncome {
inline const QString Table = QStringLiteral("View_JobsExpenseIncome");
inline const QString MonthNumber = QStringLiteral("MonthNumber");
inline const QString TotalSale2 = QStringLiteral("TotalSale2");
inline const QString TotalSale1 = QStringLiteral("TotalSale1");
inline const QString TotalPurchase2 = QStringLiteral("TotalPurchase2");
inline const QString TotalPurchase1 = QStringLiteral("TotalPurchase1");
inline const QString TotalExpense = QStringLiteral("TotalExpense");
inline const QString TotalDepreciation = QStringLiteral("TotalDepreciation");
} // namespace View_JobsExpenseIncome

// The business ledger: a row per trade document with the book's columns (DocKind 1 sale,
// 2 purchase, 3 expense, 4 depreciation).
// (year database, view)
namespace View_JobsLedger {
inline const QString Table = QStringLiteral("View_JobsLedger");
inline const QString DocKind = QStringLiteral("DocKind");
inline const QString DocCode = QStringLiteral("DocCode");
inline const QString EventDate = QStringLiteral("EventDate");
inline const QString EntryType = QStringLiteral("EntryType");
inline const QString DocDescription = QStringLiteral("DocDescription");
inline const QString TotalPurchase = QStringLiteral("TotalPurchase");
inline const QString TotalExpense = QStringLiteral("TotalExpense");
inline const QString TotalDepreciation = QStringLiteral("TotalDepreciation");
inline const QString TotalSale = QStringLiteral("TotalSale");
inline const QString TotalAssetsPurchase = QStringLiteral("TotalAssetsPurchase");
inline const QString TotalPurchaseTaxDuty = QStringLiteral("TotalPurchaseTaxDuty");
inline const QString TotalExpenseTaxDuty = QStringLiteral("TotalExpenseTaxDuty");
inline const QString TotalAssetsPurchaseTaxDuty = QStringLiteral("TotalAssetsPurchaseTaxDuty");
inline const QString TotalSaleTaxDuty = QStringLiteral("TotalSaleTaxDuty");
} // namespace View_JobsLedger

// Value added tax and duty per quarter that has any.
// (year database, view)
namespace View_ValueAddedTax {
inline const QString Table = QStringLiteral("View_ValueAddedTax");
inline const QString PeriodNumber = QStringLiteral("PeriodNumber");
inline const QString TotalSaleTax = QStringLiteral("TotalSaleTax");
inline const QString TotalSaleDuty = QStringLiteral("TotalSaleDuty");
inline const QString TotalPurchaseTax = QStringLiteral("TotalPurchaseTax");
inline const QString TotalExpenseTax = QStringLiteral("TotalExpenseTax");
inline const QString TotalAssetsPurchaseTax = QStringLiteral("TotalAssetsPurchaseTax");
inline const QString TotalPurchaseDuty = QStringLiteral("TotalPurchaseDuty");
inline const QString TotalExpenseDuty = QStringLiteral("TotalExpenseDuty");
inline const QString TotalAssetsPurchaseDuty = QStringLiteral("TotalAssetsPurchaseDuty");
} // namespace View_ValueAddedTax

} // namespace Db
