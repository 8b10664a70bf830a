#include "admin/sample/sample.h"

#include "importcost/sheet/costing.h"
#include "importcost/sheet/incost.h"
#include "masterdata/bom/bom.h"
#include "payables/letter/posting.h"
#include "payables/repayment/posting.h"
#include "payables/writeoff/posting.h"
#include "platform/values/files.h"
#include "purchasing/credit/credit.h"
#include "purchasing/inquiry/squot.h"
#include "purchasing/order/order_rules.h"
#include "purchasing/receiving/posting.h"
#include "purchasing/requisition/requisition_rules.h"
#include "schema/tables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

/// An import-cost sheet as its screen leaves it: the receiving taken in, the NT$ cost gathered,
/// the charges totalled and everything apportioned over the lines.
void workOutSheet(Workstation& ws, Document& sheet)
{
    importcost::fillChargeNames(ws.settings(), sheet.header);
    if (!importcost::loadReceiving(ws.db(), sheet))
        throw Error("範例資料的進口成本沒有進貨:" + sheet.header[ip::incost.sgateno]);
    importcost::gatherNtCost(ws.db(), ws.settings(), sheet.header);
    importcost::totalPayments(sheet.header);
    importcost::totalImportCharges(sheet.header);
    importcost::apportion(ws.db(), ws.settings(), sheet);
}

/// What each screen of the sample's documents saves with, and what it works out before a save.
struct Kind {
    DocumentRules rules;
    void (*workOut)(Workstation&, Document&) = nullptr;
};

std::map<QString, Kind> documentKinds()
{
    return {
        {"bom", {masterdata::bomScreen().rules}},
        {"squot", {purchasing::inquiryScreen().rules}},
        {"prepo", {purchasing::requisitionRules()}},
        {"po", {purchasing::orderRules()}},
        {"input", {purchasing::receivingRules()}},
        {"credit", {purchasing::creditScreen().rules}},
        {"lc", {payables::letterOfCreditRules()}},
        {"lcpay", {payables::lcWriteOffRules()}},
        {"dapay", {payables::daWriteOffRules()}},
        {"dppay", {payables::dpWriteOffRules()}},
        {"ttpay", {payables::ttWriteOffRules()}},
        {"bkpay", {payables::repaymentRules()}},
        {"incost", {importcost::importCostScreen().rules, workOutSheet}},
    };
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

    // Documents go through their screens' own rules, in the order of the file, so that numbers
    // and running figures come out as a clerk's keying would leave them.
    const auto kinds = documentKinds();
    for (const QJsonValue entry : sample["documents"].toArray()) {
        const QString screen = entry["screen"].toString();
        const auto kind = kinds.find(screen);
        if (kind == kinds.end())
            throw Error("範例資料的單據種類不正確:" + screen);
        const DocumentRules& rules = kind->second.rules;
        Document document = rules.blank();
        document.header = rowOf(rules.header->table(), entry["header"].toObject(), document.header);
        for (const QJsonValue line : entry["lines"].toArray())
            document.lines.push_back(
                rowOf(rules.lines->table(), line.toObject(), Row(document.lines.columns())));
        if (kind->second.workOut)
            kind->second.workOut(ws, document);
        saveDocument(ws, rules, document);
    }
}

} // namespace tarvo::admin
