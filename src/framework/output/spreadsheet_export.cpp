/*
 * Drives an export to a workbook under the direction of a script. The constructor publishes the
 * rows, counters and routines as script globals; the script sets column descriptors, captions and
 * hooks and then calls eprint(), which opens the workbook, writes the title block, walks the rows
 * with group and grand totals, and closes and shows the result. The counters live in the engine: a
 * routine reads the script's changes in before it works and sends its own out afterwards, and a
 * script hook does the reverse. A script can also call the stages one by one, or xReport for
 * printing, preview or plain text.
 */
#include "framework/output/spreadsheet_export.h"

#include "common/program_paths.h"
#include "framework/output/export_texts.h"
#include "framework/output/page_range.h"
#include "framework/output/previewer.h"
#include "framework/output/progress_window.h"
#include "framework/output/report.h"
#include "platform/values/files.h"

#include <QRegularExpression>

namespace tarvo {
namespace {

constexpr int mostColumns = 1000;
constexpr int usualPageRows = 60;
constexpr int noBorders = -99;
constexpr int framed = 2;

/// `omyexcel`, through which a hook writes single cells: `omyexcel.Cells(nrow, 1).Value = "x"`.
class SheetObject : public ScriptObject {
public:
    using Write = std::function<void(int row, int column, const Value&)>;

    explicit SheetObject(Write write, int row = 0, int column = 0)
        : write_(std::move(write)), row_(row), column_(column)
    {
    }

    std::optional<ScriptValue> get(const QString& name) override
    {
        if (name.toLower() != "cells")
            return std::nullopt;
        // Gives a new object that remembers the place; nothing is written until its Value is set.
        // It copies `write`, so it does not need this object to live on.
        return ScriptFunction{[write = write_](const Arguments& a) {
            static constexpr NumericArgument places[] = {whole(0, 1, Workbook::rows),
                                                         whole(1, 1, Workbook::columns)};
            checkNumbers("Cells", places, a);
            return std::make_shared<SheetObject>(write, a[0].toInt(), a[1].toInt());
        }};
    }

    void set(const QString& name, const ScriptValue& value) override
    {
        name.toLower() == "value" ? write_(row_, column_, value.value()) : ScriptObject::set(name, value);
    }

private:
    Write write_;
    int row_;
    int column_;
};

/// The descriptions of the rows' fields, from which a program can make its columns.
class FieldObject : public ScriptObject {
public:
    explicit FieldObject(const Field& field) : field_(field) {}

    std::optional<ScriptValue> get(const QString& name) override
    {
        // The type's letter stands at the place of its enumerator, 2 giving N, so the string must
        // follow the order of the field types.
        const QMap<QString, Value> properties{{"name", field_.name},
                                              {"type", QString("CMNDL").mid(int(field_.type), 1)},
                                              {"width", field_.width},
                                              {"decimals", field_.decimals}};
        return properties.contains(name) ? std::optional<ScriptValue>{properties[name]} : std::nullopt;
    }

private:
    Field field_;
};

} // namespace

/// The counters and lists are kept here, and copied to and from the script's globals only when
/// control passes between the two; an export without hooks never enters the script engine.
class SpreadsheetExport::Engine {
public:
    Engine(Workstation& ws, Script& script, const Rows& rows, const NamedValues& values)
        : ws_(ws), script_(script), scope_(script, rows), values_(values)
    {
        scope_.define(values);
        for (const auto& [name, value] : values)
            script.define(name, value);
        // Counts from 0, unlike the column lists of publish(), which begin with a filler.
        ScriptList fields;
        for (const Field& field : rows.fields())
            fields.push_back(std::make_shared<FieldObject>(field));
        script.define("fields", fields);
        script.define("row", scope_.object());
        script.define("nTotpage", Value{-1});

        addQuestion("reccount", [this] { return scope_.rows().count(); });
        addQuestion("eof", [this] { return isPastEnd(); });
        addRoutine("gotop", reads, [this](const Arguments&) { scope_.goTo(0); });
        addRoutine("skip", reads, [this](const Arguments&) { scope_.goTo(scope_.position() + 1); });
        addRoutine("eprint", writes, [this](const Arguments&) { eprint(); });
        addRoutine("listtitle", writes, [this](const Arguments&) { listtitle(); });
        addRoutine("listdata", writes,
                   [this](const Arguments& a) {
                       // The line type is 1 when the script passes only two arguments.
                       listdata(a[0].toInt(), cellsOf(a[1].text()), a.all().size() > 2 ? a[2].toInt() : 1);
                   },
                   {whole(0, 0, mostColumns), whole(2, noBorders, -noBorders)});
        addRoutine("eprint_s", writes, [this](const Arguments&) { eprint_s(); });
        addRoutine("eprint_e", writes, [this](const Arguments&) { eprint_e(); });
        addRoutine("eprint_l", writes, [this](const Arguments&) {
            listdata(number("nfieldn"), cellsOf("#@#10,11,ctmname#@#@#@#@#@#"), framed);
        });
        addRoutine("excelon", writes, [this](const Arguments&) { excelon(); });
        addRoutine("exceloff", writes, [this](const Arguments& a) { exceloff(a[0].text() == "1"); });
        addRoutine("xReport", writes,
                   [this](const Arguments& a) { xReport(a[0].toInt(), a[1].text(), a[2].toInt()); },
                   {{0}, {2}});
        addRoutine("excelopen", reads,
                   [this](const Arguments& a) { ws_.desktop().open(ws_.folder().path(a[0].text())); });
        publish();
    }

private:
    struct Column : ExportColumn {
        Decimal asubsum;
        Decimal atotsum;
    };

    // Between the script and the engine.

    void addQuestion(const char* name, std::function<Value()> answer)
    {
        // No collect() or publish() here: an answer depends on the rows alone and changes no
        // counter.
        script_.define(name, ScriptFunction{[answer](const Arguments&) { return answer(); }});
    }

    static constexpr auto reads = Catalogue::Access::reads, writes = Catalogue::Access::writes;

    void addRoutine(const char* name, Catalogue::Access access, std::function<void(const Arguments&)> act,
                    std::vector<NumericArgument> numbers = {})
    {
        // Admission comes first, so a refused call changes nothing. Then the script's changes are
        // read in before `act` and the engine's are sent out after it; if `act` throws, that last
        // step is left out.
        script_.define(name, ScriptFunction{[this, name, access, act, numbers](const Arguments& arguments) {
                           ws_.admit(name, access, numbers, arguments);
                           collect();
                           act(arguments);
                           publish();
                           return ScriptValue{};
                       }});
    }

    QString text(const QString& variable) { return script_.global(variable).text(); }
    int number(const QString& variable) { return script_.global(variable).toInt(); }

    /// Calls `share` with the name and the place of each counter, and `shareList` for each list.
    void eachVariable(const auto& share, const auto& shareList)
    {
        // One table for both directions: a counter added here is both published and collected.
        for (const auto& [name, counter] : {std::pair{"nrow", &nrow},
                                            {"npgrow", &npgrow},
                                            {"npage", &npage},
                                            {"nejectrow", &nejectrow},
                                            {"ncounter", &ncounter},
                                            {"nsubcounter", &nsubcounter},
                                            {"nsubno", &nsubno}})
            share(name, *counter);
        share("cexitmark", cexitmark);
        share("csavedata", csavedata);
        shareList(
            "afname", [](Column & c) -> auto& { return c.cell.value; });
        shareList(
            "aftype", [](Column & c) -> auto& { return c.aftype; });
        shareList(
            "afdec", [](Column & c) -> auto& { return c.afdec; });
        shareList(
            "afstyle", [](Column & c) -> auto& { return c.cell.afstyle; });
        shareList(
            "afsize", [](Column & c) -> auto& { return c.cell.afsize; });
        shareList(
            "afcap", [](Column & c) -> auto& { return c.afcap; });
        shareList(
            "afcolwidth", [](Column & c) -> auto& { return c.afcolwidth; });
        shareList(
            "asubsum", [](Column & c) -> auto& { return c.asubsum; });
        shareList(
            "atotsum", [](Column & c) -> auto& { return c.atotsum; });
    }

    // Defines each list anew from columns_: with two columns afname has a filler at 0 and the
    // values at 1 and 2.
    void publish()
    {
        eachVariable([&](const char* name, const auto& value) { script_.define(name, Value{value}); },
                     [&](const char* name, const auto& memberOf) {
                         ScriptList list(1); // Columns count from 1.
                         for (Column& column : columns_)
                             list.push_back(Value{memberOf(column)});
                         script_.define(name, list);
                     });
    }

    // A counter set by a script is held to 0 up to 2 to the power 30, so -5 is read as 0 and
    // counting on from the upper end does not overflow an int.
    static void take(int& place, const ScriptValue& value) { place = std::clamp(value.toInt(), 0, 1 << 30); }
    static void take(Decimal& place, const ScriptValue& value) { place = value.number(); }
    static void take(QString& place, const ScriptValue& value) { place = value.text(); }

    void collect()
    {
        eachVariable([&](const char* name, auto& place) { take(place, script_.global(name)); },
                     [&](const char* name, const auto& memberOf) {
                         const Arguments list = script_.global(name).list();
                         for (std::size_t i = 0; i < columns_.size(); ++i)
                             take(memberOf(columns_[i]), list[i + 1]);
                     });
    }

    /// A hook is a function, the name of one, the name of a program in prg, or "*" for `builtIn`.
    /// Gives an empty function when the variable is not set.
    std::function<void()> hook(const char* variable, void (Engine::*builtIn)() = nullptr)
    {
        static const QRegularExpression identifier("^[A-Za-z_][A-Za-z0-9_]*$");
        const ScriptValue given = script_.global(variable);
        const QString name = given.text().trimmed();
        // Bound directly, without publish() or collect(), since a built-in stage works on the
        // engine's own counters.
        if (name == "*" && builtIn)
            return std::bind_front(builtIn, this);
        // A name is looked up first as a global function and then as a program: ex_foot calls the
        // function ex_foot if there is one, and otherwise runs ex_foot.js.
        ScriptFunction function =
            identifier.match(name).hasMatch() ? script_.global(name).function() : given.function();
        if (!function && name.isEmpty())
            return {};
        // Holds copies of the function and the name, since listRows() keeps the hook for a whole
        // run. The script sees the current counters, and its changes are taken over when it
        // returns.
        return [this, function, name] {
            publish();
            if (function)
                function({});
            else if (hasFolderPart(name))
                // Only a program of the search path is run, as the name alone finds it.
                throw ScriptError(shownPath(name + ".js"), 0, "無法讀取");
            else
                script_.runFile(
                    ws_.folder().find(name + ".js").value_or(ws_.folder().path("prg/" + name + ".js")));
            collect();
        };
    }

    /// False when the hook is not set.
    bool runHook(const char* variable, void (Engine::*builtIn)() = nullptr)
    {
        const auto run = hook(variable, builtIn);
        if (run)
            run();
        return bool(run);
    }

    // The workbook.

    Workbook& book()
    {
        // Holds before excelon() and again after exceloff(), whichever stage the script calls.
        if (!book_)
            throw Error("工作表尚未開啟,請先執行excelon");
        return *book_;
    }

    void excelon()
    {
        book_.emplace(ws_.folder().tempfile() + ".xlsx", ws_.folder().temporaryFolder());
        book_->hideGridLines();
        // The function asks for book() at each write, so an omyexcel that a script keeps after
        // exceloff() raises the error there and does not touch a closed workbook.
        script_.define("omyexcel",
                       std::make_shared<SheetObject>([this](int row, int column, const Value& value) {
                           ws_.mayWrite("omyexcel.Cells");
                           // Scripts count rows and columns from 1 and the workbook from 0, so
                           // Cells(1, 1) is written at 0, 0.
                           book().write(row - 1, column - 1, value);
                           ws_.boxes().pace()->progressed();
                       }));
    }

    void exceloff(bool isShown)
    {
        // Runs first: the total row needs both the open workbook and columns_, which are given up
        // below.
        runHook("cEndprg", &Engine::eprint_e);
        book().close();
        const QString path = book_->path();
        book_.reset();
        columns_.clear();
        // A later export in the same script finds these hooks unset and cSubmark blank.
        for (const char* variable : {"cTitleprg", "cFuncprg", "cHeadprg", "cContentprg", "cbelowprg",
                                     "cSubtotprg", "cSubmark", "cEndprg"})
            script_.define(variable, Value{""});
        if (isShown)
            ws_.desktop().open(path);
    }

    /// After a row of the workbook has been written, which is the program's progress.
    void nextRow()
    {
        ++nrow;
        ++npgrow;
        ws_.boxes().pace()->progressed();
    }

    void writeLine(int column, const QString& words, const CellStyle& style)
    {
        book().write(nrow - 1, std::max(column, 1) - 1, words, style);
        nextRow();
    }

    Value valueOf(const QString& value)
    {
        // The first character tells the kind: $12.5 is the number 12.5, ! starts a date, @ starts
        // plain text, and anything else is an expression on the current row. A number that cannot
        // be read becomes 0, a date a default Date.
        if (value == "NULL" || value.isEmpty())
            return {};
        if (value[0] == u'$')
            return Decimal::parse(value.mid(1)).value_or(0);
        if (value[0] == u'!')
            return Date::parse(value.mid(1), ws_.settings().dateFormat()).value_or(Date{});
        if (value[0] == u'@')
            return value.mid(1);
        const auto reading = ws_.onlyReading();
        return scope_.evaluate(value);
    }

    void listdata(int columns, const std::vector<ExportCell>& cells, int lineType)
    {
        const int count = std::min(columns, int(cells.size()));
        for (int i = 0; i < count; ++i) {
            const ExportCell& cell = cells[i];
            CellStyle style = cell.isBlank || cell.value == "NULL" ? CellStyle{} : cell.style();
            style.wraps = lineType < 0 && !cell.isBlank;
            // The last column goes by `columns` and not by `count`: with 5 columns and 3 cells no
            // cell counts as the last, and no closing blank is written either.
            applyLineType(style, lineType, i == 0, i == columns - 1);
            book().write(nrow - 1, i, cell.isBlank ? Value{} : valueOf(cell.value), style);
        }
        // The blank keeps the last cell's text from running over its border.
        if (count > 0 && count == columns && lineType != 0 && lineType != noBorders)
            book().write(nrow - 1, count, " ");
        // Moves on even when no cell was written, which leaves an empty row.
        nextRow();
    }

    // The stages.

    /// Nothing, after telling the user, when a descriptor is malformed.
    std::optional<std::vector<Column>> readColumns()
    {
        std::vector<Column> columns;
        // An nfieldn of 3 reads cFldtype1 to cFldtype3; one malformed descriptor discards the
        // others too.
        for (int n = 1; n <= std::min(number("nfieldn"), mostColumns); ++n) {
            const QString descriptor = text("cFldtype" + QString::number(n));
            const auto column = ExportColumn::parse(descriptor);
            if (!column) {
                ws_.msgbox("W欄位設定格式錯誤!" + descriptor);
                return std::nullopt;
            }
            columns.push_back({*column});
        }
        return columns;
    }

    void listtitle()
    {
        const Settings& settings = ws_.settings();
        const auto kai = [](int size, bool isBold = false, paper::Align align = paper::Align::Left) {
            return CellStyle{.font = paper::kaiFace, .size = size, .isBold = isBold, .align = align};
        };
        const int nmidcol = number("nmidcol"), nheadline = std::min(number("nheadline"), mostColumns);
        npgrow = 0;
        // Each part of the block is written here only when its hook is not set, so a hook replaces
        // the part as a whole.
        if (!runHook("cTitleprg")) {
            writeLine(nmidcol, settings.title("_xtitle"), kai(18, true, paper::Align::Centre));
            if (!settings.title("_xaddress").isEmpty())
                writeLine(nmidcol,
                          settings.title("_xaddress") + "     TEL:" + settings.title("_xtel") +
                              "     FAX:" + settings.title("_xfax"),
                          kai(9, false, paper::Align::Centre));
            writeLine(
                1, QString("列印日期:%1/頁次:%2").arg(ws_.today().toString(settings.dateFormat())).arg(npage),
                kai(10));
        }
        if (!runHook("cFuncprg"))
            writeLine(nmidcol, text("cfunction"), kai(14, true, paper::Align::Centre));
        for (int n = 1; n <= nheadline; ++n) {
            const QString line = text("cHead" + QString::number(n));
            CellStyle style = kai(11);
            // A leading ! turns wrapping on and is cut off, since mid() gets 1 for true: !Note is
            // written as Note. The number format @ keeps a heading of digits as text.
            style.wraps = line.startsWith(u'!');
            style.numberFormat = "@";
            writeLine(1, line.mid(style.wraps), style);
        }
        // The hook for headings runs only without heading lines, as the one for captions runs only
        // without content lines.
        if (nheadline <= 0)
            runHook("cHeadprg");
        if (number("ncontentline") > 0)
            listCaptions();
        else
            runHook("cContentprg");
    }

    void listCaptions()
    {
        // Reads the descriptors itself, so that a script can call listtitle() before eprint() has
        // filled columns_.
        const auto columns = readColumns();
        if (!columns)
            return;
        int position = 0;
        for (const Column& column : *columns) {
            // A style digit other than 1, 2 or 3 becomes 1: 25 is used as 21.
            const auto known = [&](int digit) {
                return QString("123").contains(column.cell.afstyle.mid(digit, 1))
                           ? column.cell.afstyle.mid(digit, 1)
                           : "1";
            };
            CellStyle style =
                ExportCell{known(0) + known(1), column.cell.afsize > 0 ? column.cell.afsize : 11}.style();
            style.top = style.bottom = CellStyle::Medium;
            style.left = style.right = CellStyle::Thin;
            book().write(nrow - 1, position++, column.afcap, style);
        }
        nextRow();
    }

    /// A row of sums with `caption` and `count` in the column at `captionAt`.
    void listSums(const char* caption, int count, std::size_t captionAt, Decimal Column::*sum, int lineType)
    {
        std::vector<ExportCell> cells;
        for (const Column& column : columns_) {
            ExportCell cell = column.cell;
            // Columns before `captionAt` are blank, the one at it takes the caption even if it is
            // summed, and those after it show their sum or nothing. With `captionAt` 1 and three
            // columns: blank, the count, then the third column's sum if it has one. The prefixes
            // are those that valueOf() reads.
            cell.isBlank = cells.size() < captionAt;
            cell.value = cells.size() == captionAt ? QString("@%1:共%2 筆").arg(caption).arg(count, 4)
                         : column.isSummed()       ? u'$' + (column.*sum).toString(std::min(column.afdec, 9))
                                                   : "NULL";
            cells.push_back(cell);
        }
        listdata(int(cells.size()), cells, lineType);
    }

    void eprint_s()
    {
        listSums("小計", nsubcounter, 1, &Column::asubsum, number("nlinetype") == 0 ? 0 : framed);
    }
    void eprint_e() { listSums("總計", ncounter, 0, &Column::atotsum, framed); }

    bool isPastEnd() const { return scope_.position() >= scope_.rows().count(); }
    // A group goes by the first column alone. Past the end the key is empty, so it can be asked
    // for after the last row.
    Value groupKey() { return columns_.empty() || isPastEnd() ? Value{} : valueOf(columns_[0].cell.value); }

    void eprint()
    {
        // Read before the counters or the workbook are touched, so a malformed descriptor leaves
        // them as they are.
        const auto columns = readColumns();
        if (!columns)
            return;
        columns_ = *columns;
        // An earlier run in the same script may have left other counts, and a cexitmark left at 1
        // would stop this one before its first row.
        nrow = npgrow = 1;
        npage = ncounter = nsubcounter = nsubno = 0;
        nejectrow = ws_.settings().number(option::exportPageRows) > 0
                        ? ws_.settings().number(option::exportPageRows)
                        : usualPageRows;
        cexitmark.clear();

        ws_.msgbox("C MS.Excel資料轉檔中,請稍待...........");
        excelon();
        // A column of type X keeps its cells but is made too narrow to see.
        for (std::size_t i = 0; i < columns_.size(); ++i)
            book().setColumnWidth(int(i),
                                  columns_[i].aftype == "X" ? 0.01 : columns_[i].afcolwidth.toDouble());
        listtitle();
        try {
            listRows();
        } catch (const Refusal&) {
            // Without exceloff() there is no total row and no workbook is opened; columns_ and the
            // hook variables keep their values.
            return book_.reset(); // Cancelled.
        }
        exceloff(true);
        cexitmark.clear();
    }

    void listRows()
    {
        ProgressWindow progress(ws_, "MS.Excel資料轉檔中,請稍待...........");
        // Read once: a hook that changes these, or the hook variables below, has no effect on this
        // run. cexitmark is collected after each script hook, so it does act at the next row.
        const int groupColumns = number("cSubmark"), nlinetype = number("nlinetype");
        const QString cEndstatus = text("cEndstatus").trimmed();
        const auto beforeRow = hook("cPlistprg"), afterRow = hook("cListprg"),
                   atBreak = hook("cSubtotprg", &Engine::eprint_s);

        Value key = groupKey();
        std::vector<ExportCell> cells;
        // The walk starts where the scope stands, with no return to the first row. isPastEnd()
        // comes first, as cEndstatus is evaluated on the current row.
        while (!isPastEnd() && cexitmark != "1" && (cEndstatus.isEmpty() || !endsBefore(cEndstatus))) {
            progress.report(scope_.position(), scope_.rows().count());
            ++ncounter;
            const bool continuesGroup = ++nsubcounter > 1;
            cells.clear();
            // From a group's second row on its leading cells are emptied: with cSubmark 2, the
            // first two columns.
            for (const Column& column : columns_)
                if (cells.push_back(column.cell); continuesGroup && int(cells.size()) <= groupColumns)
                    cells.back().value = "NULL";
            if (beforeRow) {
                // The row travels as text: publish() shows it as csavedata, the hook may rewrite
                // it, and collect() brings it back to be split into cells again.
                csavedata = rowTextOf(cells);
                beforeRow();
                cells = cellsOf(csavedata);
            }
            listdata(int(columns_.size()), cells, nlinetype);
            if (afterRow)
                afterRow();
            // Before the move to the next row, since the sums evaluate the columns' own
            // expressions on the current row, whatever the hook made of the cells.
            addToSums();

            scope_.goTo(scope_.position() + 1);
            // Tested after the move, so the break hook runs with the scope on the next row, and
            // the end of the rows closes the last group. Keys A, A, B give breaks after rows 2 and
            // 3. The hook needs nsubcounter and asubsum, so they are cleared only after it.
            if (groupColumns > 0 && (isPastEnd() || groupKey() != key)) {
                ++nsubno;
                if (atBreak)
                    atBreak();
                key = groupKey();
                nsubcounter = 0;
                for (Column& column : columns_)
                    column.asubsum = 0;
            }
        }
    }

    bool endsBefore(const QString& cEndstatus)
    {
        const auto reading = ws_.onlyReading();
        // Any value that is not empty ends the export before the current row is written.
        return !scope_.evaluate(cEndstatus).isEmpty();
    }

    void addToSums()
    {
        for (Column& column : columns_) {
            if (!column.isSummed())
                continue;
            // Rounded before it is added, so a total agrees with the rounded figures: 1.004 three
            // times at 2 decimals gives 3.00 and not 3.01.
            const Decimal term = ScriptValue{valueOf(column.cell.value)}.number().rounded(column.afdec);
            column.asubsum += term;
            column.atotsum += term;
        }
    }

    /// The older entry of the dispatcher: mode 1 prints, 2 previews, 3 writes the output of
    /// `kind`: 1 a workbook through eprint(), 2 nothing, 3 a text file; 0 as settings position 58
    /// says, and 3 when it says 0 too.
    void xReport(int mode, const QString& layout, int kind)
    {
        const auto printout = [&] {
            return layOut(ws_, Report{.layout = layout, .rows = scope_.rows(), .values = values_},
                          text("cCaption"));
        };
        if (mode == 1) {
            const paper::Printout pages = printout();
            // The pages are laid out first because the question about the range needs their
            // number.
            printPages(ws_, pages,
                       ws_.settings().is(option::askPageRange, '1') ? getpageno(ws_, int(pages.pages.size()))
                                                                    : paper::PageRange{});
        } else if (mode == 2) {
            preview(ws_, printout());
        } else if (mode == 3) {
            const int chosen = kind > 0 ? kind : ws_.settings().number(option::reportFileKind);
            if (chosen == 1) {
                eprint();
            } else if (chosen == 3 || chosen == 0) {
                const QString file = ws_.folder().tempfile() + ".txt";
                ws_.msgbox("C檔案名稱:" + shownPath(file));
                const paper::Printout pages = printout();
                // Said to be done only once the file holds every page.
                writeFile(file, paper::toPlainText(pages, pages.select({})));
                ws_.msgbox("S檔案名稱:" + shownPath(file) + "  轉檔完成");
            }
        }
    }

    Workstation& ws_;
    Script& script_;
    RowScope scope_;
    // Kept for the layouts of xReport().
    NamedValues values_;
    std::optional<Workbook> book_;
    // Filled by eprint() and cleared by exceloff(); the running sums live in it too.
    std::vector<Column> columns_;

    int nrow = 1;                  ///< The next row of the sheet.
    int npgrow = 1;                ///< Rows since the title block began.
    int npage = 0;                 ///< The page number in the date line.
    int nejectrow = usualPageRows; ///< Rows a page, for hooks that start pages.
    int ncounter = 0;              ///< Data rows written.
    int nsubcounter = 0;           ///< Data rows in this group.
    int nsubno = 0;                ///< Groups closed.
    QString cexitmark;             ///< "1" stops after the current row.
    QString csavedata;             ///< The row text, for `cPlistprg` to rewrite.
};

SpreadsheetExport::SpreadsheetExport(Workstation& ws, Script& script, const Rows& rows,
                                     const NamedValues& values)
    : engine_(std::make_unique<Engine>(ws, script, rows, values))
{
}

// The unique_ptr has to see the complete Engine to delete it, so the destructor is defined here.
SpreadsheetExport::~SpreadsheetExport() = default;

} // namespace tarvo
