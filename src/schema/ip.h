#pragma once

#include "schema/st.h"

/// The import database ip.dbc: payables, import cost, users, phrases and help.
///
/// No screen uses a field that has no comment; it is kept so that stored data load whole.
namespace tarvo::ip {

/// Letters of credit.
struct Lc : Table {
    using Table::Table;

    TextField tradeno{this, "tradeno", 10,
                      Role::DocumentNumber};       ///< Serial number of the letter of credit, the key.
    TextField lcno{this, "lcno", 15};              ///< L/C number given by the bank.
    NumberField rate{this, "rate", 10, 4};         ///< Interest rate in percent.
    TextField bankno{this, "bankno", 4};           ///< Opening bank.
    DateField datadate{this, "datadate"};          ///< Opening date.
    DateField validate{this, "validate"};          ///< Expiry date.
    DateField mvaldate{this, "mvaldate"};          ///< Expiry date after amendment.
    TextField curtype{this, "curtype", 3};         ///< Currency of the letter of credit.
    TextField ocurtype{this, "ocurtype", 3};       ///< Currency of the settlement.
    NumberField exrate{this, "exrate", 10, 4};     ///< Exchange rate to NT$.
    NumberField amount{this, "amount", 14, 4};     ///< Amount of the letter of credit in its currency.
    TextField term{this, "term", 40};              ///< Trade terms.
    LogicalField batch{this, "batch"};             ///< Partial shipment allowed.
    LogicalField tranmark{this, "tranmark"};       ///< Transhipment allowed.
    DateField lastout{this, "lastout"};            ///< Latest shipment date.
    DateField mlastout{this, "mlastout"};          ///< Latest shipment date after amendment.
    TextField advman{this, "advman", 40};          ///< Beneficiary.
    TextField supno{this, "supno", 10};            ///< Supplier.
    TextField advbank{this, "advbank", 40};        ///< Advising bank, free text.
    MemoField remark{this, "remark"};              ///< Remarks.
    TextField ipno{this, "ipno", 15};              ///< Import permit number.
    NumberField moneypay{this, "moneypay", 14, 4}; ///< Amount of documents arrived so far.
    NumberField orgamo{this, "orgamo", 14, 4};     ///< Settlement amount in the settlement currency ocurtype.
    NumberField ntamo{this, "ntamo", 14, 4};       ///< Settlement amount in NT$.
    NumberField workpay{this, "workpay", 14, 4};   ///< Handling fee, NT$.
    NumberField visapay{this, "visapay", 14, 4};   ///< Visa fee, NT$.
    NumberField postage{this, "postage", 14, 4};   ///< Postage and cable charges, NT$.
    NumberField obankpay{this, "obankpay", 14, 4}; ///< Foreign bank charges, NT$.
    NumberField riskpay{this, "riskpay", 14, 4};   ///< Insurance, NT$.
    NumberField modipay{this, "modipay", 14, 4};   ///< Amendment fee of the L/C and the import permit, NT$.
    TextField othname1{this, "othname1", 24};      ///< Name of a further charge.
    NumberField othpay1{this, "othpay1", 14, 4};   ///< Amount of that charge, NT$.
    TextField othname2{this, "othname2", 24};      ///< Name of a second further charge.
    NumberField othpay2{this, "othpay2", 14, 4};   ///< Amount of that charge, NT$.
    TextField dts{this, "dts", 12};                ///< Source tag.
    NumberField usepay{this, "usepay", 14, 4};     ///< Used part; never written.

    std::vector<Tag> tags() const override { return {{"lcn", {tradeno}}, {"lcl", {lcno}}}; }
};
extern const Lc lc;

/// Orders that letters of credit cover.
struct Lcitem : Table {
    using Table::Table;

    TextField tradeno{this, "tradeno", 10, Role::DocumentNumber}; ///< Serial number of the letter of credit.
    TextField lcno{this, "lcno", 15};                             ///< L/C number.
    DateField datadate{this, "datadate"};                         ///< Opening date.
    TextField supno{this, "supno", 10};                           ///< Supplier.
    TextField curtype{this, "curtype", 3};                        ///< Currency.
    TextField pono{this, "pono", 10, Role::DocumentNumber};       ///< Purchase order covered.
    TextField shipment{this, "shipment", 40};                     ///< Shipping way or remark.
    LogicalField shipmark{this, "shipmark"};                      ///< Shipped.

    std::vector<Tag> tags() const override { return {{"lcitemn", {tradeno}}}; }
};
extern const Lcitem lcitem;

/// L/C write-offs, each with its transfer loan.
struct Lcpay : Table {
    using Table::Table;

    TextField billno{this, "billno", 10, Role::DocumentNumber}; ///< Serial number of the write-off, the key.
    TextField lcno{this, "lcno", 15};       ///< Letter of credit written off, a number of lc.
    DateField datadate{this, "datadate"};   ///< Write-off date.
    TextField bankno{this, "bankno", 4};    ///< Bank of the letter of credit.
    TextField curtype{this, "curtype", 3};  ///< Currency of the letter of credit.
    TextField bgateno{this, "bgateno", 10}; ///< Master bill-of-lading number, free text.
    TextField sgateno{this, "sgateno", 20, Role::DocumentNumber}; ///< Small bill-of-lading number.
    TextField outpno{this, "outpno", 10};                         ///< Document arrival number.
    NumberField exrate{this, "exrate", 10, 4};                    ///< Redemption exchange rate.
    TextField icurtype{this, "icurtype", 3};                      ///< Currency of the receivings.
    NumberField lcexrate{this, "lcexrate", 10, 4};                ///< Exchange rate of the letter of credit.
    NumberField boexrate{this, "boexrate", 10, 4}; ///< Rate at which the total releases the credit line.
    LogicalField clsmark{this, "clsmark"};         ///< More goods still to arrive.
    NumberField orgwapay{this, "orgwapay", 14,
                         4};                 ///< Margin deposit in the currency of the letter of credit.
    NumberField wapay{this, "wapay", 14, 4}; ///< Margin deposit, NT$.
    NumberField orgwkpay{this, "orgwkpay", 14, 4}; ///< Handling fee in the currency of the letter of credit.
    NumberField wkpay{this, "wkpay", 14, 4};       ///< Handling fee, NT$.
    NumberField postage{this, "postage", 14, 4};   ///< Postage and cable charges, NT$.
    NumberField othpay{this, "othpay", 14, 4};     ///< Other charges, NT$.
    MemoField remark{this, "remark"};              ///< Remarks.
    TextField dts{this, "dts", 12};                ///< Source tag.
    NumberField canpay{this, "canpay", 14, 4};     ///< Balance of the letter of credit when chosen.
    NumberField totalamo{this, "totalamo", 14, 4}; ///< Total written off.
    TextField bbankno{this, "bbankno", 4};         ///< Bank of the transfer loan.
    NumberField bamount{this, "bamount", 14, 4};   ///< Loan amount.
    DateField trandate{this, "trandate"};          ///< Loan date.
    DateField bdate{this, "bdate"};                ///< Interest start date.
    DateField edate{this, "edate"};                ///< Repayment due date.
    NumberField rate{this, "rate", 10, 4};         ///< Interest rate in percent.
    NumberField section{this, "section", 4};       ///< Days of interest.
    NumberField rateamo{this, "rateamo", 14, 4};   ///< Interest.
    NumberField moneypay{this, "moneypay", 14, 4, Role::RunningFigure}; ///< Amount of the loan repaid so far.
    DateField retdate{this, "retdate"};                                 ///< Actual repayment date.
    TextField tcurtype{this, "tcurtype", 3};                            ///< Currency of the loan.
    NumberField texrate{this, "texrate", 10, 4};                        ///< Exchange rate of the loan.

    std::vector<Tag> tags() const override { return {{"lcpayn", {billno}}}; }
};
extern const Lcpay lcpay;

/// Receivings that L/C write-offs settle.
struct Lcpitem : Table {
    using Table::Table;

    TextField billno{this, "billno", 10, Role::DocumentNumber};   ///< Number of the write-off.
    TextField lcno{this, "lcno", 15};                             ///< L/C number.
    DateField datadate{this, "datadate"};                         ///< Write-off date.
    TextField tradeno{this, "tradeno", 10, Role::DocumentNumber}; ///< Receiving settled.
    TextField remark{this, "remark", 20};                         ///< Remark.
    NumberField amount{this, "amount", 14, 4};                    ///< Subtotal of the receiving.
    NumberField tamount{this, "tamount", 14, 4}; ///< Total of the receiving, brought in the same way.

    std::vector<Tag> tags() const override { return {{"lcpitemn", {billno}}}; }
};
extern const Lcpitem lcpitem;

/// Transfer loans, one under the number of each L/C, D/A and D/P write-off.
struct Bkbrow : Table {
    using Table::Table;

    TextField billno{this, "billno", 10,
                     Role::DocumentNumber};      ///< Number of the write-off that created the loan.
    TextField lcno{this, "lcno", 15};            ///< The write-off's L/C or collection number.
    DateField datadate{this, "datadate"};        ///< The write-off's date.
    TextField bankno{this, "bankno", 4};         ///< Bank credit line that grants the loan.
    NumberField amount{this, "amount", 14, 4};   ///< Loan amount in the loan currency.
    DateField trandate{this, "trandate"};        ///< Loan date.
    DateField bdate{this, "bdate"};              ///< Interest start date.
    DateField edate{this, "edate"};              ///< Agreed repayment date.
    NumberField rate{this, "rate", 10, 4};       ///< Interest rate, percent a year.
    NumberField section{this, "section", 4};     ///< Loan days.
    NumberField rateamo{this, "rateamo", 14, 4}; ///< Loan interest.
    NumberField moneypay{this, "moneypay", 14, 4, Role::RunningFigure}; ///< Amount repaid so far.
    DateField retdate{this, "retdate"};                                 ///< Date of the last repayment.
    TextField source{this, "source", 8};         ///< "L/C轉貸", "D/A轉貸" or "D/P轉貸".
    NumberField useamo{this, "useamo", 14, 4};   ///< Balance of the arrived documents.
    NumberField tranper{this, "tranper", 8, 2};  ///< D/A and D/P loans.
    TextField tcurtype{this, "tcurtype", 3};     ///< Loan currency.
    NumberField texrate{this, "texrate", 10, 4}; ///< Rate to the currency of the credit line.

    std::vector<Tag> tags() const override { return {{"bkbrown", {billno}}}; }
    std::vector<Tag> moreOrders() const override { return {{"bkbrowe", {billno, edate}}}; }
};
extern const Bkbrow bkbrow;

/// One row: the last serial number issued in each series.
struct Ipseqno : Table {
    using Table::Table;

    TextField seqno{this, "seqno", 10};
    TextField lcseqno{this, "lcseqno", 10};   ///< Letters of credit.
    TextField lcpayqno{this, "lcpayqno", 10}; ///< L/C write-offs.
    TextField daseqno{this, "daseqno", 10};   ///< D/A write-offs.
    TextField dpseqno{this, "dpseqno", 10};   ///< D/P write-offs.
    TextField ttseqno{this, "ttseqno", 10};   ///< T/T write-offs.
    TextField bkpseqno{this, "bkpseqno", 10}; ///< Repayments.
};
extern const Ipseqno ipseqno;

/// D/A write-offs, each with its transfer loan.
struct Dapay : Table {
    using Table::Table;

    TextField billno{this, "billno", 10, Role::DocumentNumber}; ///< Write-off number, the key.
    TextField lcno{this, "lcno", 15};                           ///< Collection number.
    DateField datadate{this, "datadate"};                       ///< Write-off date.
    TextField bankno{this, "bankno", 4};    ///< Bank credit line through which the documents are settled.
    TextField supno{this, "supno", 10};     ///< Supplier.
    TextField curtype{this, "curtype", 3};  ///< Currency of the write-off.
    TextField bgateno{this, "bgateno", 10}; ///< Master bill-of-lading number, free text.
    TextField sgateno{this, "sgateno", 20, Role::DocumentNumber}; ///< Small bill-of-lading number.
    NumberField exrate{this, "exrate", 10, 4};     ///< Exchange rate of the write-off currency to NT$.
    NumberField waper{this, "waper", 10, 4};       ///< Redemption, in per cent of the total.
    NumberField orgwapay{this, "orgwapay", 14, 4}; ///< Redemption in the write-off currency.
    NumberField totalamo{this, "totalamo", 14, 4}; ///< Total of the receivings named in the lines.
    NumberField wapay{this, "wapay", 14, 4};       ///< Redemption in NT$.
    NumberField wkper{this, "wkper", 10, 4};       ///< Handling fee as a percentage of TOTAL.
    NumberField wkpay{this, "wkpay", 14, 4};       ///< Handling fee.
    NumberField postage{this, "postage", 14, 4};   ///< Postage and cable charges.
    DateField enddate{this, "enddate"};            ///< Due date of the accepted documents.
    NumberField useamo{this, "useamo", 14, 4};     ///< Balance of the arrived documents.
    TextField bbankno{this, "bbankno", 4};         ///< Bank credit line that grants the transfer loan.
    NumberField tranper{this, "tranper", 10, 4};   ///< Loan as a percentage of useamo.
    NumberField bamount{this, "bamount", 14, 4};   ///< Loan amount in the loan currency.
    DateField trandate{this, "trandate"};          ///< Loan date.
    DateField bdate{this, "bdate"};                ///< Interest start date.
    DateField edate{this, "edate"};                ///< Agreed repayment date of the loan.
    NumberField rate{this, "rate", 10, 4};         ///< Interest rate, percent a year.
    NumberField section{this, "section", 4};       ///< Loan days.
    NumberField rateamo{this, "rateamo", 14, 4};   ///< Loan interest.
    NumberField moneypay{this, "moneypay", 14, 4, Role::RunningFigure}; ///< Amount of the loan repaid so far.
    MemoField remark{this, "remark"};                                   ///< Free remark.
    TextField dts{this, "dts", 12};                                     ///< Source tag.
    TextField tcurtype{this, "tcurtype", 3};                            ///< Loan currency.
    NumberField texrate{this, "texrate", 10, 4};                        ///< Loan exchange rate.

    std::vector<Tag> tags() const override { return {{"dapayn", {billno}}}; }
};
extern const Dapay dapay;

/// Receivings that D/A, D/P or T/T write-offs settle.
struct WriteOffItem : Table {
    using Table::Table;

    TextField billno{this, "billno", 10, Role::DocumentNumber};   ///< Number of the write-off.
    TextField lcno{this, "lcno", 15};                             ///< The header's lcno.
    DateField datadate{this, "datadate"};                         ///< The header's write-off date.
    TextField tradeno{this, "tradeno", 10, Role::DocumentNumber}; ///< Receiving settled by the write-off.
    TextField remark{this, "remark", 40};                         ///< Line remark.

    std::vector<Tag> tags() const override { return {{tableName() + "n", {billno}}}; }
};
extern const WriteOffItem dapitem, dppitem, ttpitem;

/// D/P write-offs, each with its transfer loan.
struct Dppay : Table {
    using Table::Table;

    TextField billno{this, "billno", 10, Role::DocumentNumber}; ///< Write-off number, the key.
    TextField lcno{this, "lcno", 15};                           ///< Collection number.
    DateField datadate{this, "datadate"};                       ///< Write-off date.
    TextField bankno{this, "bankno", 4};    ///< Bank credit line through which the documents are settled.
    TextField supno{this, "supno", 10};     ///< Supplier.
    TextField curtype{this, "curtype", 3};  ///< Currency of the write-off.
    TextField bgateno{this, "bgateno", 10}; ///< Master bill-of-lading number, free text.
    TextField sgateno{this, "sgateno", 20, Role::DocumentNumber}; ///< Small bill-of-lading number.
    NumberField exrate{this, "exrate", 10, 4};       ///< Exchange rate of the write-off currency to NT$.
    NumberField preper{this, "preper", 10, 4};       ///< Advance, in per cent of the total.
    NumberField orgprepay{this, "orgprepay", 14, 4}; ///< Advance in the write-off currency.
    NumberField prepay{this, "prepay", 14, 4};       ///< Advance in NT$.
    NumberField wkper{this, "wkper", 10, 4};         ///< Handling fee as a percentage of TOTAL.
    NumberField wkpay{this, "wkpay", 14, 4};         ///< Handling fee.
    NumberField postage{this, "postage", 14, 4};     ///< Postage and cable charges.
    NumberField useamo{this, "useamo", 14, 4};       ///< Balance of the arrived documents.
    TextField bbankno{this, "bbankno", 4};           ///< Bank credit line that grants the transfer loan.
    NumberField tranper{this, "tranper", 10, 4};     ///< Loan as a percentage of useamo.
    NumberField bamount{this, "bamount", 14, 4};     ///< Loan amount in the loan currency.
    DateField trandate{this, "trandate"};            ///< Loan date.
    DateField bdate{this, "bdate"};                  ///< Interest start date.
    DateField edate{this, "edate"};                  ///< Agreed repayment date of the loan.
    NumberField rate{this, "rate", 10, 4};           ///< Interest rate, percent a year.
    NumberField section{this, "section", 4};         ///< Loan days.
    NumberField rateamo{this, "rateamo", 14, 4};     ///< Loan interest.
    NumberField moneypay{this, "moneypay", 14, 4, Role::RunningFigure}; ///< Amount of the loan repaid so far.
    TextField source{this, "source", 8};
    MemoField remark{this, "remark"};              ///< Free remark.
    TextField dts{this, "dts", 12};                ///< Source tag.
    NumberField totalamo{this, "totalamo", 14, 4}; ///< Total of the receivings named in the lines.
    TextField tcurtype{this, "tcurtype", 3};       ///< Loan currency.
    NumberField texrate{this, "texrate", 10, 4};   ///< Loan exchange rate.

    std::vector<Tag> tags() const override { return {{"dppayn", {billno}}}; }
};
extern const Dppay dppay;

/// T/T write-offs.
struct Ttpay : Table {
    using Table::Table;

    TextField billno{this, "billno", 10, Role::DocumentNumber}; ///< Write-off number, the key.
    TextField lcno{this, "lcno", 15};                           ///< Collection number, as in dapay.
    DateField datadate{this, "datadate"};                       ///< Write-off date.
    TextField bankno{this, "bankno", 4};                        ///< Bank credit line.
    TextField supno{this, "supno", 10};                         ///< Supplier.
    TextField curtype{this, "curtype", 3};                      ///< Currency of the write-off.
    NumberField exrate{this, "exrate", 10, 4}; ///< Exchange rate of the write-off currency to NT$.
    TextField bgateno{this, "bgateno", 10};    ///< Master bill-of-lading number.
    TextField sgateno{this, "sgateno", 20, Role::DocumentNumber}; ///< Small bill-of-lading number.
    NumberField totalamo{this, "totalamo", 14, 4}; ///< Total of the receivings named in the lines.
    NumberField wkpay{this, "wkpay", 14, 4};       ///< Handling fee.
    TextField dts{this, "dts", 12};                ///< Source tag, as in dapay.
    MemoField remark{this, "remark"};              ///< Free remark.

    std::vector<Tag> tags() const override { return {{"ttpayn", {billno}}}; }
};
extern const Ttpay ttpay;

/// Import-cost sheets, one for each small bill of lading.
struct Incost : Table {
    using Table::Table;

    TextField sgateno{this, "sgateno", 20, Role::DocumentNumber}; ///< Small bill-of-lading number.
    DateField datadate{this, "datadate"};                         ///< Processing date.
    NumberField wkpay{this, "wkpay", 14, 4};                      ///< Handling charge.
    NumberField postage{this, "postage", 14, 4};                  ///< Postage and cable charge.
    NumberField ntcost{this, "ntcost", 14, 4};                    ///< NT$ cost of the goods.
    TextField othname1{this, "othname1", 12};                     ///< Name of other payment charge 1.
    TextField othname2{this, "othname2", 12};                     ///< Name of other payment charge 2.
    TextField othname3{this, "othname3", 12};                     ///< Name of other payment charge 3.
    NumberField othpay1{this, "othpay1", 14, 4};                  ///< Amount of other payment charge 1.
    NumberField othpay2{this, "othpay2", 14, 4};                  ///< Amount of other payment charge 2.
    NumberField othpay3{this, "othpay3", 14, 4};                  ///< Amount of other payment charge 3.
    NumberField totpay{this, "totpay", 14, 4};                    ///< Total of the payment charges.
    NumberField freight{this, "freight", 14, 4};                  ///< Import charge 1.
    NumberField house{this, "house", 14, 4};                      ///< Import charge 2.
    NumberField import{this, "import", 14, 4};                    ///< Import charge 3.
    NumberField driver{this, "driver", 14, 4};                    ///< Import charge 4.
    NumberField make{this, "make", 14, 4};                        ///< Import charge 5.
    NumberField smake{this, "smake", 14, 4};                      ///< Import charge 6.
    NumberField stl{this, "stl", 14, 4};                          ///< Import charge 7.
    NumberField gspay{this, "gspay", 14, 4};                      ///< Import charge 8.
    NumberField dppay{this, "dppay", 14, 4};                      ///< Import charge 9.
    NumberField workpay{this, "workpay", 14, 4};                  ///< Import charge 10.
    NumberField loadpay{this, "loadpay", 14, 4};                  ///< Import charge 11.
    NumberField advpay{this, "advpay", 14, 4};                    ///< Import charge 12.
    TextField othname4{this, "othname4", 12};                     ///< Name of other import charge 1.
    TextField othname5{this, "othname5", 12};                     ///< Name of other import charge 2.
    NumberField othpay4{this, "othpay4", 14, 4};                  ///< Amount of other import charge 1.
    NumberField othpay5{this, "othpay5", 14, 4};                  ///< Amount of other import charge 2.
    NumberField totincost{this, "totincost", 14, 4};              ///< Total of the import charges.
    NumberField totgate{this, "totgate", 14, 4};                  ///< Customs duty.
    NumberField amount{this, "amount", 14, 4};                    ///< Foreign-currency total of the shipment.
    TextField curtype{this, "curtype", 3};                        ///< Currency code.
    NumberField exrate{this, "exrate", 10, 4};                    ///< Customs exchange rate.
    NumberField costtype{this, "costtype",
                         1}; ///< Apportion by 1 quantity, 2 amount, 3 measure, 4 weight, 5 hand.
    TextField inname1{this, "inname1", 12};   ///< Name of import charge 1.
    TextField inname2{this, "inname2", 12};   ///< Name of import charge 2.
    TextField inname3{this, "inname3", 12};   ///< Name of import charge 3.
    TextField inname4{this, "inname4", 12};   ///< Name of import charge 4.
    TextField inname5{this, "inname5", 12};   ///< Name of import charge 5.
    TextField inname6{this, "inname6", 12};   ///< Name of import charge 6.
    TextField inname7{this, "inname7", 12};   ///< Name of import charge 7.
    TextField inname8{this, "inname8", 12};   ///< Name of import charge 8.
    TextField inname9{this, "inname9", 12};   ///< Name of import charge 9.
    TextField inname10{this, "inname10", 12}; ///< Name of import charge 10.
    TextField inname11{this, "inname11", 12}; ///< Name of import charge 11.
    TextField inname12{this, "inname12", 12}; ///< Name of import charge 12.
    MemoField remark{this, "remark"};         ///< Remarks.
    NumberField delmark{this, "delmark", 1};
    DateField deldate{this, "deldate"};
    TextField psalesno{this, "psalesno", 10};
    NumberField totprice2{this, "totprice2", 14, 4};
    NumberField totpay2{this, "totpay2", 14, 4};
    NumberField totcost2{this, "totcost2", 14, 4};
    NumberField totntamo{this, "totntamo", 14, 4};
    NumberField totntamo2{this, "totntamo2", 14, 4};
    TextField supno{this, "supno", 10};      ///< Customs-broker code.
    NumberField iotax{this, "iotax", 14, 4}; ///< Business tax.

    std::vector<Tag> tags() const override { return {{"incostn", {sgateno}}}; }
    std::vector<Tag> moreOrders() const override { return {{"incostd", {datadate}}}; }
};
extern const Incost incost;

/// Goods lines of import-cost sheets.
struct Incosti : Table {
    using Table::Table;

    TextField sgateno{this, "sgateno", 20,
                      Role::DocumentNumber};         ///< The sheet's small bill-of-lading number.
    DateField datadate{this, "datadate"};            ///< The sheet's processing date.
    TextField goodno{this, "goodno", 20};            ///< Goods code.
    NumberField tradeqty{this, "tradeqty", 13, 3};   ///< Received quantity.
    NumberField saleprice{this, "saleprice", 14, 4}; ///< Unit price in the receiving's currency.
    NumberField unitpay{this, "unitpay", 14, 4};     ///< Amount from the allocation-rate dialog.
    NumberField unitgate{this, "unitgate", 10, 4};   ///< Duty share of the line.
    NumberField unitcost{this, "unitcost", 15, 5};   ///< Unit cost.
    NumberField chgrate{this, "chgrate", 10, 4};     ///< Allocation rate in percent.
    NumberField grate{this, "grate", 10, 4};         ///< Duty rate as a fraction.
    NumberField unitpay2{this, "unitpay2", 14, 4};   ///< Dutiable value in NT$.
    NumberField price2{this, "price2", 14, 4};
    NumberField gamount{this, "gamount", 15, 4};   ///< NT$ value of the goods of the line.
    NumberField tdispay1{this, "tdispay1", 14, 4}; ///< Charges allocated to the line.
    NumberField tdispay2{this, "tdispay2", 14, 4}; ///< Duty of the line.
    NumberField tcost{this, "tcost", 14, 4};       ///< Total cost of the line.

    std::vector<Tag> tags() const override { return {{"incostin", {sgateno}}}; }
    bool keepsPlaces() const override { return true; }
};
extern const Incosti incosti;

/// Phrases that text fields offer.
struct Phrase : Table {
    using Table::Table;

    TextField phraseno{this, "phraseno", 20};     ///< Description or code.
    TextField phrasename{this, "phrasename", 60}; ///< Phrase text.
    TextField phmstno{this, "phmstno", 40};       ///< Title of the phrase's group.
    NumberField pkno{this, "pkno", 10};           ///< Serial within the group.

    std::vector<Tag> tags() const override { return {{"phrasen", {phmstno, pkno}}}; }
    std::vector<Tag> moreOrders() const override { return {{"phrasena", {phrasename}}}; }
};
extern const Phrase phrase;

/// Each user's rights, one row for each menu function.
struct Useritem : Table {
    using Table::Table;

    TextField logno{this, "logno", 20};      ///< Identifier of the user whom the row belongs to.
    TextField logid{this, "logid", 128};     ///< Always blank.
    TextField funno{this, "funno", 5};       ///< Pad and item of the menu function, as 05.03.
    TextField funname{this, "funname", 30};  ///< Name of the function.
    LogicalField ok0{this, "ok0"};           ///< May open.
    LogicalField ok1{this, "ok1"};           ///< May add.
    LogicalField ok2{this, "ok2"};           ///< May search.
    LogicalField ok3{this, "ok3"};           ///< May edit.
    LogicalField ok4{this, "ok4"};           ///< May delete.
    LogicalField ok5{this, "ok5"};           ///< May print.
    LogicalField ok6{this, "ok6"};           ///< May adjust.
    LogicalField ok7{this, "ok7"};           ///< Spare.
    LogicalField ok8{this, "ok8"};           ///< Spare.
    LogicalField ok9{this, "ok9"};           ///< Spare.
    TextField usright{this, "usright", 10};  ///< The ten flags as "0" and "1".
    NumberField menucol{this, "menucol", 2}; ///< Pad of the function.
    NumberField menurow{this, "menurow", 2}; ///< Item of the function.
    TextField rem{this, "rem", 25};          ///< Note on the function.
};
extern const Useritem useritem;

/// Users.
struct Usermark : Table {
    using Table::Table;

    TextField logno{this, "logno", 20};       ///< User identifier.
    TextField logname{this, "logname", 20};   ///< Name of the user.
    TextField logid{this, "logid", 128};      ///< Salted hash of the password.
    TextField deptno{this, "deptno", 10};     ///< Department.
    TextField logname2{this, "logname2", 20}; ///< First-level supervisor.
    TextField logname3{this, "logname3", 20}; ///< Second-level supervisor.
    TextField logname4{this, "logname4", 20}; ///< Third-level supervisor.
    TextField logname5{this, "logname5", 20}; ///< Fourth-level supervisor.
    TextField rem{this, "rem", 120};          ///< Remarks.
    TextField address{this, "address", 40};   ///< Address.
    TextField tel{this, "tel", 15};           ///< Contact telephone.
    std::vector<Tag> moreOrders() const override { return {{"usermarkn", {logno}}}; }
};
extern const Usermark usermark;

/// Repayments to banks.
struct Bkpay : Table {
    using Table::Table;

    TextField bkpayno{this, "bkpayno", 10, Role::DocumentNumber}; ///< Repayment number, the key.
    DateField retdate{this, "retdate"};                           ///< Repayment date.
    TextField bankno{this, "bankno", 4}; ///< Bank credit line whose loans are repaid.
    MemoField remark{this, "remark"};    ///< Free remark.

    std::vector<Tag> tags() const override { return {{"bkpayn", {bkpayno}}}; }
};
extern const Bkpay bkpay;

/// Loans that repayments repay.
struct Bkpitem : Table {
    using Table::Table;

    TextField bkpayno{this, "bkpayno", 10, Role::DocumentNumber}; ///< The repayment's number.
    DateField retdate{this, "retdate"};                           ///< The repayment's date.
    TextField billno{this, "billno", 10,
                     Role::DocumentNumber}; ///< The loan repaid, chosen through the loan pick list.
    TextField lcno{this, "lcno", 15};       ///< The loan's L/C or collection number.
    TextField source{this, "source", 8};    ///< The loan's category.
    NumberField tcurtype{this, "tcurtype", 10, 4};
    NumberField amount{this, "amount", 14, 4};     ///< The loan amount.
    NumberField payprice{this, "payprice", 14, 4}; ///< Amount repaid on the loan, in the loan currency.
    NumberField exrate{this, "exrate", 10, 4};     ///< Rate to NT$.
    NumberField paynt{this, "paynt", 14, 4};       ///< Repayment in NT$.
    DateField bdate{this, "bdate"};                ///< Interest start date.
    DateField edate{this, "edate"};                ///< Due date.
    NumberField rate{this, "rate", 10, 4};         ///< Interest rate, percent a year.
    NumberField addpay{this, "addpay", 14, 4};     ///< Interest in NT$.
    NumberField texrate{this, "texrate", 10, 4};   ///< Rate to the currency of the credit line.

    std::vector<Tag> tags() const override { return {{"bkpitemn", {bkpayno}}, {"bkpitemb", {billno}}}; }
};
extern const Bkpitem bkpitem;

/// Help topics.
struct Helpqv : Table {
    using Table::Table;

    NumberField context{this, "context", 6, 1}; ///< Index sequence number.
    TextField topic{this, "topic", 40};         ///< Help topic.
    MemoField details{this, "details"};         ///< Text of the topic.
    TextField helpno{this, "helpno", 10};       ///< Topic number.

    std::vector<Tag> tags() const override { return {{"helpqvn", {helpno}}}; }
};
extern const Helpqv helpqv;

/// Groups of phrases.
struct Phmst : Table {
    using Table::Table;

    TextField phmstno{this, "phmstno", 40}; ///< Group title.
    NumberField imaxno{this, "imaxno", 10}; ///< Highest serial pkno given so far in the group.
    DateField datadate{this, "datadate"};   ///< Creation date.

    std::vector<Tag> tags() const override { return {{"phmstn", {phmstno}, true}}; }
};
extern const Phmst phmst;

/// Customs brokers.
extern const st::Partner supg;

/// Names ending in _v are edit views and item views; those ending in _sv serve pick lists.
extern const View lc_v, lcitem_v, lc_sv, lc_sv1, lcpitem_v, lcpay_v, lcpay_sv, dapay_v, dapay_sv, dapitem_v,
    dppay_v, dppitem_v, dppay_sv, ttpay_v, ttpitem_v, ttpay_sv, usermark_v, useritem_v, phrase_v, phrase_sv,
    bkpay_v, bkpitem_v, bkbrow_sv, bkpay_sv, usermark_sv, phmst_v, supg_sv, incost_v, incost_sv, incosti_v,
    helpqv_sv;

extern const DatabaseDefinition definition;

} // namespace tarvo::ip
