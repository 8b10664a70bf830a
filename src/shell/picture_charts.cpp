/*
 * Describes the flow charts of the picture pages as plain data. Each chart has lanes of nodes, a
 * node being a name, a caption and a position across the columns, and flows that lead from one
 * group of nodes to another. Flows refer to nodes by name, so a name stands once in a chart, and a
 * name in a flow has to appear in one of its lanes. The list is built once and handed out by
 * reference.
 */
#include "shell/picture_charts.h"

namespace tarvo {
namespace {

// Positions count from 0 and stay below columns, here 0 to 4. A fraction sets a node between two
// columns: goods at 3.5 lies between kind at 3 and stock at 4, which both lead to it. The node sig
// belongs to no flow.
Chart masterData()
{
    return {
        .title = "基本資料",
        .picture = "records",
        .columns = 5,
        .lanes = {{"代號建立",
                   {{"sales", "業務資料", 0},
                    {"curtype", "幣別匯率", 1.5},
                    {"kind", "貨品類別", 3},
                    {"stock", "庫別代號", 4}}},
                  {"主檔建立",
                   {{"ctm", "客戶資料", 0},
                    {"account", "銀行帳戶", 1},
                    {"sup", "廠商資料", 2},
                    {"goods", "貨品資料", 3.5}}},
                  {"相關設定",
                   {{"sig", "單尾說明", 0}, {"bkcredit", "銀行額度", 1}, {"bom", "貨品組立", 3.5}}}},
        .flows = {{{"sales"}, {"ctm"}},
                  {{"curtype"}, {"account", "sup"}},
                  {{"kind", "stock", "sup"}, {"goods"}},
                  {{"account"}, {"bkcredit"}},
                  {{"goods"}, {"bom"}}},
    };
}

Chart purchasing()
{
    return {
        .title = "採購進貨",
        .picture = "po",
        .columns = 4,
        .lanes = {{"基本資料", {{"sup", "廠商資料", 0}, {"goods", "貨品資料", 1}, {"kind", "貨品類別", 2}}},
                  {"採購作業",
                   {{"squot", "廠商詢價", 0},
                    {"prepo", "廠商請購", 1},
                    {"po", "國外採購", 2},
                    {"input", "國外進貨", 3}}},
                  {"報表查詢",
                   {{"pdaypo", "期間採購明細表", 1},
                    {"ppobal", "廠商交貨狀況表", 2},
                    {"pdayi", "期間進貨明細表", 3}}}},
        .flows = {{{"kind"}, {"goods"}},
                  {{"sup", "goods"}, {"squot"}},
                  {{"squot"}, {"prepo"}},
                  {{"prepo"}, {"po"}},
                  {{"po"}, {"input", "pdaypo", "ppobal"}},
                  {{"input"}, {"pdayi"}}},
    };
}

// Shared by payables and importing, whose flows both name these four nodes, so a renamed node has
// to change there too. Positions 0 to 3 need a chart of at least four columns.
ChartLane writeOffs()
{
    return {"應付沖帳",
            {{"lcpay", "L/C 應付沖帳", 0},
             {"dapay", "D/A 應付沖帳", 1},
             {"dppay", "D/P 應付沖帳", 2},
             {"ttpay", "T/T 應付沖帳", 3}}};
}

// The second lane runs against the column order: lc at 2.5 leads to input at 1.5, and that to
// credit at 0.5.
Chart payables()
{
    return {
        .title = "帳款管理",
        .picture = "bkpay",
        .columns = 4,
        .lanes = {{"基本資料",
                   {{"curtype", "幣別匯率", 0},
                    {"account", "銀行帳戶", 1},
                    {"bkcredit", "銀行額度", 2},
                    {"sup", "廠商資料", 3}}},
                  {"開狀進貨",
                   {{"credit", "貸項通知", 0.5}, {"input", "國外進貨", 1.5}, {"lc", "開狀結匯", 2.5}}},
                  writeOffs(),
                  {"融資還款", {{"bkpay", "銀行還款", 1.5}}}},
        .flows = {{{"curtype"}, {"account"}},
                  {{"account"}, {"bkcredit"}},
                  {{"bkcredit", "sup"}, {"lc"}},
                  {{"lc"}, {"input"}},
                  {{"input"}, {"credit"}},
                  {{"input", "credit"}, {"lcpay", "dapay", "dppay", "ttpay"}},
                  {{"lcpay", "dapay", "dppay", "ttpay"}, {"bkpay"}}},
    };
}

// The node customs is marked as a Step, unlike its neighbours, and stands between lc and input in
// the flow.
Chart importing()
{
    return {
        .title = "進口流程",
        .picture = "input",
        .columns = 4,
        .lanes = {{"事前設定",
                   {{"sup", "廠商資料", 0.5}, {"setmark", "系統參數", 1.5}, {"goods", "貨品資料", 2.5}}},
                  {"進口作業",
                   {{"lc", "開狀結匯", 0.5},
                    {"customs", "報關提貨", 1.5, ChartNode::Kind::Step},
                    {"input", "國外進貨", 2.5}}},
                  writeOffs(),
                  {"成本計算", {{"incost", "進口成本", 1.5}}}},
        .flows = {{{"setmark"}, {"sup", "goods"}},
                  {{"sup"}, {"lc"}},
                  {{"lc"}, {"customs"}},
                  {{"customs", "goods"}, {"input"}},
                  {{"input"}, {"lcpay", "dapay", "dppay", "ttpay"}},
                  {{"lcpay", "dapay", "dppay", "ttpay"}, {"incost"}}},
    };
}

// The node printer is a Decoration that gathers the flows of all four labels; 1.5 is the middle of
// their positions 0 to 3.
Chart labels()
{
    return {
        .title = "標籤列印",
        .picture = "plabelg",
        .columns = 4,
        .lanes = {{"基本資料", {{"ctm", "客戶資料", 0}, {"sup", "廠商資料", 1}, {"goods", "貨品資料", 2.5}}},
                  {"標籤製作",
                   {{"plabelc", "客戶郵寄標籤", 0},
                    {"plabels", "廠商郵寄標籤", 1},
                    {"plabelg", "貨品標籤", 2},
                    {"plabelg2", "貨品條碼", 3}}},
                  {"列印輸出", {{"printer", "印表機", 1.5, ChartNode::Kind::Decoration}}}},
        .flows = {{{"ctm"}, {"plabelc"}},
                  {{"sup"}, {"plabels"}},
                  {{"goods"}, {"plabelg", "plabelg2"}},
                  {{"plabelc", "plabels", "plabelg", "plabelg2"}, {"printer"}}},
    };
}

} // namespace

// The static local is filled on the first call and lives until the program ends, so the reference
// stays valid. Index 0 is masterData and index 4 is labels.
const std::vector<Chart>& pictureCharts()
{
    static const std::vector<Chart> charts{masterData(), purchasing(), payables(), importing(), labels()};
    return charts;
}

} // namespace tarvo
