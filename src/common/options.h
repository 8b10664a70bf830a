#pragma once

#include <QStringList>

namespace tarvo {

/// A run of bytes at a fixed place in one of the settings strings.
struct Option {
    int position; ///< Counted from 1.
    int length = 1;
    const char* caption = "";  ///< In its editor, if it has one.
    const char* choices = "";  ///< The captions of the values "0", "1" and on, between "|".
    const char* initial = "0"; ///< In a new installation.
    char string = '1';         ///< '1' for `_xsysmark`, '2' for `_xsysmark2` and so on.

    QStringList choiceList() const { return QString(choices).split(u'|', Qt::SkipEmptyParts); }
};

/// Every option there is. A bare position appears nowhere else.
namespace option {

inline constexpr auto numberings = "流水號|自行輸入";
inline constexpr auto noOrYes = "否|是";
inline constexpr auto withoutOrWith = "無|有";

// clang-format off

// Set only through the maintenance console.
inline constexpr Option renumberAfterDelete {26};                    ///< "0": line numbers close up.
inline constexpr Option browseButton        {29, 1, "", "", ""};     ///< "!": hidden.
inline constexpr Option statusBar           {38, 1, "", "", ""};     ///< "1": shown.
inline constexpr Option exportPageRows      {55, 3, "", "", ""};     ///< 0 means 60.
inline constexpr Option reportFileKind      {58, 1, "", "", ""};     ///< For xReport: 1 workbook, 2 none, 3 text.
inline constexpr Option printerChoice       {60, 1, "", "", ""};     ///< For getPrn; "0": the page set-up.
inline constexpr Option blankNulls          {62};                    ///< "0": missing values show blank.
inline constexpr Option askPageRange        {78, 1, "", "", ""};     ///< For xReport; "1": it asks.
inline constexpr Option capitalKeys         {80, 1, "", "", ""};     ///< "1": key fields take capitals.
inline constexpr Option serverCommitTries   {81, 3, "", "", ""};     ///< 0 means 20.
inline constexpr Option recordPageSetup     {85, 1, "", "", ""};     ///< "1": printer set-up runs setprinter.
inline constexpr Option copyPrinterSettings {92, 1, "", "", ""};     ///< For set92pzno; "0": it does nothing.
inline constexpr Option serverLookUpTries   {101, 3, "", "", ""};    ///< 0 means no limit.
inline constexpr Option operationLog        {104, 1, "", "", ""};    ///< "0": insertlog does nothing.
inline constexpr Option phrasesByGroup      {106, 1, "", "", ""};    ///< "0": all phrases; start-up sets "1".
inline constexpr Option showChangeList      {107, 1, "", "", ""};    ///< "!": shown in a message.
inline constexpr Option exportButton        {108, 1, "", "", ""};    ///< "!": hidden.

// The settings editor.
inline constexpr Option dateFormat          {31, 1, "[01]日期型態", "台灣年|月日年|年月日|日月年"};
inline constexpr Option login               {40, 1, "[02]密碼檢查", "不使用|啟動密碼"};
inline constexpr Option quantityDecimals    {250, 1, "[05]數量小數"};
inline constexpr Option priceDecimals       {251, 1, "[06]單價小數", "", "2"};
inline constexpr Option amountDecimals      {252, 1, "[07]總價小數", "", "2"};
inline constexpr Option printPreview        {261, 1, "[08]預視列印", "不可預視|可預視"};
inline constexpr Option reportGridLines     {257, 1, "[09]報表格線", "劃線|不劃線"};
inline constexpr Option dealerPrices        {274, 1, "[10]貨品檔有無盤商價", withoutOrWith};
inline constexpr Option dealerPriceNames[]  {{296, 2, "[11]盤商價名稱", "", ""}, {298, 2, "", "", ""},
                                             {300, 2, "", "", ""}, {302, 2, "", "", ""}, {304, 2, "", "", ""}};
inline constexpr Option documentCurrency    {278, 1, "[12]請購/採購/進貨", "無幣別|有幣別"};
inline constexpr Option localCurrency       {275, 3, "台幣別", "", "NTD"};
inline constexpr Option inventoryLink       {256, 1, "[13]ERP進銷存連結", withoutOrWith};
inline constexpr Option inventoryPath       {306, 30, "[14]進銷存資料庫路徑", "", ""};
inline constexpr Option defaultTaxClass     {244, 1, "[15]稅別預設值", "三聯|二聯|零稅|客戶/廠商稅別"};
inline constexpr Option typedTax            {245, 1, "[01]稅金是否可輸入", noOrYes};
inline constexpr Option goodsMatch          {294, 1, "[02]請購單明細貨品比對的方式", "貨號|貨號+條碼編號"};
inline constexpr Option goodsAddedOnLine    {295, 1, ",貨品即時新增", noOrYes};
inline constexpr Option customsDuty         {270, 1, "[03]進口成本計算中報關關稅", "自行輸入|自動計算"};
inline constexpr Option ntCostBasis         {271, 1, "[04]進口成本計算中台幣成本", "依沖帳金額|依單據匯率|依報關匯率"};
inline constexpr Option orderPrice          {273, 1, "[05]採購單單價預設", "平均成本|最近採購價格|最近進價"};
inline constexpr Option closingDate         {338, 10, "[06]系統關帳日", "", ""};
inline constexpr Option ownChargeNames      {1, 1, "[01]進口成本欄位", "預設|自定", "0", '2'};

// Numbering. Receivings also know "2", by day, and "3", by month.
inline constexpr Option orderNumbering       {246, 1, "[01]採購單號", numberings};
inline constexpr Option receivingNumbering   {242, 1, "[02]進貨單號", numberings};
inline constexpr Option lcNumbering          {248, 1, "[03]開狀結匯", numberings};
inline constexpr Option lcpayNumbering       {243, 1, "[04]LC應付沖帳", numberings};
inline constexpr Option dapayNumbering       {241, 1, "[05]DA應付沖帳", numberings};
inline constexpr Option dppayNumbering       {247, 1, "[06]DP應付沖帳", numberings};
inline constexpr Option ttpayNumbering       {249, 1, "[07]TT應付沖帳", numberings};
inline constexpr Option repaymentNumbering   {253, 1, "[08]銀行還款", numberings};
inline constexpr Option requisitionNumbering {336, 1, "[09]請購單號", numberings};
inline constexpr Option orderPrefix          {286, 1, "", "", "P"};
inline constexpr Option receivingPrefix      {287, 1, "", "", "R"};
inline constexpr Option lcPrefix             {293, 1, "", "", "L"};
inline constexpr Option lcpayPrefix          {285, 1, "", "", "W"};
inline constexpr Option dapayPrefix          {284, 1, "", "", "A"};
inline constexpr Option dppayPrefix          {282, 1, "", "", "D"};
inline constexpr Option ttpayPrefix          {283, 1, "", "", "T"};
inline constexpr Option repaymentPrefix      {281, 1, "", "", "K"};
inline constexpr Option requisitionPrefix    {337, 1, "", "", "Q"};

// The barcode settings.
inline constexpr Option barcodeContent    {254, 1, "[01]條碼列印採", "貨品代號|條碼編號"};
inline constexpr Option barcodeService    {255, 1, "[02]服務程式採", "條碼字型|LabelView|廠商提供"};
inline constexpr Option barcodeFormat     {258, 1, "[03]條碼格式", "格式一[38mm*18mm,間格3mm]|格式二[60mm*30mm,間格2mm]"};
inline constexpr Option barcodeWidth      {259, 2, "條碼編號", "", ""};
inline constexpr Option barcodeNameWidth  {262, 2, "貨品名稱", "", ""};
inline constexpr Option barcodePriceWidth {264, 2, "標準售價", "", ""};
inline constexpr Option barcodeSpecWidth  {266, 2, "貨品規格", "", ""};
inline constexpr Option barcodeTypeWidth  {268, 2, "型別", "", ""};

/// The options that a new installation does not leave blank.
inline constexpr Option preset[] {
    renumberAfterDelete, blankNulls, dateFormat, login, quantityDecimals, priceDecimals, amountDecimals,
    printPreview, reportGridLines, dealerPrices, documentCurrency, localCurrency, inventoryLink,
    defaultTaxClass, typedTax, goodsMatch, goodsAddedOnLine, customsDuty, ntCostBasis, orderPrice,
    orderNumbering, receivingNumbering, lcNumbering, lcpayNumbering, dapayNumbering, dppayNumbering,
    ttpayNumbering, repaymentNumbering, requisitionNumbering, orderPrefix, receivingPrefix, lcPrefix,
    lcpayPrefix, dapayPrefix, dppayPrefix, ttpayPrefix, repaymentPrefix, requisitionPrefix,
    barcodeContent, barcodeService, barcodeFormat,
};

// clang-format on

inline constexpr int chargeCount = 17;

/// The installation's own name for charge `index` of the import-cost sheet, counted from 0.
constexpr Option chargeName(int index)
{
    return {2 + 12 * index, 12, "", "", "", '2'};
}

inline constexpr const char* builtInChargeNames[chargeCount] = {
    "其他費用一", "其他費用二", "其他費用三", "運費",       "倉租",      "報關費",
    "卡車運費",   "理貨費",     "小工搬運",   "小工貼立",   "鍵輸費",    "拆櫃費",
    "驗關工資",   "裝運費",     "推廣費",     "其他費用一", "其他費用二"};

} // namespace option
} // namespace tarvo
