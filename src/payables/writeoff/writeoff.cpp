/*
 * Holds the shared write-off pieces that need no header type: the button that refills the lines
 * from receivings, and a command bar manner.
 */
#include "payables/writeoff/writeoff.h"

#include "platform/values/text.h"

namespace tarvo::payables::writeoff {

using st::inp;

Item gatherButton(const FieldOf<QString>& sgateno, const FieldOf<QString>& tradeno,
                  const FieldOf<QString>& remark, std::function<void(Row& line, const Row& receiving)> fill,
                  Rule afterwards)
{
    // Capturing by value copies the field descriptors and both callbacks, so the button does not
    // depend on the arguments' lifetime.
    return button("...",
                  [=](Entry& e) {
                      if (!e.lines().empty() && !isBlank(e.lines().front()[tradeno]) &&
                          !e.ws().confirms("Y此沖帳明細已有資料,是否刪除重新抓入"))
                          return;
                      const Rows receivings =
                          e.db().select(Query{inp}.where(inp.sgateno == e[sgateno]).orderBy({inp.tradeno}));
                      // The old lines go even when no receiving matched, which leaves the
                      // write-off without lines.
                      e.lines().clear();
                      for (const Row& receiving : receivings) {
                          Row& line = e.lines().add();
                          line.set(tradeno, receiving[inp.tradeno]);
                          // The receiving's remark is cut to the width of the line's field.
                          line.set(remark, cutTo(receiving[inp.remark], remark.width));
                          if (fill)
                              fill(line, receiving);
                      }
                      e.goToLine(0);
                      // Runs last, so a total sees every new line. The test matters because
                      // calling an empty std::function throws.
                      if (afterwards)
                          afterwards(e);
                  })
        .tip("按滑鼠左鍵,將由進貨檔代入資料")
        .whileEditing();
}

BarManner collectionManner()
{
    BarManner manner = BarManner::ofPosting("S存檔不成功!請重存!");
    manner.deleteQuestion = {};
    manner.deleteChangesState = true;
    return manner;
}

} // namespace tarvo::payables::writeoff
