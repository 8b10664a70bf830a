#pragma once

#include "framework/fields/screen.h"
#include "framework/lists/grid.h"
#include "framework/lists/lists.h"

namespace tarvo {

/// What the command bar says, and where it leaves the screen.
struct BarManner {
    QString savedQuestion = "Y存檔完畢!是否繼續";
    bool asksAfterEdit = true;
    QString saveFailure = {};    ///< Blank for the message with the eleven flags.
    QString deleteQuestion = {}; ///< Blank for "是否確定刪除?".
    QString deleteFailure = "S存檔不成功!請重存!";
    bool deleteChangesState = true;
    bool searchChangesState = false;
    bool showsFirstAfterFailedSave = false; ///< Rather than the last document.
    /// A number from the counter that is on file already is refused as a typed one is
    /// ("此編號已存在檔內"), even where the screen names its failed save.
    bool refusesClashAsOnFile = false;

    /// The manner of the documents that move running figures.
    static BarManner ofPosting(const QString& deleteFailure = "S存檔不成功,請重存!")
    {
        return {"Y存檔完成,是否繼續", false,         "S存檔不成功,請重存!",
                "Y確定刪除本筆資料",  deleteFailure, false};
    }
};

/// Finds a document for the user. It gives the key to go to, or nothing to stay; a key that is
/// not on file leads to the first document.
using Finder = std::function<std::optional<QString>(Workstation&)>;

/// A screen that shows one document at a time, under the command bar and the navigation bar.
struct RecordScreen {
    QString name;
    QString caption;
    DocumentRules rules;
    Item form;

    /// After New has made a blank document, and after Edit has read the stored one.
    Rule onNew = {};
    Rule onEdit = {};

    /// When Save is pressed, before the document is stored. It may change the input or refuse.
    Rule onSave = {};

    /// Whenever a document has been put on the screen: one read or stored, a reverted one, or
    /// the blank one of New. For boxes of the screen's own that follow the document.
    Rule onShow = {};

    /// A button without its function is hidden, except that Browse stays and does nothing.
    Finder search = {};
    Finder browse = {};
    std::function<void(Workstation&, const Document&, const Rights&)> print = {};

    BarManner manner = {};

    /// Buttons of the screen's own beside the help strip.
    Items commands = {};

    bool hasAdjustButton = true;

    /// Without it Browse is hidden and does nothing.
    bool hasBrowseButton = true;

    /// Shows the Print button disabled, although there is nothing to print.
    bool showsIdlePrintButton = false;
    bool isModal = false;
};

/// `declare` is called whenever the screen is opened.
void addRecordScreen(Catalogue& catalogue, const QString& name, std::function<RecordScreen()> declare);

/// The usual Browse: a browse list whose first column is the key. Without a choice the screen stays.
Finder browsing(std::function<BrowseList()> declare);

} // namespace tarvo
