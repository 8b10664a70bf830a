/*
 * Defines the table objects of the import database, the views over them and the definition that
 * gathers both. The order matters: objects in one source file are built from top to bottom, and
 * the views take fields of the tables, so each table must stand above its views. An edit view on a
 * header usually has an item view on the lines that carry the same number, as `lc_v` and
 * `lcitem_v` do through `tradeno`.
 */
#include "schema/ip.h"

namespace tarvo::ip {

const Lc lc{"lc"};
const Lcitem lcitem{"lcitem"};
const Lcpay lcpay{"lcpay"};
const Lcpitem lcpitem{"lcpitem"};
const Bkbrow bkbrow{"bkbrow"};
const Ipseqno ipseqno{"ipseqno"};
const Dapay dapay{"dapay"};
// `dapitem`, `dppitem` and `ttpitem` share one type and differ by name alone. Their tag is made
// from that name, so "dapitem" gives "dapitemn"; renaming a table renames its tag.
const WriteOffItem dapitem{"dapitem"};
const Dppay dppay{"dppay"};
const WriteOffItem dppitem{"dppitem"};
const Ttpay ttpay{"ttpay"};
const WriteOffItem ttpitem{"ttpitem"};
const Incost incost{"incost"};
const Incosti incosti{"incosti"};
const Phrase phrase{"phrase"};
const Useritem useritem{"useritem"};
const Usermark usermark{"usermark"};
const Bkpay bkpay{"bkpay"};
const Bkpitem bkpitem{"bkpitem"};
const Helpqv helpqv{"helpqv"};
const Phmst phmst{"phmst"};
// Customs brokers reuse the partner type of the `st` schema, so a change to that type reaches this
// table as well.
const st::Partner supg{"supg", 30};

const View lc_v{"lc_v", View::Edit, lc.tradeno};
const View lcitem_v{"lcitem_v", View::Item, lcitem.tradeno, {lcitem.tradeno, lcitem.pono}};
const View lc_sv{"lc_sv",
                 View::LookUp,
                 lc.tradeno,
                 {lc.tradeno},
                 {lc.tradeno, lc.lcno, lc.bankno, lc.datadate, lc.supno, lc.ipno}};
// Looks up by the bank's `lcno`, where `lc_sv` goes by the serial number `tradeno`; it also brings
// the rate.
const View lc_sv1{"lc_sv1",
                  View::LookUp,
                  lc.lcno,
                  {lc.tradeno},
                  {lc.tradeno, lc.rate, lc.bankno, lc.datadate, lc.supno, lc.ipno, lc.lcno}};
const View lcpitem_v{"lcpitem_v", View::Item, lcpitem.billno, {lcpitem.billno, lcpitem.tradeno}};
const View lcpay_v{"lcpay_v", View::Edit, lcpay.billno};
const View lcpay_sv{"lcpay_sv",
                    View::LookUp,
                    lcpay.billno,
                    {lcpay.billno},
                    {lcpay.billno, lcpay.lcno, lcpay.datadate, lcpay.bankno, lcpay.sgateno, lcpay.curtype,
                     lcpay.bgateno, lcpay.outpno}};
const View dapay_v{"dapay_v", View::Edit, dapay.billno};
const View dapay_sv{"dapay_sv",
                    View::LookUp,
                    dapay.billno,
                    {dapay.billno},
                    {dapay.billno, dapay.datadate, dapay.lcno, dapay.bankno, dapay.supno, dapay.sgateno}};
const View dapitem_v{"dapitem_v", View::Item, dapitem.billno, {dapitem.billno, dapitem.tradeno}};
const View dppay_v{"dppay_v", View::Edit, dppay.billno};
const View dppitem_v{"dppitem_v", View::Item, dppitem.billno, {dppitem.billno, dppitem.tradeno}};
const View dppay_sv{"dppay_sv",
                    View::LookUp,
                    dppay.billno,
                    {dppay.billno},
                    {dppay.billno, dppay.datadate, dppay.lcno, dppay.bankno, dppay.supno, dppay.sgateno}};
const View ttpay_v{"ttpay_v", View::Edit, ttpay.billno};
const View ttpitem_v{"ttpitem_v", View::Item, ttpitem.billno, {ttpitem.billno, ttpitem.tradeno}};
const View ttpay_sv{"ttpay_sv",
                    View::LookUp,
                    ttpay.billno,
                    {ttpay.billno},
                    {ttpay.billno, ttpay.lcno, ttpay.datadate, ttpay.bankno, ttpay.supno, ttpay.sgateno}};
const View usermark_v{"usermark_v", View::Edit, usermark.logno};
const View useritem_v{"useritem_v", View::Item, useritem.logno, {useritem.logno, useritem.funno}};
// The lines of a phrase group: `phmstno` ties them to the group header that `phmst_v` edits.
const View phrase_v{"phrase_v", View::Item, phrase.phmstno, {phrase.phrasename}};
const View phrase_sv{"phrase_sv", View::LookUp, phrase.phraseno, {phrase.phrasename}};
const View bkpay_v{"bkpay_v", View::Edit, bkpay.bkpayno};
const View bkpitem_v{"bkpitem_v", View::Item, bkpitem.bkpayno, {bkpitem.bkpayno, bkpitem.billno}};
// Names the same two fields, in the same order, as the table's further order "bkbrowe".
const View bkbrow_sv{"bkbrow_sv", View::LookUp, bkbrow.billno, {bkbrow.billno, bkbrow.edate}};
const View bkpay_sv{"bkpay_sv", View::LookUp, bkpay.bkpayno};
const View usermark_sv{"usermark_sv", View::LookUp, usermark.logno};
const View phmst_v{"phmst_v", View::Edit, phmst.phmstno};
const View supg_sv{"supg_sv", View::LookUp, supg.supno};
const View incost_v{"incost_v", View::Edit, incost.sgateno};
const View incost_sv{"incost_sv", View::LookUp, incost.sgateno};
// Joined to its sheet by the small bill-of-lading number, the same field that keys `incost_v`; the
// sheet has no separate serial number.
const View incosti_v{"incosti_v", View::Item, incosti.sgateno};
const View helpqv_sv{
    "helpqv_sv", View::LookUp, helpqv.helpno, {helpqv.helpno}, {helpqv.helpno, helpqv.topic}};

// Holds the addresses of the objects above, 22 tables and 31 views. Defining a table or view does
// not enter it here by itself, so a new one needs its own entry in the matching list. `ipseqno`
// appears among the tables only, as no view is defined on it.
const DatabaseDefinition definition{
    "ip",
    {&lc,      &lcitem, &lcpay,   &lcpitem, &bkbrow,   &ipseqno,  &dapay, &dapitem, &dppay,  &dppitem, &ttpay,
     &ttpitem, &incost, &incosti, &phrase,  &useritem, &usermark, &bkpay, &bkpitem, &helpqv, &phmst,   &supg},
    {&lc_v,        &lcitem_v,   &lc_sv,    &lc_sv1,    &lcpitem_v, &lcpay_v,   &lcpay_sv,  &dapay_v,
     &dapay_sv,    &dapitem_v,  &dppay_v,  &dppitem_v, &dppay_sv,  &ttpay_v,   &ttpitem_v, &ttpay_sv,
     &usermark_v,  &useritem_v, &phrase_v, &phrase_sv, &bkpay_v,   &bkpitem_v, &bkbrow_sv, &bkpay_sv,
     &usermark_sv, &phmst_v,    &supg_sv,  &incost_v,  &incost_sv, &incosti_v, &helpqv_sv}};

} // namespace tarvo::ip
