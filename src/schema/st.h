#pragma once

#include "platform/tables/table.h"

/// The trade database st.dbc: master data, orders and receivings.
///
/// No screen uses a field that has no comment; it is kept so that stored data load whole.
namespace tarvo::st {

/// Dated remarks on customers; no screen uses them.
struct Ctmgood : Table {
    using Table::Table;

    TextField ctmno{this, "ctmno", 10}; ///< Customer code.
    DateField indate{this, "indate"};
    TextField rem{this, "rem", 200}; ///< Remarks.

    std::vector<Tag> tags() const override { return {{"ctmgoodn", {ctmno}}}; }
};
extern const Ctmgood ctmgood;

/// Sales staff.
struct Sales : Table {
    using Table::Table;

    TextField salesno{this, "salesno", 10};     ///< Salesperson code.
    TextField salesname{this, "salesname", 10}; ///< Salesperson name.

    std::vector<Tag> tags() const override { return {{"salesn", {salesno}}}; }
};
extern const Sales sales;

/// Kinds of goods.
struct Kind : Table {
    using Table::Table;

    TextField kindno{this, "kindno", 10};  ///< The name, which is also the code.
    TextField line_no{this, "line_no", 2}; ///< Item number, the display order of the kinds.
    std::vector<Tag> moreOrders() const override { return {{"kindl", {line_no}}}; }
};
extern const Kind kind;

/// Warehouses.
struct Stock : Table {
    using Table::Table;

    TextField stno{this, "stno", 10};     ///< Warehouse code.
    TextField stname{this, "stname", 20}; ///< Warehouse name.

    std::vector<Tag> tags() const override { return {{"stockn", {stno}}}; }
};
extern const Stock stock;

/// Footer texts for documents.
struct Sig : Table {
    using Table::Table;

    TextField signo{this, "signo", 2};    ///< Footer number.
    TextField line_1{this, "line_1", 70}; ///< First line.
    TextField line_2{this, "line_2", 101};
    TextField line_3{this, "line_3", 101};
    TextField line_4{this, "line_4", 101};
    TextField line_5{this, "line_5", 101};
    TextField line_6{this, "line_6", 101};
    TextField line_7{this, "line_7", 101};
    TextField line_8{this, "line_8", 101};

    std::vector<Tag> tags() const override { return {{"sign", {signo}}}; }
};
extern const Sig sig;

/// Bills of material, one for each finished product.
struct Bom : Table {
    using Table::Table;

    TextField prodno{this, "prodno", 20};      ///< Finished-goods code, a goods code.
    DateField datadate{this, "datadate"};      ///< Date the bill was set up.
    NumberField stdqty{this, "stdqty", 10, 4}; ///< Base quantity.
    NumberField tcost{this, "tcost", 14, 4};   ///< Total cost.
    MemoField rem{this, "rem"};                ///< Remarks.

    std::vector<Tag> tags() const override { return {{"bomn", {prodno}}}; }
};
extern const Bom bom;

/// Components of bills of material.
struct Bitem : Table {
    using Table::Table;

    TextField prodno{this, "prodno", 20};          ///< Finished-goods code of the bill.
    TextField goodno{this, "goodno", 20};          ///< Component goods code.
    NumberField bomqty{this, "bomqty", 10, 4};     ///< Standard quantity of the component.
    NumberField unitcost{this, "unitcost", 14, 4}; ///< Unit cost of the component.
    TextField desc2{this, "desc2", 40};            ///< Description of the line.
    NumberField badrate{this, "badrate", 10, 4};

    std::vector<Tag> tags() const override { return {{"bitemn", {prodno}}}; }
};
extern const Bitem bitem;

/// Currencies and their rates.
struct Currency : Table {
    using Table::Table;

    TextField curtype{this, "curtype", 3};     ///< Currency code.
    NumberField exrate{this, "exrate", 10, 4}; ///< Exchange rate of the currency.

    std::vector<Tag> tags() const override { return {{"curtypen", {curtype}}}; }
};
extern const Currency currency;

/// The mailing register; no screen uses it.
struct Post : Table {
    using Table::Table;

    TextField tradeno{this, "tradeno", 10, Role::DocumentNumber};
    NumberField posttype{this, "posttype", 1};
    DateField datadate{this, "datadate"};
    TextField attention{this, "attention", 15};

    std::vector<Tag> tags() const override { return {{"postn", {tradeno}}}; }
};
extern const Post post;

/// Lines of the mailing register.
struct Psitem : Table {
    using Table::Table;

    TextField tradeno{this, "tradeno", 10, Role::DocumentNumber};
    NumberField posttype{this, "posttype", 1};
    DateField datadate{this, "datadate"};
    TextField attention{this, "attention", 15};
    TextField supno{this, "supno", 10};
    TextField pid{this, "pid", 6};
    TextField preturn{this, "preturn", 1};
    TextField pair{this, "pair", 1};
    TextField pprint{this, "pprint", 1};
    NumberField pweight{this, "pweight", 5};
    NumberField pptage{this, "pptage", 6, 1};
    TextField rem{this, "rem", 30};

    std::vector<Tag> tags() const override { return {{"psitemn", {tradeno}}}; }
};
extern const Psitem psitem;

/// Purchase orders.
struct Po : Table {
    using Table::Table;

    TextField pono{this, "pono", 10, Role::DocumentNumber}; ///< Order number.
    DateField datadate{this, "datadate"};                   ///< Order date.
    TextField supno{this, "supno", 10};                     ///< Supplier number, a key of sup.
    NumberField taxmark{this, "taxmark", 1};
    NumberField amount{this, "amount", 14, 3};
    NumberField tamount{this, "tamount", 14, 3}; ///< Order total.
    NumberField tax{this, "tax", 10};
    TextField rem{this, "rem", 250}; ///< Remark in Chinese.
    TextField salesno{this, "salesno", 10};
    TextField payment{this, "payment", 60};                     ///< Payment terms.
    NumberField exrate{this, "exrate", 10, 4};                  ///< Exchange rate.
    TextField curtype{this, "curtype", 3};                      ///< Currency code, a key of currency.
    TextField term{this, "term", 60};                           ///< Trade terms.
    TextField dts{this, "dts", 12};                             ///< Source tag.
    MemoField for1{this, "for1"};                               ///< Forwarder.
    TextField salcno{this, "salcno", 10, Role::DocumentNumber}; ///< Customer-order number, a key of salc.
    TextField ctmno{this, "ctmno", 10};                         ///< Customer number, a key of ctm.
    DateField cfmdate{this, "cfmdate"};                         ///< Confirmation date.
    NumberField commission{this, "commission", 10, 2};          ///< Commission rate in percent.
    NumberField discrate{this, "discrate", 10, 4};              ///< Discount rate in percent.
    NumberField prepay{this, "prepay", 14, 4};                  ///< Prepayment.
    MemoField remark{this, "remark"};                           ///< Free remarks.

    std::vector<Tag> tags() const override { return {{"pon", {pono}}, {"pod", {datadate}}}; }
    std::vector<Tag> moreOrders() const override
    {
        return {{"pos", {supno}}, {"poc", {salcno}}, {"pot", {term}}};
    }
};
extern const Po po;

/// Lines of purchase orders.
struct Pitem : Table {
    using Table::Table;

    TextField pono{this, "pono", 10, Role::DocumentNumber}; ///< Order number of the header.
    DateField datadate{this, "datadate"};                   ///< Order date.
    TextField supno{this, "supno", 10};                     ///< Supplier number.
    TextField goodno{this, "goodno", 20};                   ///< Goods number, a key of goods.
    DateField shipdate{this, "shipdate"};                   ///< Delivery date.
    NumberField tradeqty{this, "tradeqty", 13, 3};          ///< Ordered quantity.
    NumberField saleprice{this, "saleprice", 14, 4};        ///< Unit price in the order's currency.
    NumberField shipqty{this, "shipqty", 13, 3,
                        Role::RunningFigure}; ///< Received so far; kept by receivings.
    TextField clsmark{this, "clsmark", 1};
    NumberField pquan1{this, "pquan1", 10, 4}; ///< Counting units per large unit.
    NumberField pquan2{this, "pquan2", 10, 4}; ///< Counting units per middle unit.
    NumberField pqty1{this, "pqty1", 13, 3};   ///< Number of large units.
    NumberField pqty2{this, "pqty2", 13, 3};   ///< Number of middle units.
    NumberField pqty4{this, "pqty4", 13, 3};   ///< Loose counting units.
    TextField punit1{this, "punit1", 4};       ///< Name of the large unit.
    TextField punit2{this, "punit2", 4};       ///< Name of the middle unit.
    TextField unit{this, "unit", 4};           ///< Name of the counting unit.
    TextField curtype{this, "curtype", 3};     ///< Currency code of the line.
    MemoField desc2{this, "desc2"};
    TextField packing{this, "packing", 40};
    TextField salcno{this, "salcno", 10, Role::DocumentNumber};
    TextField prodno{this, "prodno", 20};
    TextField mark{this, "mark", 101};

    std::vector<Tag> tags() const override
    {
        return {{"pitemn", {pono}},     {"pitemng", {pono, goodno}}, {"pitemngp", {pono, goodno, shipdate}},
                {"pitemd", {datadate}}, {"pitems", {supno}},         {"pitemgs", {goodno, supno, datadate}}};
    }
};
extern const Pitem pitem;

/// Stock for each warehouse and goods; kept by receivings.
struct Dgoods : Table {
    using Table::Table;

    TextField stno{this, "stno", 10};              ///< Warehouse number, a key of stock.
    TextField goodno{this, "goodno", 20};          ///< Goods number.
    NumberField quantity{this, "quantity", 13, 3}; ///< Quantity of the goods in the warehouse, as received.

    std::vector<Tag> tags() const override { return {{"dgoodsg", {stno, goodno}}}; }
};
extern const Dgoods dgoods;

/// The last date-based receiving number of each period.
struct Iseqno : Table {
    using Table::Table;

    TextField seqno{this, "seqno", 10}; ///< A period and its last sequence number.
};
extern const Iseqno iseqno;

/// The address tree: county, district, road.
struct Addr : Table {
    using Table::Table;

    TextField serno{this, "serno", 5};       ///< Number of the node, five digits with leading zeros.
    TextField fatherno{this, "fatherno", 5}; ///< Number of the parent node.
    TextField name{this, "name", 16};        ///< Name of the place.
    TextField areano{this, "areano", 3};     ///< Postal area code.
    TextField type{this, "type", 4};         ///< Level code of the node.
    std::vector<Tag> moreOrders() const override { return {{"addrs", {serno}}}; }
};
extern const Addr addr;

/// Bank credit lines.
struct Bkcredit : Table {
    using Table::Table;

    TextField bankno{this, "bankno", 4};      ///< Bank code.
    TextField bankname{this, "bankname", 20}; ///< Bank name.
    TextField captype{this, "captype", 10};   ///< Kind of credit line.
    NumberField usance{this, "usance", 3};    ///< Usance.
    TextField curtype{this, "curtype", 3};    ///< Currency of the credit line, chosen from currency.
    NumberField canpay{this, "canpay", 9};    ///< Credit limit, whole units.
    NumberField usepay{this, "usepay", 9, 0,
                       Role::RunningFigure}; ///< Part of the limit in use; kept by the payables.

    std::vector<Tag> tags() const override { return {{"bkcreditn", {bankno}}}; }
};
extern const Bkcredit bkcredit;

/// Suppliers' credit notes.
struct Credit : Table {
    using Table::Table;

    TextField tradeno{this, "tradeno", 10, Role::DocumentNumber}; ///< Credit-note number.
    DateField tradedate{this, "tradedate"};                       ///< Date of the note.
    TextField supno{this, "supno", 10};                           ///< Supplier code.
    TextField invono{this, "invono", 10};                         ///< Invoice number of the receiving.
    TextField curtype{this, "curtype", 3};                        ///< Currency, chosen from currency.
    NumberField amount{this, "amount", 14, 4};                    ///< Credit amount.
    LogicalField clsmark{this, "clsmark"};                        ///< Closed mark of the credit amount.
    NumberField comdis{this, "comdis", 14, 4};                    ///< Credit commission.
    LogicalField clsmarkc{this, "clsmarkc"};                      ///< Closed mark of the credit commission.
    MemoField desc{this, "desc"};                                 ///< Description.
    MemoField remark{this, "remark"};                             ///< Remark.

    std::vector<Tag> tags() const override { return {{"creditn", {tradeno}}}; }
    std::vector<Tag> moreOrders() const override { return {{"credits", {supno}}, {"crediti", {invono}}}; }
};
extern const Credit credit;

/// One row: the last serial number issued in each series.
struct Seqno : Table {
    using Table::Table;

    TextField outseqno{this, "outseqno", 10};
    TextField ocashseqno{this, "ocashseqno", 10};
    TextField inpseqno{this, "inpseqno", 10}; ///< Receivings.
    TextField icashseqno{this, "icashseqno", 10};
    TextField ordseqno{this, "ordseqno", 10};
    TextField poseqno{this, "poseqno", 10}; ///< Purchase orders.
    TextField quoseqno{this, "quoseqno", 10};
    TextField transeqno{this, "transeqno", 10};
    TextField borroseqno{this, "borroseqno", 10};
    TextField outbseqno{this, "outbseqno", 10};
    TextField inpbseqno{this, "inpbseqno", 10};
    TextField retseqno{this, "retseqno", 10};
    TextField chaseqno{this, "chaseqno", 10};
    TextField chkstockno{this, "chkstockno", 10};
    TextField bmgseqno{this, "bmgseqno", 10};
    TextField ppseqno{this, "ppseqno", 10}; ///< Requisitions.
};
extern const Seqno seqno;

/// Customers.
struct Ctm : Table {
    using Table::Table;

    TextField ctmno{this, "ctmno", 10};         ///< Customer code.
    TextField ctmname{this, "ctmname", 50};     ///< Customer name.
    TextField shortname{this, "shortname", 10}; ///< Short name.
    TextField tel1{this, "tel1", 20};           ///< Telephone, first number.
    TextField tel2{this, "tel2", 20};           ///< Telephone, second number.
    TextField fax1{this, "fax1", 20};           ///< Fax, first number.
    TextField fax2{this, "fax2", 20};           ///< Fax, second number.
    TextField mobtel{this, "mobtel", 20};       ///< Mobile telephone.
    TextField email{this, "email", 50};         ///< E-mail address.
    TextField addresss{this, "addresss", 60};   ///< Delivery address 1.
    TextField addresss2{this, "addresss2", 60}; ///< Delivery address 2.
    TextField addresss3{this, "addresss3", 60}; ///< Delivery address 3.
    TextField addressc{this, "addressc", 60};   ///< Company address.
    TextField addressr{this, "addressr", 60};   ///< Invoice address.
    TextField attention{this, "attention", 30}; ///< Contact person.
    std::vector<TextField> attention2to10 = numbered<TextField>("attention", 2, 10, 30);
    TextField president{this, "president", 30}; ///< Responsible person of the company.
    TextField payment{this, "payment", 40};
    NumberField paytype{this, "paytype", 1};      ///< 1 on delivery, 2 monthly; 0 not chosen.
    NumberField payday{this, "payday", 3};        ///< Days of the post-dated cheque.
    TextField idno{this, "idno", 8};              ///< Unified business number.
    NumberField debtday{this, "debtday", 2};      ///< Day of the month on which the account closes.
    NumberField credit{this, "credit", 10};       ///< Credit limit.
    NumberField usecredit{this, "usecredit", 10}; ///< Credit in use.
    NumberField debt{this, "debt", 14, 3};
    MemoField rem{this, "rem"}; ///< Remarks.
    NumberField initdebt{this, "initdebt", 14, 3};
    NumberField discrate{this, "discrate", 10, 4}; ///< Discount rate.
    TextField areano{this, "areano", 10};          ///< Postal code.
    TextField salesno{this, "salesno", 10};        ///< Code of the customer's salesperson.
    NumberField outside{this, "outside", 1};       ///< Dealer grade, 0 to 5.
    TextField placeno{this, "placeno", 10};        ///< Region code.
    DateField datadate{this, "datadate"};
    TextField kindno{this, "kindno", 10};
    NumberField ctmkindno{this, "ctmkindno", 1};
    TextField ectmname{this, "ectmname", 50};
    TextField abbrname{this, "abbrname", 10};
    std::vector<TextField> contact1to3 = numbered<TextField>("contact", 1, 3, 20);
    std::vector<TextField> sendtel1to3 = numbered<TextField>("sendtel", 1, 3, 20);
    std::vector<TextField> addr1to4 = numbered<TextField>("addr", 1, 4, 30);
    NumberField basevalue{this, "basevalue", 10};
    DateField startdate{this, "startdate"};
    TextField curtype{this, "curtype", 3};
    MemoField tbkname{this, "tbkname"};       ///< The customer's banks, free text.
    TextField taccount{this, "taccount", 20}; ///< Bank account number.
    TextField cur_p{this, "cur_p", 3};
    NumberField prepay{this, "prepay", 14, 4};
    TextField dts{this, "dts", 12};
    TextField website{this, "website", 50};
    TextField gradeno{this, "gradeno", 10};
    TextField markno{this, "markno", 10};
    TextField comeinno{this, "comeinno", 10};
    NumberField okrate{this, "okrate", 14, 4};
    TextField countryno{this, "countryno", 10};
    TextField seqno{this, "seqno", 4};
    std::vector<TextField> atel2to10 = numbered<TextField>("atel", 2, 10, 20);
    std::vector<TextField> aemail2to10 = numbered<TextField>("aemail", 2, 10, 50);
    NumberField taxmark{this, "taxmark", 1}; ///< Invoice: 1 triplicate, 2 duplicate, 3 zero-rated.
    NumberField ctmtype{this, "ctmtype", 1};
    DateField birthdate{this, "birthdate"};
    NumberField sex{this, "sex", 1};
    DateField enddate{this, "enddate"};
    NumberField smark{this, "smark", 1};
    TextField srem{this, "srem", 40};
    TextField cidno{this, "cidno", 10};
    NumberField tax{this, "tax", 10};
    TextField ctmkname{this, "ctmkname", 20};
    std::vector<TextField> udcname1to5 = numbered<TextField>("udcname", 1, 5, 20);
    std::vector<TextField> photo01to04 = numbered<TextField>("photo0", 1, 4, 50);
    TextField ctmnote{this, "ctmnote", 50};

    std::vector<Tag> tags() const override
    {
        return {{"ctmm", {ctmname}},
                {"ctmt", {tel1}},
                {"ctmid", {idno}},
                {"ctmad", {addressc}},
                {"ctmn", {ctmno}}};
    }
    std::vector<Tag> moreOrders() const override { return {{"ctmf", {fax1}}}; }
};
extern const Ctm ctm;

/// Inquiry files, one for each supplier.
struct Squot : Table {
    using Table::Table;

    TextField supno{this, "supno", 10}; ///< Supplier code.
    DateField indate{this, "indate"};   ///< File date.
    MemoField rem{this, "rem"};         ///< Remark.

    std::vector<Tag> tags() const override { return {{"squotn", {supno}}}; }
};
extern const Squot squot;

/// Goods that suppliers quoted.
struct Sqitem : Table {
    using Table::Table;

    TextField supno{this, "supno", 10};              ///< Supplier of the file.
    DateField datadate{this, "datadate"};            ///< Quotation date.
    TextField goodno{this, "goodno", 20};            ///< Goods code.
    TextField sgoodno{this, "sgoodno", 25};          ///< The supplier's own item number for the goods.
    NumberField saleprice{this, "saleprice", 14, 4}; ///< Quoted unit price.
    TextField minqty{this, "minqty", 20};
    TextField note1{this, "note1", 20};            ///< Note.
    TextField curtype{this, "curtype", 3};         ///< Currency of the quote.
    NumberField tradeqty{this, "tradeqty", 13, 3}; ///< Quoted quantity.

    std::vector<Tag> tags() const override { return {{"sqitemn", {supno}}, {"sqgoodn", {goodno, supno}}}; }
    bool keepsPlaces() const override { return true; }
};
extern const Sqitem sqitem;

/// Lines of requisitions.
struct Poitem : Table {
    using Table::Table;

    TextField prepono{this, "prepono", 10, Role::DocumentNumber}; ///< Requisition number.
    DateField datadate{this, "datadate"};                         ///< The header's order date.
    TextField supno{this, "supno", 10};                           ///< The header's supplier.
    TextField goodno{this, "goodno", 20};                         ///< Goods code.
    DateField shipdate{this, "shipdate"};                         ///< Requested delivery date.
    NumberField tradeqty{this, "tradeqty", 13, 3};                ///< Quantity.
    NumberField saleprice{this, "saleprice", 14, 4};              ///< Unit price.
    NumberField shipqty{this, "shipqty", 13, 3};
    TextField clsmark{this, "clsmark", 1};
    NumberField pquan1{this, "pquan1", 10, 4}; ///< Units per package of the first kind.
    NumberField pquan2{this, "pquan2", 10, 4}; ///< Units per package of the second kind.
    NumberField pqty1{this, "pqty1", 13, 3};   ///< Number of packages of the first kind.
    NumberField pqty2{this, "pqty2", 13, 3};   ///< Number of packages of the second kind.
    NumberField pqty4{this, "pqty4", 13, 3};   ///< Loose units.
    TextField punit1{this, "punit1", 4};       ///< Unit name of the first package kind.
    TextField punit2{this, "punit2", 4};       ///< Unit name of the second package kind.
    TextField unit{this, "unit", 4};           ///< Unit of the quantity.
    TextField curtype{this, "curtype", 3};     ///< The header's currency.
    MemoField desc2{this, "desc2"};
    TextField packing{this, "packing", 40};
    TextField salcno{this, "salcno", 10, Role::DocumentNumber}; ///< The header's customer-order number.
    TextField prodno{this, "prodno", 20};
    TextField mark{this, "mark", 101};
    DateField lastin{this, "lastin"};
    NumberField exrate{this, "exrate", 10, 4}; ///< The header's exchange rate.
    TextField rem{this, "rem", 40};
    MemoField rem1{this, "rem1"};
    TextField gnote1{this, "gnote1", 40};
    TextField gnote2{this, "gnote2", 40};
    TextField gnote3{this, "gnote3", 40};
    TextField gnote4{this, "gnote4", 40};
    TextField gnote5{this, "gnote5", 40};
    TextField gnote15{this, "gnote15", 40};

    std::vector<Tag> tags() const override
    {
        return {{"poitemn", {prepono}}, {"poitemng", {prepono, goodno, shipdate}}};
    }
};
extern const Poitem poitem;

/// Purchase requisitions.
struct Prepo : Table {
    using Table::Table;

    TextField prepono{this, "prepono", 10, Role::DocumentNumber}; ///< Requisition number, the key.
    DateField datadate{this, "datadate"};                         ///< Order date.
    TextField supno{this, "supno", 10};                           ///< Supplier code.
    NumberField taxmark{this, "taxmark", 1};     ///< Invoice: 1 triplicate, 2 duplicate, 3 zero-rated.
    NumberField amount{this, "amount", 14, 3};   ///< Subtotal.
    NumberField tamount{this, "tamount", 14, 3}; ///< Total = amount + tax.
    NumberField tax{this, "tax", 10};            ///< Tax in whole units.
    MemoField rem{this, "rem"};                  ///< Remark.
    TextField salesno{this, "salesno", 10};      ///< Buyer, a code of sales.
    TextField payment{this, "payment", 60};      ///< Payment terms.
    NumberField exrate{this, "exrate", 10, 4};   ///< Exchange rate to NT$.
    TextField curtype{this, "curtype", 3};       ///< Currency, chosen from currency.
    TextField term{this, "term", 60};
    TextField dts{this, "dts", 12};
    TextField for1{this, "for1", 60};
    TextField salcno{this, "salcno", 10, Role::DocumentNumber}; ///< Customer-order number.
    TextField ctmno{this, "ctmno", 10};
    DateField cfmdate{this, "cfmdate"};
    NumberField commission{this, "commission", 10, 4};
    NumberField discrate{this, "discrate", 10, 4};
    NumberField prepay{this, "prepay", 14, 4};
    MemoField remark{this, "remark"};
    DateField shipdate{this, "shipdate"};
    TextField dstn{this, "dstn", 60};
    TextField loaddstn{this, "loaddstn", 60};
    TextField pline1{this, "pline1", 60};
    TextField pline2{this, "pline2", 60};
    TextField pline3{this, "pline3", 60};
    TextField pline4{this, "pline4", 60};
    TextField pline5{this, "pline5", 60};
    TextField shipmark{this, "shipmark", 250};
    TextField installer{this, "installer", 20};
    DateField indate{this, "indate"};
    TextField checker{this, "checker", 20};
    TextField shipment{this, "shipment", 60};
    NumberField clsmark{this, "clsmark", 1};
    NumberField workcost{this, "workcost", 14, 4};
    TextField titleno{this, "titleno", 10};

    std::vector<Tag> tags() const override { return {{"prepon", {prepono}}, {"prepod", {datadate}}}; }
    std::vector<Tag> moreOrders() const override { return {{"prepos", {supno}}, {"prepoc", {salcno}}}; }
};
extern const Prepo prepo;

/// Customer orders, which another system writes.
struct Salc : Table {
    using Table::Table;

    TextField salcno{this, "salcno", 10, Role::DocumentNumber}; ///< Customer-order number, the key.
    DateField datadate{this, "datadate"};                       ///< Order date.
    TextField ctmno{this, "ctmno", 10};                         ///< Customer code.
    NumberField taxmark{this, "taxmark", 1};
    NumberField tamount{this, "tamount", 14, 3}; ///< Order amount.
    NumberField tax{this, "tax", 10};
    MemoField rem{this, "rem"};
    TextField salesno{this, "salesno", 10}; ///< Salesperson, a code of sales.
    TextField payment{this, "payment", 50};
    NumberField amount{this, "amount", 14, 3};
    NumberField discrate{this, "discrate", 10, 4};
    TextField contacter{this, "contacter", 30};
    TextField buyno{this, "buyno", 15};
    TextField curtype{this, "curtype", 3};     ///< Currency of the order.
    NumberField exrate{this, "exrate", 10, 4}; ///< Exchange rate of the order.
    TextField priterm{this, "priterm", 50};
    TextField shipway{this, "shipway", 20};
    TextField ordtype{this, "ordtype", 10};
    NumberField commission{this, "commission", 10, 4};
    TextField loadport{this, "loadport", 20};
    TextField destport{this, "destport", 20};
    TextField agentno{this, "agentno", 10};
    TextField installer{this, "installer", 10};
    MemoField remark{this, "remark"};
    DateField indate{this, "indate"};
    TextField shipmark{this, "shipmark", 250};
    TextField quotno{this, "quotno", 10};
    TextField shipto{this, "shipto", 20};
    TextField shipfrom{this, "shipfrom", 20};
    NumberField prepay{this, "prepay", 14, 4};
    TextField dts{this, "dts", 12};
    TextField titleno{this, "titleno", 10};
    TextField ctmpo{this, "ctmpo", 30}; ///< The customer's own order number.
    TextField photopath{this, "photopath", 30};
    NumberField oamount{this, "oamount", 14, 4};
    TextField aitem1{this, "aitem1", 40};
    TextField aitem2{this, "aitem2", 40};
    TextField aitem3{this, "aitem3", 40};
    NumberField amt1{this, "amt1", 14, 4};
    NumberField amt2{this, "amt2", 14, 4};
    NumberField amt3{this, "amt3", 14, 4};
    TextField pitem1{this, "pitem1", 40};
    TextField pitem2{this, "pitem2", 40};
    TextField pitem3{this, "pitem3", 40};
    NumberField pamt1{this, "pamt1", 14, 4};
    NumberField pamt2{this, "pamt2", 14, 4};
    NumberField pamt3{this, "pamt3", 14, 4};
    NumberField chaamt{this, "chaamt", 14, 4};
    NumberField moneypay{this, "moneypay", 14, 4};
    NumberField unpay{this, "unpay", 14, 4};
    TextField clspremark{this, "clspremark", 1};
    TextField clsmark{this, "clsmark", 1};
    TextField nwunit{this, "nwunit", 6};
    TextField measunit{this, "measunit", 6};
    NumberField nwrate{this, "nwrate", 10, 5};
    NumberField measrate{this, "measrate", 10, 5};
    TextField signo{this, "signo", 2};
    TextField addresss{this, "addresss", 40};
    TextField udfkey1{this, "udfkey1", 40};
    TextField udfkey2{this, "udfkey2", 40};
    TextField udfkey3{this, "udfkey3", 40};
    TextField udfkey4{this, "udfkey4", 40};
    TextField udfkey5{this, "udfkey5", 40};

    std::vector<Tag> tags() const override { return {{"salcn", {salcno}}, {"salcc", {ctmpo}}}; }
};
extern const Salc salc;

/// Lines of customer orders.
struct Sitem : Table {
    using Table::Table;

    TextField salcno{this, "salcno", 10, Role::DocumentNumber}; ///< Order number of the line's header.
    DateField datadate{this, "datadate"};                       ///< The order's date, carried on each line.
    TextField ctmno{this, "ctmno", 10};              ///< The order's customer, carried on each line.
    TextField goodno{this, "goodno", 20};            ///< Goods code.
    DateField shipdate{this, "shipdate"};            ///< Delivery date of the line.
    NumberField tradeqty{this, "tradeqty", 13, 3};   ///< Ordered quantity.
    NumberField saleprice{this, "saleprice", 14, 4}; ///< Unit price.
    NumberField shipqty{this, "shipqty", 13, 3};
    TextField clsmark{this, "clsmark", 1};
    NumberField discrate{this, "discrate", 10, 4};
    NumberField saleprice2{this, "saleprice2", 14, 4};
    NumberField pquan1{this, "pquan1", 10, 4};
    NumberField pquan2{this, "pquan2", 10, 4};
    NumberField pqty1{this, "pqty1", 13, 3};
    NumberField pqty2{this, "pqty2", 13, 3};
    NumberField pqty4{this, "pqty4", 13, 3};
    TextField punit1{this, "punit1", 4};
    TextField punit2{this, "punit2", 4};
    TextField unit{this, "unit", 4};
    TextField curtype{this, "curtype", 3};
    MemoField desc2{this, "desc2"};
    TextField packing{this, "packing", 40};
    NumberField cost{this, "cost", 14, 4};
    NumberField line_no{this, "line_no", 5, 1};
    NumberField poqty{this, "poqty", 13, 3}; ///< Already placed with suppliers.
    NumberField exrate{this, "exrate", 10, 4};
    NumberField pquan{this, "pquan", 7};
    NumberField nw{this, "nw", 8, 3};
    NumberField gw{this, "gw", 8, 3};
    NumberField meas{this, "meas", 8, 3};
    std::vector<TextField> gnote1to15 = numbered<TextField>("gnote", 1, 15, 40);
    TextField rem{this, "rem", 40};
    MemoField rem1{this, "rem1"};
    std::vector<TextField> gcolor1to15 = numbered<TextField>("gcolor", 1, 15, 20);
    std::vector<TextField> ctmgno1to15 = numbered<TextField>("ctmgno", 1, 15, 20);
    std::vector<NumberField> gqty1to15 = numbered<NumberField>("gqty", 1, 15, 13, 3);

    std::vector<Tag> tags() const override
    {
        return {
            {"sitemn", {salcno}}, {"sitemng", {salcno, goodno}}, {"sitemngp", {salcno, goodno, shipdate}}};
    }
};
extern const Sitem sitem;

/// Goods.
struct Goods : Table {
    using Table::Table;

    TextField goodno{this, "goodno", 20};            ///< Goods code.
    TextField goodname{this, "goodname", 40};        ///< Chinese name.
    TextField spec{this, "spec", 40};                ///< Specification.
    NumberField quantity{this, "quantity", 13, 3};   ///< In stock; moved by receivings.
    NumberField safeqty{this, "safeqty", 13, 3};     ///< Safety stock.
    TextField stocks{this, "stocks", 15};            ///< Storage location.
    NumberField listprice{this, "listprice", 14, 4}; ///< Standard selling price.
    TextField cur_c{this, "cur_c", 3};
    NumberField cost{this, "cost", 14, 4}; ///< Average cost.
    TextField cur_s{this, "cur_s", 3};
    TextField unit{this, "unit", 4}; ///< Unit of measure.
    TextField unitf{this, "unitf", 4};
    TextField supno{this, "supno", 10};   ///< Main supplier.
    TextField kindno{this, "kindno", 10}; ///< Goods kind, chosen from the list of kinds.
    NumberField initqty{this, "initqty", 13, 3};
    NumberField pquan{this, "pquan", 10, 4};
    NumberField pquan1{this, "pquan1", 10, 4}; ///< Conversion value of the large unit punit1.
    TextField punit1{this, "punit1", 4};       ///< Large unit.
    NumberField pquan2{this, "pquan2", 10, 4}; ///< Conversion value of the middle unit punit2.
    TextField punit2{this, "punit2", 4};       ///< Middle unit.
    MemoField desc1{this, "desc1"};            ///< English description.
    MemoField desc2{this, "desc2"};            ///< Chinese description.
    DateField lastout{this, "lastout"};        ///< Date of the last issue.
    DateField lastin{this, "lastin"};          ///< Date of the last receipt.
    MemoField rem{this, "rem"};
    NumberField nw{this, "nw", 8, 3};    ///< Net weight.
    NumberField gw{this, "gw", 8, 3};    ///< Gross weight of one unit.
    TextField gwunit{this, "gwunit", 4}; ///< Weight unit, for example KG.
    NumberField gweight{this, "gweight", 8, 3};
    NumberField meas{this, "meas", 8, 3};              ///< Measurement.
    TextField photopath{this, "photopath", 50};        ///< Path of the goods picture file.
    NumberField discrate{this, "discrate", 10, 4};     ///< Discount rate, in percent.
    NumberField listprice1{this, "listprice1", 14, 4}; ///< Dealer price for dealer grade 1.
    NumberField listprice2{this, "listprice2", 14, 4}; ///< Dealer price for dealer grade 2.
    NumberField listprice3{this, "listprice3", 14, 4}; ///< Dealer price for dealer grade 3.
    NumberField listprice4{this, "listprice4", 14, 4}; ///< Dealer price for dealer grade 4.
    NumberField listprice5{this, "listprice5", 14, 4}; ///< Dealer price for dealer grade 5.
    TextField sgoodno{this, "sgoodno", 30};            ///< The maker's goods number.
    TextField gbarcode{this, "gbarcode", 25};          ///< Barcode number.
    NumberField poday{this, "poday", 10};
    NumberField poqty{this, "poqty", 13, 3};
    NumberField lowqty{this, "lowqty", 13, 3};
    NumberField upqty{this, "upqty", 13, 3};
    NumberField lastpri{this, "lastpri", 14, 4};
    NumberField lastcost{this, "lastcost", 14, 4};
    NumberField artcost{this, "artcost", 14, 4};
    NumberField mancost{this, "mancost", 14, 4};
    NumberField manucost{this, "manucost", 14, 4};
    NumberField oemcost{this, "oemcost", 14, 4};
    NumberField levelman{this, "levelman", 14, 4};
    NumberField levelmau{this, "levelmau", 14, 4};
    NumberField leveloem{this, "leveloem", 14, 4};
    TextField model{this, "model", 10};
    TextField size1{this, "size1", 10}; ///< Type, printed on barcode labels.
    TextField mark1{this, "mark1", 10};
    TextField cur_li{this, "cur_li", 3};
    TextField cur_lc{this, "cur_lc", 3};
    NumberField totcost{this, "totcost", 14, 4};
    NumberField totlevel{this, "totlevel", 14, 4};
    NumberField grate{this, "grate", 10, 4}; ///< Import duty rate, in percent.
    TextField packing{this, "packing", 40};
    TextField dts{this, "dts", 12};
    DateField datadate{this, "datadate"};
    NumberField measunit{this, "measunit", 10, 4}; ///< Measurement of one unit, in cubic metres.
    NumberField scost{this, "scost", 14, 4};       ///< Standard cost.
    NumberField pkqty{this, "pkqty", 13, 4};
    NumberField stopmark{this, "stopmark", 1};
    MemoField desc11{this, "desc11"};
    MemoField desc12{this, "desc12"};
    TextField packing2{this, "packing2", 40};
    NumberField pdcost{this, "pdcost", 14, 3};
    NumberField pdcost1{this, "pdcost1", 14, 3};
    std::vector<TextField> udcname1to15 = numbered<TextField>("udcname", 1, 15, 20);
    NumberField unitgw{this, "unitgw", 14, 4};    ///< Gross weight of one unit.
    TextField ugwexpress{this, "ugwexpress", 50}; ///< The formula that unitgw was worked out from.

    std::vector<Tag> tags() const override
    {
        return {{"goodn", {goodno}}, {"goodna", {goodname}}, {"goodbc", {gbarcode}}};
    }
    std::vector<Tag> moreOrders() const override
    {
        return {{"goodsp", {spec}}, {"goodsu", {supno}}, {"goodsg", {sgoodno}}};
    }
};
extern const Goods goods;

/// Lines of receivings.
struct Ipitem : Table {
    using Table::Table;

    TextField tradeno{this, "tradeno", 10, Role::DocumentNumber}; ///< Receiving number of the header.
    TextField supno{this, "supno", 10};                           ///< Supplier number.
    NumberField line_no{this, "line_no", 5};                      ///< Line number within the receiving.
    DateField tradedate{this, "tradedate"};                       ///< Receiving date.
    TextField goodno{this, "goodno", 20};                         ///< Goods number, a key of goods.
    DateField shipdate{this, "shipdate"};            ///< Delivery date of the purchase-order line received.
    NumberField saleprice{this, "saleprice", 14, 4}; ///< Unit price in the receiving's currency.
    NumberField tradeqty{this, "tradeqty", 13, 3};   ///< Received quantity.
    NumberField shipqty{this, "shipqty", 13, 3};     ///< Open on the order line when it was picked.
    TextField pono{this, "pono", 10,
                   Role::DocumentNumber};      ///< Purchase-order number, of the order line received.
    NumberField pquan1{this, "pquan1", 10, 4}; ///< Counting units per large unit.
    NumberField pquan2{this, "pquan2", 10, 4}; ///< Counting units per middle unit.
    NumberField pqty1{this, "pqty1", 13, 3};   ///< Number of large units.
    NumberField pqty2{this, "pqty2", 13, 3};   ///< Number of middle units.
    NumberField pqty4{this, "pqty4", 13, 3};   ///< Loose counting units.
    TextField punit1{this, "punit1", 4};       ///< Large unit.
    TextField punit2{this, "punit2", 4};       ///< Middle unit.
    TextField unit{this, "unit", 4};           ///< Counting unit.
    TextField sgateno{this, "sgateno", 20, Role::DocumentNumber}; ///< Small bill-of-lading number.
    TextField gmark{this, "gmark", 1};
    TextField curtype{this, "curtype", 3}; ///< The order line's currency, which is blank.
    NumberField exrate{this, "exrate", 10, 4};
    TextField recpno{this, "recpno", 10};
    TextField rem{this, "rem", 40};
    MemoField rem1{this, "rem1"};
    TextField gnote1{this, "gnote1", 40};
    TextField gnote2{this, "gnote2", 40};
    TextField gnote3{this, "gnote3", 40};
    TextField gnote4{this, "gnote4", 40};
    TextField gnote5{this, "gnote5", 40};
    TextField gnote15{this, "gnote15", 40};
    NumberField orgsaleprice{this, "orgsaleprice", 14, 4}; ///< Reference unit price.

    std::vector<Tag> tags() const override
    {
        return {{"ipitemn", {tradeno}},
                {"ipitemng", {tradeno, line_no}},
                {"ipitemd", {tradedate}},
                {"ipitemb", {sgateno}},
                {"ipitemp", {pono, goodno, shipdate}},
                {"ipitemgs", {goodno, supno, tradedate}}};
    }
};
extern const Ipitem ipitem;

/// Receivings.
struct Inp : Table {
    using Table::Table;

    TextField tradeno{this, "tradeno", 10, Role::DocumentNumber}; ///< Receiving number.
    TextField pono{this, "pono", 10, Role::DocumentNumber};
    TextField supno{this, "supno", 10};     ///< Supplier number, a key of sup.
    DateField tradedate{this, "tradedate"}; ///< Receiving date.
    TextField recpno{this, "recpno", 10};
    TextField addresss{this, "addresss", 50};
    NumberField taxmark{this, "taxmark", 1};   ///< Invoice: 1 triplicate, 2 duplicate, 3 zero-rated.
    NumberField amount{this, "amount", 14, 4}; ///< Subtotal.
    NumberField tax{this, "tax", 10};          ///< Value-added tax.
    TextField salesno{this, "salesno", 10};
    TextField stno{this, "stno", 10}; ///< Warehouse, a key of stock.
    NumberField moneypay{this, "moneypay", 14, 4};
    NumberField discount{this, "discount", 14, 4};
    NumberField tpay{this, "tpay", 14, 4};
    NumberField tdis{this, "tdis", 14, 4};
    TextField clsmark{this, "clsmark", 1};
    NumberField tamount{this, "tamount", 14, 4}; ///< Total.
    NumberField unpay{this, "unpay", 14, 4};
    TextField remark{this, "remark", 50};
    TextField monthsec{this, "monthsec", 4};
    TextField sendtype{this, "sendtype", 12};
    NumberField exrate{this, "exrate", 10, 4}; ///< Exchange rate of the receiving's currency.
    TextField curtype{this, "curtype", 3};     ///< Currency code, a key of currency.
    TextField accno{this, "accno", 10};
    NumberField carcost{this, "carcost", 12, 2};
    NumberField toolcost{this, "toolcost", 12, 2};
    NumberField elsecost{this, "elsecost", 12, 2};
    NumberField payamo{this, "payamo", 14, 4};
    TextField payment{this, "payment", 60};                       ///< Payment terms.
    TextField invono{this, "invono", 10};                         ///< The supplier's invoice number.
    NumberField discrate{this, "discrate", 10, 4};                ///< Discount rate in percent.
    NumberField postage{this, "postage", 10, 2};                  ///< Postage.
    NumberField commission{this, "commission", 14, 4};            ///< Commission rate in percent.
    NumberField profit{this, "profit", 14, 4};                    ///< Commission amount.
    TextField sgateno{this, "sgateno", 20, Role::DocumentNumber}; ///< Small bill-of-lading number.
    TextField billno{this, "billno", 15, Role::DocumentNumber};   ///< Redemption document number.
    TextField ctmno{this, "ctmno", 10};                           ///< Customer number, a key of ctm.
    NumberField stmark{this, "stmark", 1};
    TextField tkindno{this, "tkindno", 10};
    TextField deptno{this, "deptno", 2};
    TextField caseno{this, "caseno", 10};
    NumberField transmark{this, "transmark", 1}; ///< Transit trade: 1 no, 2 yes.
    TextField dts{this, "dts", 12};              ///< Source tag.
    MemoField rem{this, "rem"};                  ///< Free remarks.
    DateField invdate{this, "invdate"};          ///< Invoice date.
    TextField udfkey1{this, "udfkey1", 40};      ///< User-defined field one.
    TextField udfkey2{this, "udfkey2", 40};      ///< User-defined field two, hidden in the same way.
    TextField udfkey3{this, "udfkey3", 40};      ///< User-defined field three, hidden.
    TextField udfkey4{this, "udfkey4", 40};      ///< User-defined field four, hidden.
    TextField udfkey5{this, "udfkey5", 40};      ///< User-defined field five, hidden.
    TextField orderno{this, "orderno", 20};      ///< Reference number.

    std::vector<Tag> tags() const override
    {
        return {{"inpd", {tradedate}}, {"inpn", {tradeno}, true}, {"inpv", {invono}}, {"inpb", {sgateno}}};
    }
    std::vector<Tag> moreOrders() const override { return {{"inps", {supno}}, {"inpbi", {billno}}}; }
};
extern const Inp inp;

/// The layout of suppliers, which customs brokers share.
struct Partner : Table {
    Partner(const QString& name, int englishWidth) : Table(name), englishWidth(englishWidth) {}

    const int englishWidth; ///< Of each line of the English address.

    TextField supno{this, "supno", 10};         ///< Supplier code.
    TextField supname{this, "supname", 50};     ///< Chinese name.
    TextField shortname{this, "shortname", 10}; ///< Chinese short name.
    TextField tel1{this, "tel1", 20};           ///< Telephone, first number.
    TextField tel2{this, "tel2", 20};           ///< Telephone, second number.
    TextField fax1{this, "fax1", 20};           ///< Fax, first number.
    TextField fax2{this, "fax2", 20};           ///< Fax, second number.
    TextField mobtel{this, "mobtel", 20};       ///< Mobile telephone.
    TextField email{this, "email", 50};         ///< E-mail address.
    TextField addresss{this, "addresss", 50};   ///< Factory address.
    TextField addressc{this, "addressc", 50};   ///< Company address.
    TextField addressr{this, "addressr", 50};   ///< Invoice address.
    TextField attention{this, "attention", 20}; ///< Contact person.
    std::vector<TextField> attention2to4 = numbered<TextField>("attention", 2, 4, 20);
    TextField president{this, "president", 20}; ///< Responsible person of the company.
    TextField payment{this, "payment", 40};
    TextField idno{this, "idno", 8}; ///< Unified business number.
    NumberField credit{this, "credit", 10};
    NumberField debt{this, "debt", 14, 3};
    MemoField rem{this, "rem"}; ///< Remarks.
    NumberField initdebt{this, "initdebt", 14, 3};
    TextField areano{this, "areano", 10}; ///< Postal code.
    TextField salesno{this, "salesno", 10};
    NumberField paytype{this, "paytype", 1}; ///< 1 on delivery, 2 monthly; 0 not chosen.
    NumberField payday{this, "payday", 3};   ///< Days of the post-dated cheque, 0 to 999.
    NumberField debtday{this, "debtday", 2}; ///< Day of the month on which the account closes.
    TextField sterm{this, "sterm", 60};
    TextField shipment{this, "shipment", 60};
    TextField lcbank{this, "lcbank", 200};
    TextField ttbank{this, "ttbank", 200};
    TextField mainprd{this, "mainprd", 250};
    TextField countryno{this, "countryno", 10};
    TextField for1{this, "for1", 200};
    TextField esupname{this, "esupname", 50};     ///< English name.
    TextField abbrname{this, "abbrname", 10};     ///< English short name.
    TextField addr1{this, "addr1", englishWidth}; ///< English address, line 1.
    TextField addr2{this, "addr2", englishWidth}; ///< English address, line 2.
    TextField addr3{this, "addr3", englishWidth}; ///< English address, line 3.
    TextField addr4{this, "addr4", englishWidth}; ///< English address, line 4.
    TextField curtype{this, "curtype", 3};
    DateField datadate{this, "datadate"};
    TextField dts{this, "dts", 12};
    TextField rem1{this, "rem1", 50};
    TextField rem2{this, "rem2", 50};
    NumberField prepay{this, "prepay", 14, 4};
    NumberField discrate{this, "discrate", 10, 4};
    std::vector<TextField> udcname1to5 = numbered<TextField>("udcname", 1, 5, 20);
    NumberField taxmark{this, "taxmark", 1}; ///< Invoice: 1 triplicate, 2 duplicate, 3 zero-rated.

    std::vector<Tag> tags() const override
    {
        return {{tableName() + "n", {supno}}, {tableName() + "id", {idno}}};
    }
    std::vector<Tag> moreOrders() const override
    {
        return {{tableName() + "na", {supname}},
                {tableName() + "t", {tel1}},
                {tableName() + "f", {fax1}},
                {tableName() + "ad", {addressc}}};
    }
};
extern const Partner sup;

/// Names ending in _v are edit views and item views; those ending in _sv serve pick lists.
extern const View ctm_sv, ctmgood_v, sup_sv, goods_sv, sales_v, sales_sv, kind_v, stock_v, stock_sv, sig_sv,
    bom_v, bitem_v, post_v, post_sv, psitem_v, po_v, po_sv, pitem_v, inp_v, inp_sv, ipitem_v, addr_sv, cur_v,
    pitem_sv, bkcredit_v, bkcredit_sv, credit_sv, salc_v, salc_sv, sitem_v, ipsgno_sv, bom_sv, sqitem_v,
    squot_v, poitem_v, prepo_sv, prepo_v, goods_uv;

extern const DatabaseDefinition definition;

} // namespace tarvo::st
