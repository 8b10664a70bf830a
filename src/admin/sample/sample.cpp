#include "admin/sample/sample.h"

#include "framework/forms/keying.h"
#include "framework/forms/record_screen.h"
#include "importcost/sheet/costing.h"
#include "importcost/sheet/incost.h"
#include "masterdata/bom/bom.h"
#include "payables/letter/lc.h"
#include "payables/repayment/bkpay.h"
#include "payables/writeoff/collection.h"
#include "payables/writeoff/lcpay.h"
#include "platform/values/files.h"
#include "purchasing/credit/credit.h"
#include "purchasing/inquiry/squot.h"
#include "purchasing/order/po.h"
#include "purchasing/receiving/input.h"
#include "purchasing/requisition/prepo.h"
#include "schema/tables.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScopeGuard>
#include <QSvgRenderer>

#include <algorithm>

namespace tarvo::admin {
namespace {

/// A row of `table` from the texts of its fields, as a file gives them.
Row rowOf(const Table& table, const QJsonObject& texts, Row row)
{
    for (auto text = texts.begin(); text != texts.end(); ++text) {
        const Field& field = fieldNamed(table, text.key());
        const auto value = field.parse(text.value().toString());
        if (!value)
            throw Error(QString("範例資料%1.%2的值不正確:%3")
                            .arg(table.tableName(), field.name, text.value().toString()));
        row.setValue(field, *value);
    }
    return row;
}

/// The picture of each goods that names one, drawn from the sample's own drawing of it into the
/// program folder, where the goods screen finds it by its relative path.
void drawPictures(Workstation& ws, const QJsonArray& goods)
{
    for (const QJsonValue row : goods) {
        const QString path = row["photopath"].toString();
        if (path.isEmpty())
            continue;
        QSvgRenderer drawing(":/sample/" + row["goodno"].toString() + ".svg");
        if (!drawing.isValid())
            throw Error("範例資料沒有貨品圖形:" + row["goodno"].toString());
        QImage picture(drawing.defaultSize(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        drawing.render(&painter);
        painter.end();
        const QString file = ws.folder().path(QString(path).replace('\\', '/'));
        QDir().mkpath(QFileInfo(file).path());
        if (!picture.save(file, "JPG"))
            throw Error("範例資料的貨品圖形無法存檔:" + file);
    }
}

/// What a clerk does on an import-cost sheet beyond keying it: "..." gathers the NT$ cost,
/// leaving 外幣總額 once more sets the allocation rates from the whole cost, and "計算"
/// apportions it over the lines. Leaving the number has taken the receiving in.
void workOutSheet(Workstation& ws, Document& sheet)
{
    if (sheet.lines.empty())
        throw Error("範例資料的進口成本沒有進貨:" + sheet.header[ip::incost.sgateno]);
    importcost::gatherNtCost(ws.db(), ws.settings(), sheet.header);
    importcost::setAllocationRates(sheet);
    importcost::apportion(ws.db(), ws.settings(), sheet);
}

/// What a clerk does on a repayment before he keys its lines: "..." loads the loans of the bank
/// that fall due between the first and the last due date of the lines.
void loadLoans(Entry& e, const QJsonArray& lines)
{
    std::vector<Date> due;
    for (const QJsonValue line : lines)
        due.push_back(rowOf(ip::bkpitem, line.toObject(), Row(ip::bkpitem))[ip::bkpitem.edate]);
    if (due.empty())
        return;
    payables::loadLoansDue(e, *std::ranges::min_element(due), *std::ranges::max_element(due));
}

/// The screen of each kind of the sample's documents, and what a clerk does there beyond keying:
/// before he keys the lines, and before he saves.
struct Kind {
    RecordScreen screen;
    void (*workOut)(Workstation&, Document&) = nullptr;
    void (*loadLines)(Entry&, const QJsonArray&) = nullptr;
};

std::map<QString, Kind> documentKinds()
{
    return {
        {"bom", {masterdata::bomScreen()}},
        {"squot", {purchasing::inquiryScreen()}},
        {"prepo", {purchasing::requisitionScreen()}},
        {"po", {purchasing::orderScreen()}},
        {"input", {purchasing::receivingScreen()}},
        {"credit", {purchasing::creditScreen()}},
        {"lc", {payables::letterOfCreditScreen()}},
        {"lcpay", {payables::lcWriteOffScreen()}},
        {"dapay", {payables::daWriteOffScreen()}},
        {"dppay", {payables::dpWriteOffScreen()}},
        {"ttpay", {payables::ttWriteOffScreen()}},
        {"bkpay", {payables::repaymentScreen(), nullptr, loadLoans}},
        {"incost", {importcost::importCostScreen(), workOutSheet}},
    };
}

/// The day on which a clerk keys a document: the first date of its header that the file gives.
Date dayOf(const Row& header, const QJsonObject& typed)
{
    for (const Field& field : header.fields())
        if (field.type == FieldType::Date && typed.contains(field.name))
            return header.value(field).as<Date>();
    return {};
}

/// Keys one document of the file as a clerk keys it on its screen, on the document's own day:
/// New, then Tab through the fields typing what the file gives, then Save. A field that the
/// screen does not let him type is a fault of the file.
void keyIn(Workstation& ws, const Kind& kind, const QJsonObject& entry)
{
    const RecordScreen& screen = kind.screen;
    const DocumentRules& rules = screen.rules;
    const QJsonObject headerTexts = entry["header"].toObject();
    const QJsonArray lineTexts = entry["lines"].toArray();
    const Row header = rowOf(rules.header->table(), headerTexts, rules.blank().header);
    std::vector<Row> lines;
    for (const QJsonValue line : lineTexts)
        lines.push_back(rowOf(rules.lines->table(), line.toObject(), Row(rules.lines->table())));

    const auto restoreToday = qScopeGuard([&ws, former = ws.today()] { ws.setToday(former); });
    ws.setToday(dayOf(header, headerTexts));
    Entry e(ws);
    e.rules = &rules;
    e.pCondflag = EditState::Adding;
    e.document() = rules.blank();
    if (screen.onShow)
        screen.onShow(e);
    if (screen.onNew)
        screen.onNew(e);
    if (kind.loadLines) {
        e.document().header = rowOf(rules.header->table(), headerTexts, e.document().header);
        kind.loadLines(e, lineTexts);
        if (e.lines().count() != lineTexts.size())
            throw Error("範例資料的明細與代入的不符:" + screen.name);
    } else {
        for (qsizetype line = 0; line < lineTexts.size(); ++line)
            e.lines().add();
    }
    const auto typist = [&](const Field& field, int line) -> std::optional<Value> {
        const bool onHeader = line < 0 && field.table == &rules.header->table();
        const bool onLine =
            line >= 0 && line < lineTexts.size() && rules.lines && field.table == &rules.lines->table();
        if (onHeader && headerTexts.contains(field.name))
            return header.value(field);
        if (onLine && lineTexts[line].toObject().contains(field.name))
            return lines[line].value(field);
        return std::nullopt;
    };
    const auto typed = keyIn(e, screen.form, typist);

    const auto refuseUntyped = [&](const Table& table, const QJsonObject& texts, int line) {
        for (const QString& name : texts.keys())
            if (!typed.contains({line, name}))
                throw Error(QString("範例資料%1.%2在畫面上無處可輸入").arg(table.tableName(), name));
    };
    refuseUntyped(rules.header->table(), headerTexts, -1);
    for (qsizetype line = 0; line < lineTexts.size(); ++line)
        refuseUntyped(rules.lines->table(), lineTexts[line].toObject(), int(line));

    if (kind.workOut)
        kind.workOut(ws, e.document());
    if (screen.onSave)
        screen.onSave(e);
    saveDocument(ws, rules, e.document());
}

} // namespace

void makeSample(Workstation& ws)
{
    const QJsonObject sample = QJsonDocument::fromJson(readFile(":/sample/sample.json")).object();
    ws.saveSettings([&](Settings& settings) {
        const QJsonObject values = sample["settings"].toObject();
        for (auto value = values.begin(); value != values.end(); ++value)
            settings.setValue(value.key(), value.value().toString());
    });

    {
        Transaction tx(ws.db());
        const QJsonObject tables = sample["rows"].toObject();
        for (auto rows = tables.begin(); rows != tables.end(); ++rows) {
            const Table& table = tableNamed(rows.key());
            for (const QJsonValue row : rows.value().toArray())
                tx.insert(rowOf(table, row.toObject(), Row(table)));
        }
        tx.commit();
    }
    drawPictures(ws, sample["rows"]["goods"].toArray());

    // Documents are keyed on their screens, in the order of the file, so that numbers, running
    // figures and every figure worked out from typed ones come out as a clerk's keying leaves them.
    const auto kinds = documentKinds();
    for (const QJsonValue entry : sample["documents"].toArray()) {
        const QString screen = entry["screen"].toString();
        const auto kind = kinds.find(screen);
        if (kind == kinds.end())
            throw Error("範例資料的單據種類不正確:" + screen);
        keyIn(ws, kind->second, entry.toObject());
    }
}

} // namespace tarvo::admin
