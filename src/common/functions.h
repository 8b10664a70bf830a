/*
 * Holds the bar menu as constant tables: the pad captions and, for each pad, the items with the
 * screens they name. The entries stand pad by pad, with item numbers counted from 1 in each. A pad
 * number finds its caption one place lower, so pad 5 belongs to padCaptions[4]. A new entry needs
 * a pad and item pair that no other has, because rights go by that pair.
 */
#pragma once

#include <QString>

namespace tarvo {

/// An item of the bar menu. Its pad and item numbers also name the user's rights to it.
struct Function {
    int pad;
    // Giving an existing function another number would tie it to the rights recorded under that
    // number.
    int item;
    // hasRights() compares this name exactly, in lower case, so renaming "help" or "exit" here
    // would put that item under the user's rights.
    const char* screen;
    const char* caption;
    // An entry that leaves this out gets false, as the first item of each pad does, where there is
    // nothing above to separate.
    bool followsSeparator = false;

    /// Help and exit are always offered.
    bool hasRights() const { return screen != QLatin1String("help") && screen != QLatin1String("exit"); }
};

inline constexpr const char* padCaptions[] = {"異動管理", "貸項通知", "帳款管理", "進口成本",
                                              "基本資料", "各式報表", "統計分析", "系統維護"};

/// Everything that the menus offer, and that the rights editor lists.
inline constexpr Function functions[] = {
    {1, 1, "squot", "廠商詢價管理系統"},
    {1, 2, "prepo", "廠商請購管理系統", true},
    {1, 3, "po", "國外採購管理系統", true},
    {1, 4, "input", "國外進貨管理系統", true},

    {2, 1, "credit", "貸項通知管理系統"},

    {3, 1, "lc", "開狀結匯管理系統"},
    {3, 2, "lcpay", "L/C  應付沖帳系統", true},
    {3, 3, "dapay", "D/A  應付沖帳系統", true},
    {3, 4, "dppay", "D/P  應付沖帳系統", true},
    {3, 5, "ttpay", "T/T  應付沖帳系統", true},
    {3, 6, "bkpay", "銀行還款處理系統", true},

    {4, 1, "incost", "進口成本管理系統"},

    {5, 1, "ctm", "客戶基本資料管理系統"},
    {5, 2, "sup", "廠商基本資料管理系統", true},
    {5, 3, "goods", "貨品基本資料管理系統", true},
    {5, 4, "bom", "貨品組立資料管理系統", true},
    {5, 5, "sales", "業務基本資料建立系統", true},
    {5, 6, "stock", "庫別代號資料建立系統", true},
    {5, 7, "kind", "貨品類別資料建立系統", true},
    {5, 8, "account", "銀行帳戶資料建立系統", true},
    {5, 9, "sig", "單尾說明資料建立系統", true},
    {5, 10, "curtype", "幣別基本資料建立系統", true},
    {5, 11, "bkcredit", "銀行額度資料管理系統", true},
    {5, 12, "plabelc", "客戶郵寄標籤列印處理", true},
    {5, 13, "plabels", "廠商郵寄標籤列印處理", true},
    {5, 14, "plabelg", "貨品標籤資料列印處理", true},
    {5, 15, "plabelg2", "貨品條碼資料列印處理", true},
    {5, 16, "supg", "報 關 行資料管理系統", true},

    {6, 1, "pdaypo", "期間採購明細表"},
    {6, 2, "ppobal", "廠商交貨狀況表"},
    {6, 3, "pdayi", "期間進貨明細表", true},
    {6, 4, "pdayis", "廠商進貨明細表"},
    {6, 5, "pdayig", "貨品進貨明細表"},
    {6, 6, "plcvalid", "L/C  有效期限表", true},
    {6, 7, "pdlct", "期間 L/C 總計表"},
    {6, 8, "pdlcpay", "L/C  沖帳明細表", true},
    {6, 9, "pddapay", "D/A  沖帳明細表"},
    {6, 10, "pddppay", "D/P  沖帳明細表"},
    {6, 11, "pdttpay", "T/T  沖帳明細表"},
    {6, 12, "pdbkpay", "銀行還款明細表", true},
    {6, 13, "pdbkbro", "預定還款明細表"},
    {6, 14, "pdincost", "進口成本明細表", true},
    {6, 15, "pdayia", "期間進貨總計表"},

    {7, 1, "psuptot", "廠商進貨排名圖表"},
    {7, 2, "pigtot", "貨品進貨排名圖表", true},

    {8, 1, "autondx", "系統資料索引"},
    {8, 2, "phrase", "片語資料建立", true},
    {8, 3, "usermark", "系統密碼設定", true},
    {8, 4, "setmark", "系統參數設定", true},
    {8, 5, "settitle", "公司抬頭設定", true},
    {8, 6, "pbackup", "資料備份處理", true},
    {8, 7, "preduce", "資料還原處理"},
    {8, 8, "delstck", "ERP 連結設定", true},
    {8, 9, "help", "系統使用說明"},
    {8, 10, "versview", "軟體版本說明"},
    {8, 11, "addredit", "全省地址維護", true},
    {8, 12, "exit", "結束系統作業", true},
};

} // namespace tarvo
