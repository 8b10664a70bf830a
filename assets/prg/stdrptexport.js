// 匯出格式範本:把報表的每一個欄位匯出至試算表。可依需要修改,詳見 docs/exports.md。
//
// 欄位設定 cFldtype1、cFldtype2 … 的格式(位置固定):
//
//     S,2,0012,21,11,00,金額,tamount
//     │ │ │    │  │  │  │    └ 欄位名稱或運算式,如 round(mul(tradeqty, saleprice), 2)
//     │ │ │    │  │  │  └ 標題(不可含逗號)
//     │ │ │    │  │  └ 間距(不使用)
//     │ │ │    │  └ 字型大小
//     │ │ │    └ 字型(1 標楷體、2 新細明體、3 GRAMAN)及樣式(1 標準、2 粗體、3 斜體)
//     │ │ └ 欄寬
//     │ └ 合計的小數位數
//     └ S 要合計、X 隱藏、C 一般

cfunction = cCaption; // 報表名稱
nheadline = 0;        // 表頭說明的行數,內容放在 cHead1、cHead2 …
ncontentline = 1;     // 1:印出欄位標題
nlinetype = 3;        // 框線:0 無、1 左右、2 外框、3 四邊
cSubmark = "0";       // "1":依第一欄分組
cSubtotprg = "*";     // 分組時印出小計
cEndprg = "*";        // 最後印出總計

// 只要匯出部分欄位時,請把下面這一段換成自己的設定,例如:
//
//     nfieldn = 2;
//     cFldtype1 = "C,0,0020,21,11,00,貨品代號,goodno";
//     cFldtype2 = "S,0,0012,21,11,00,數量,tradeqty";
nfieldn = fields.length;
for (var n = 1; n <= nfieldn; n++) {
    var field = fields[n - 1];
    var width = field.type === "M" ? 30 : Math.min(Math.max(field.width, field.name.length, n === 1 ? 14 : 0) + 2, 40);
    this["cFldtype" + n] = ["C", field.decimals, ("000" + width).slice(-4), "21", "11", "00", field.name, field.name].join(",");
}

nmidcol = Math.min(Math.ceil(nfieldn / 2), 4); // 抬頭置中的欄
eprint();
