#include "schema/st.h"

namespace tarvo::st {

const Ctmgood ctmgood{"ctmgood"};
const Sales sales{"sales"};
const Kind kind{"kind"};
const Stock stock{"stock"};
const Sig sig{"sig"};
const Bom bom{"bom"};
const Bitem bitem{"bitem"};
const Currency currency{"currency"};
const Post post{"post"};
const Psitem psitem{"psitem"};
const Po po{"po"};
const Pitem pitem{"pitem"};
const Dgoods dgoods{"dgoods"};
const Iseqno iseqno{"iseqno"};
const Addr addr{"addr"};
const Bkcredit bkcredit{"bkcredit"};
const Credit credit{"credit"};
const Seqno seqno{"seqno"};
const Ctm ctm{"ctm"};
const Squot squot{"squot"};
const Sqitem sqitem{"sqitem"};
const Poitem poitem{"poitem"};
const Prepo prepo{"prepo"};
const Salc salc{"salc"};
const Sitem sitem{"sitem"};
const Goods goods{"goods"};
const Ipitem ipitem{"ipitem"};
const Inp inp{"inp"};
const Partner sup{"sup", 60};

namespace {

Fields allBut(const Table& table, const Fields& leftOut)
{
    Fields fields = table.fields();
    std::erase_if(fields, [&](const Field& field) {
        return std::ranges::count(leftOut, field.name, &Field::name) > 0;
    });
    return fields;
}

/// The goods' fields up to `measunit`, with the goods date twice, and the unit gross weight.
Fields goodsAddedOnLine()
{
    Fields fields(goods.fields().begin(), goods.fields().begin() + goods.datadate.position);
    fields.erase(fields.begin() + goods.unitf.position);
    fields.insert(fields.end(), {goods.datadate.as("datadate_a"), goods.measunit,
                                 goods.datadate.as("datadate_b"), goods.unitgw, goods.ugwexpress});
    return fields;
}

} // namespace

const View ctm_sv{"ctm_sv",
                  View::LookUp,
                  ctm.ctmno,
                  {ctm.ctmno},
                  {ctm.ctmno,       ctm.ctmname,     ctm.tel1,     ctm.fax1,        ctm.attention,
                   ctm.outside,     ctm.shortname,   ctm.mobtel,   ctm.email,       ctm.addresss,
                   ctm.areano,      ctm.salesno,     ctm.placeno,  ctm.datadate,    ctm.kindno,
                   ctm.ctmkindno,   ctm.ectmname,    ctm.abbrname, ctm.addr1to4[0], ctm.addr1to4[1],
                   ctm.addr1to4[2], ctm.addr1to4[3], ctm.curtype,  ctm.dts,         ctm.website}};
const View ctmgood_v{"ctmgood_v", View::Edit, ctmgood.ctmno};
const View sup_sv{"sup_sv",
                  View::LookUp,
                  sup.supno,
                  {sup.supno},
                  {sup.supno,    sup.supname,  sup.shortname, sup.tel1,     sup.tel2,      sup.fax1,
                   sup.fax2,     sup.mobtel,   sup.email,     sup.addresss, sup.attention, sup.idno,
                   sup.credit,   sup.debt,     sup.initdebt,  sup.areano,   sup.salesno,   sup.countryno,
                   sup.abbrname, sup.esupname, sup.addr1,     sup.addr2,    sup.addr3,     sup.addr4,
                   sup.curtype,  sup.datadate, sup.dts}};
const View goods_sv{"goods_sv", View::LookUp, goods.goodno};
const View sales_v{"sales_v", View::Edit, sales.salesno};
const View sales_sv{"sales_sv", View::LookUp, sales.salesno};
const View kind_v{"kind_v", View::Edit, kind.kindno, {kind.line_no}};
const View stock_v{"stock_v", View::Edit, stock.stno};
const View stock_sv{"stock_sv", View::LookUp, stock.stno};
const View sig_sv{"sig_sv", View::LookUp, sig.signo, {sig.signo}, {sig.signo, sig.line_1}};
const View bom_v{"bom_v", View::Edit, bom.prodno};
const View bitem_v{"bitem_v", View::Item, bitem.prodno, {bitem.prodno, bitem.goodno}};
const View post_v{"post_v", View::Edit, post.tradeno};
const View post_sv{"post_sv", View::LookUp, post.tradeno};
const View psitem_v{"psitem_v", View::Item, psitem.tradeno, {psitem.tradeno, psitem.datadate, psitem.supno}};
const View po_v{"po_v", View::Edit, po.pono};
const View po_sv{"po_sv", View::LookUp, po.pono};
const View pitem_v{"pitem_v", View::Item, pitem.pono, {pitem.pono, pitem.goodno, pitem.shipdate}};
const View inp_v{"inp_v", View::Edit, inp.tradeno};
const View inp_sv{"inp_sv",
                  View::LookUp,
                  inp.tradeno,
                  {inp.tradeno},
                  allBut(inp, {inp.transmark, inp.dts, inp.rem, inp.orderno})};
const View ipitem_v{"ipitem_v", View::Item, ipitem.tradeno, {ipitem.tradeno, ipitem.line_no}};
const View addr_sv{"addr_sv", View::LookUp, addr.serno};
const View cur_v{"cur_v", View::Edit, currency.curtype};
const View pitem_sv{"pitem_sv", View::LookUp, pitem.pono, {pitem.pono, pitem.goodno, pitem.shipdate}};
const View bkcredit_v{"bkcredit_v", View::Edit, bkcredit.bankno};
const View bkcredit_sv{"bkcredit_sv", View::LookUp, bkcredit.bankno};
const View credit_sv{"credit_sv",
                     View::LookUp,
                     credit.tradeno,
                     {credit.tradeno},
                     {credit.tradeno, credit.tradedate, credit.invono, credit.supno}};
const View salc_v{"salc_v", View::Edit, salc.salcno};
const View salc_sv{"salc_sv", View::LookUp, salc.salcno};
const View sitem_v{"sitem_v", View::Item, sitem.salcno, {sitem.salcno, sitem.goodno, sitem.shipdate}};
const View ipsgno_sv{
    "ipsgno_sv",
    View::LookUp,
    inp.sgateno,
    {inp.tradeno, inp.sgateno},
    allBut(inp, {inp.invdate, inp.udfkey1, inp.udfkey2, inp.udfkey3, inp.udfkey4, inp.udfkey5, inp.orderno})};
const View bom_sv{"bom_sv", View::LookUp, bom.prodno};
const View sqitem_v{"sqitem_v", View::Item, sqitem.supno};
const View squot_v{"squot_v", View::Edit, squot.supno};
const View poitem_v{"poitem_v", View::Item, poitem.prepono, {poitem.prepono, poitem.goodno, poitem.shipdate}};
const View prepo_sv{"prepo_sv", View::LookUp, prepo.prepono};
const View prepo_v{"prepo_v", View::Edit, prepo.prepono};
const View goods_uv{"goods_uv", View::Edit, goods.goodno, {goods.goodno}, goodsAddedOnLine()};

const DatabaseDefinition definition{
    "st",
    {&ctmgood, &sales,  &kind,   &stock,  &sig,   &bom,      &bitem,  &currency, &post, &psitem,
     &po,      &pitem,  &dgoods, &iseqno, &addr,  &bkcredit, &credit, &seqno,    &ctm,  &squot,
     &sqitem,  &poitem, &prepo,  &salc,   &sitem, &goods,    &ipitem, &inp,      &sup},
    {&ctm_sv,     &ctmgood_v,   &sup_sv,    &goods_sv, &sales_v,  &sales_sv, &kind_v,    &stock_v,
     &stock_sv,   &sig_sv,      &bom_v,     &bitem_v,  &post_v,   &post_sv,  &psitem_v,  &po_v,
     &po_sv,      &pitem_v,     &inp_v,     &inp_sv,   &ipitem_v, &addr_sv,  &cur_v,     &pitem_sv,
     &bkcredit_v, &bkcredit_sv, &credit_sv, &salc_v,   &salc_sv,  &sitem_v,  &ipsgno_sv, &bom_sv,
     &sqitem_v,   &squot_v,     &poitem_v,  &prepo_sv, &prepo_v,  &goods_uv}};

} // namespace tarvo::st
